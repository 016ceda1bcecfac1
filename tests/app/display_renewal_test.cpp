/*
 * Checks how levels turn into meter steps and knob positions, and how a renewal code turns stored
 * data into what a control shows. The Renew functions take a RenewContext, read the image or the
 * reply state and write to ViewState, where the tests look up the result by control array and
 * index. Controls are declared in the view first. A code can be tied to one screen, so the same
 * call may do nothing on another.
 */
#include "app/display_renewal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kdm {
namespace {

using enum ControlArray;

// Mode 1 is the sixteen-segment meter and mode 0 the eight-segment one; another mode gives step 0.
struct LevelCase {
    const char* Name;
    Integer Mode;
    Single Level;
    Integer Step;
};

class LevelToStepTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelToStepTest, GivesTheSegmentsToLight)
{
    EXPECT_EQ(LevelToStep(GetParam().Mode, GetParam().Level), GetParam().Step);
}

// In mode 1 a level between two table entries can give 0, as -9 does between -10 and -8. A level
// of 0.5 goes to its even neighbour 0 and so to step 13. In mode 0, -1.5 gives 0, though -2 gives
// 4 and -1 gives 5.
INSTANTIATE_TEST_SUITE_P(
    Meters, LevelToStepTest,
    ::testing::Values(LevelCase{"SixteenMinusInfinity", 1, -99, 0}, LevelCase{"SixteenExactlyMinus30", 1, -30, 1},
                      LevelCase{"SixteenMinus25", 1, -25, 2}, LevelCase{"SixteenMinus15", 1, -15, 3},
                      LevelCase{"SixteenMinus10", 1, -10, 4}, LevelCase{"SixteenBetweenTableEntries", 1, -9, 0},
                      LevelCase{"SixteenMinus8", 1, -8, 5}, LevelCase{"SixteenHalfToEven", 1, 0.5F, 13},
                      LevelCase{"SixteenPlus3", 1, 3, 16}, LevelCase{"SixteenAboveTheTop", 1, 4, 0},
                      LevelCase{"EightMinus30", 0, -30, 0}, LevelCase{"EightMinus20", 0, -20, 1},
                      LevelCase{"EightMinus15", 0, -15, 2}, LevelCase{"EightMinus8", 0, -8, 3},
                      LevelCase{"EightMinus3", 0, -3, 4}, LevelCase{"EightMinus1", 0, -1, 5},
                      LevelCase{"EightPlus1", 0, 1, 7}, LevelCase{"EightPlus2", 0, 2, 8},
                      LevelCase{"EightBetweenMinus2AndMinus1", 0, -1.5F, 0}, LevelCase{"OtherMode", 2, 0, 0},
                      LevelCase{"NoReading", 1, std::numeric_limits<Single>::quiet_NaN(), 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LevelToStep, FollowsTheMeterTableInBothModes)
{
    const Single table[17] = {-99, -30, -20, -15, -10, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3};
    // These are the mode 0 steps for the same levels: -8 to -5 share step 3, and 2 and 3 both give
    // the full 8.
    const Integer eight[17] = {0, 0, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 5, 6, 7, 8, 8};
    for (int k = 0; k < 17; ++k) {
        EXPECT_EQ(LevelToStep(1, table[k]), k) << table[k];
        EXPECT_EQ(LevelToStep(0, table[k]), eight[k]) << table[k];
    }
}

TEST(LevelToMeterPos, PlacesTheSteppedFaderKnob)
{
    // Position 0 is the top, where 10 and 12 both land. The numbers do not grow throughout as the
    // level falls: -99 gives 29, but -70 gives 30.
    const std::pair<Single, Integer> cases[] = {{-99, 29}, {-70, 30}, {12, 0}, {10, 0},  {0, 10},
                                                {-5, 15},  {-6, 16},  {-10, 18}, {-25, 25}, {-30, 26},
                                                {-50, 28}, {-60, 29}, {-5.5F, 23}}; // -5.5 lies in no range of its own
    for (const auto& [level, position] : cases)
        EXPECT_EQ(LevelToMeterPos(level), position) << level;
}

TEST(LevelToMeterPos, StaysOnTheScaleForLevelsNoTableHolds)
{
    EXPECT_EQ(LevelToMeterPos(std::numeric_limits<Single>::quiet_NaN()), 29);
    EXPECT_EQ(LevelToMeterPos(-1e9F), 31);
}

TEST(RefLevelConvert, MapsListIndexesAndLevelsPerOutput)
{
    // A first argument of 0 turns a level into a list index and 1 turns an index into a level: for
    // output 5, level -5 gives index 1, and index 1 gives -5 back.
    EXPECT_EQ(RefLevelConvert(0, 5, 0, -5), 1);
    EXPECT_EQ(RefLevelConvert(1, 5, 1, 0), -5);
    EXPECT_EQ(RefLevelConvert(1, 0, 0, 0), 4);
    EXPECT_EQ(RefLevelConvert(0, 0, 0, 4), 0);
    EXPECT_EQ(RefLevelConvert(0, 0, 0, 2), 1);
    EXPECT_EQ(RefLevelConvert(0, 0, 0, -7), 3);
    // Levels outside the output's list, here 6 and -11, give 0, which can also be a real index, so
    // a caller cannot tell the two apart.
    EXPECT_EQ(RefLevelConvert(0, 3, 0, 6), 0);
    EXPECT_EQ(RefLevelConvert(0, 3, 0, -10), 2);
    EXPECT_EQ(RefLevelConvert(0, 3, 0, -11), 0);
    EXPECT_EQ(RefLevelConvert(0, 10, 0, 0), 0);
    EXPECT_EQ(RefLevelConvert(2, 0, 0, 0), 0);
}

class RenewTest : public ::testing::Test {
protected:
    // Tests change the image after calling this and reuse the context, so it has to refer to these
    // members and not copy them.
    RenewContext On(Integer screen) { return RenewContext{image, replies, screen, view}; }

    ParameterImage image;
    ReplyState replies;
    ViewState view;
};

TEST_F(RenewTest, ASliderMarkerShowsTheReportedLevel)
{
    view.Declare(ctl_slider1, 8);
    replies.PresentLevelIn[3] = 15;
    RenewContext to = On(ScreenInput);
    RenewLevelMarker(to, 10, 3, 3);
    EXPECT_EQ(view.At(ctl_slider1, 3).Marker, 15.0F);
}

TEST_F(RenewTest, BlockFadersTakeTheirStepFromTheLevel)
{
    view.Declare(ctl_fader1, 21);
    replies.PresentLevelOut[2] = -10;
    RenewContext to = On(ScreenBlock);
    // Control 15 shows output record 2; the two indexes are separate. The level -10 becomes
    // position 18, as LevelToMeterPos gives above.
    RenewLevelMarker(to, 1, 15, 2);
    EXPECT_EQ(view.At(ctl_fader1, 15).Values[0], 18);
}

TEST_F(RenewTest, ACodeForAnotherWindowOrAnUnknownCodeChangesNothing)
{
    view.Declare(ctl_meter51, 8);
    view.Declare(Shape1, 8);
    image.InputBlock.Channel[0].Meter[0] = 0;
    RenewContext block = On(ScreenBlock);
    RenewStepDisplay(block, 10, 0, 0);
    RenewContext input = On(ScreenInput);
    RenewStepDisplay(input, 5, 0, 0);
    // Index 8 is one past the eight controls declared.
    RenewStepDisplay(input, 10, 8, 0);
    RenewButtonColor(input, 15, 0, 0);
    EXPECT_FALSE(view.HasChanges());
}

TEST_F(RenewTest, MetersOfTheStereoAndSixChannelInputsTakeEveryColumn)
{
    view.Declare({ctl_meter21, 0});
    view.Declare({ctl_meter31, 0});
    // The last four columns hold 0, which would light 6 segments, but the expected values there
    // stay 0: the stereo input takes its first two columns.
    image.InputBlock.Channel[6].Meter = {0, -99, 0, 0, 0, 0};
    // The mode 0 steps apply column by column: -20 gives 1, -10 gives 2, -5 gives 3 and 3 gives 8.
    image.InputBlock.Channel[7].Meter = {-99, -30, -20, -10, -5, 3};
    RenewContext to = On(ScreenBlock);
    RenewStepDisplay(to, 0, 6, 6);
    RenewStepDisplay(to, 0, 7, 7);
    EXPECT_EQ(view.At(ctl_meter21, 0).Values, (std::array<Integer, 6>{6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(view.At(ctl_meter31, 0).Values, (std::array<Integer, 6>{0, 0, 1, 2, 3, 8}));
}

TEST_F(RenewTest, LineFourLampsLightTheChosenSubSourceOnly)
{
    view.Declare(Shape4, 6);
    RenewContext to = On(ScreenBlock);
    RenewButtonColor(to, 5, 0, 2);
    EXPECT_EQ(view.At(Shape4, 2).Colour, OnColour);
    // A sub-source of -1 has to put out lamp 2 as well, which was lit just before.
    RenewButtonColor(to, 5, 0, -1);
    for (int lamp = 0; lamp < 6; ++lamp)
        EXPECT_EQ(view.At(Shape4, lamp).Colour, InactiveColour) << lamp;
}

TEST_F(RenewTest, TheLineModeLampsFollowTheModeAndGoGreyOffLine)
{
    view.Declare(Shape1, 8);
    view.Declare(Shape5, 8);
    image.SystemStatus.OnLineFlag = True;
    image.InputBlock.Channel[4].State[LineMode] = True;
    RenewContext to = On(ScreenInput);
    RenewButtonColor(to, 12, 4, 4);
    EXPECT_EQ(view.At(Shape1, 4).Colour, InactiveColour);
    EXPECT_EQ(view.At(Shape5, 4).Colour, OnColour);
    image.InputBlock.Channel[4].State[LineMode] = False;
    RenewButtonColor(to, 12, 4, 4);
    EXPECT_EQ(view.At(Shape1, 4).Colour, LockOnColour);
    EXPECT_EQ(view.At(Shape5, 4).Colour, InactiveColour);
    // The mode is still False, which coloured Shape1 a moment ago, so the grey here comes from
    // being off line.
    image.SystemStatus.OnLineFlag = False;
    RenewButtonColor(to, 12, 4, 4);
    EXPECT_EQ(view.At(Shape1, 4).Colour, InactiveColour);
}

TEST_F(RenewTest, ACrossPointIsGreenAtZeroDecibelsLightBlueAttenuatedFaceOff)
{
    // Buttons are numbered row by row with 16 to a row, so row 2, column 5 is 2 * 16 + 5 = 37.
    view.Declare(Command3, 160);
    RoutingRow& row = image.RoutingMatrix[2];
    row.On[5] = True;
    row.Att[5] = -3;
    row.On[6] = True;
    RenewContext to = On(ScreenRouting);
    RenewSwitchColor(to, 21, 2, 5);
    RenewSwitchColor(to, 21, 2, 6);
    RenewSwitchColor(to, 21, 2, 7);
    EXPECT_EQ(view.At(Command3, 37).Colour, LightBlueColour);
    EXPECT_EQ(view.At(Command3, 38).Colour, OnColour);
    EXPECT_EQ(view.At(Command3, 39).Colour, ButtonFaceColour);
}

TEST_F(RenewTest, SpeakerTwoShowsNoMuteInSeventyVoltMode)
{
    view.Declare(Command10, 2);
    image.OutputBlock.Speaker[1].Muting[0] = True;
    RenewContext to = On(ScreenOutput);
    RenewSwitchColor(to, 41, 1, 1);
    EXPECT_EQ(view.At(Command10, 1).Colour, LockOnColour);
    image.OutputBlock.SpeakerMode = 1;
    RenewSwitchColor(to, 41, 1, 1);
    EXPECT_EQ(view.At(Command10, 1).Colour, ButtonFaceColour);
}

TEST_F(RenewTest, FaderModeButtonsShowTheModeInForce)
{
    view.Declare(Command14, 2);
    image.SystemStatus.FaderMode = 1;
    RenewContext to = On(ScreenInput);
    RenewSwitchColor(to, 12, 0, 0);
    EXPECT_EQ(view.At(Command14, 0).Colour, ButtonFaceColour);
    EXPECT_EQ(view.At(Command14, 1).Colour, SelectedModeColour);
}

TEST_F(RenewTest, SceneButtonsGreyEmptyScenesAndMarkTheCurrentOne)
{
    view.Declare(Command3, 20);
    image.SceneHeader.SceneTable[4].RecallFilter[3] = True;
    image.SceneHeader.SceneTable[6].RecallFilter[0] = True; // ALL alone stores nothing
    RenewContext to = On(ScreenScene);
    RenewSwitchColor(to, 60, 0, 0);
    EXPECT_EQ(view.At(Command3, 4).Colour, ButtonFaceColour);
    EXPECT_EQ(view.At(Command3, 6).Colour, InactiveColour);
    for (int s = 0; s < 20; ++s)
        EXPECT_NE(view.At(Command3, s).Colour, OnColour) << s;
    // CurrentScene counts from 1, so 5 marks button 4.
    image.SceneHeader.CurrentScene = 5;
    RenewSwitchColor(to, 60, 0, 0);
    EXPECT_EQ(view.At(Command3, 4).Colour, OnColour);
}

TEST_F(RenewTest, GroupMuteCodeWorksOnTheGroupFaderScreenOnly)
{
    view.Declare(Command5, 8);
    image.GroupTable[3].Muting[0] = True;
    RenewContext remote = On(ScreenRemote);
    RenewSwitchColor(remote, 56, 3, 3);
    EXPECT_FALSE(view.HasChanges());
    RenewContext group = On(ScreenGroupFader);
    RenewSwitchColor(group, 56, 3, 3);
    EXPECT_EQ(view.At(Command5, 3).Colour, LockOnColour);
}

TEST_F(RenewTest, AChannelOutsideItsRecordsIsIgnored)
{
    view.Declare(Command12, 8);
    RenewContext to = On(ScreenBlock);
    // Control 0 is a declared one, so it is the record indexes 14 and -1 that make these calls do
    // nothing.
    RenewSwitchColor(to, 1, 0, 14);
    RenewSwitchColor(to, 1, 0, -1);
    RenewButtonColor(to, 4, 9, 0); // lamps that do not exist
    EXPECT_FALSE(view.HasChanges());
}

} // namespace
} // namespace kdm
