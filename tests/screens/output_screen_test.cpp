/*
 * Exercises the logic of the OUTPUT screen without widgets. A test puts values into the session's
 * image, loads the screen, calls the method that a click, key or release would reach, and then
 * reads the control states of the view beside the stored values. What is to be sent shows in the
 * dirty marks and in the list of clicked mutes, and refusals show in the recorded messages. Strips
 * 0 to 7 are OUTPUT 1 to 8, and 8 and 9 are RECOUT 1 and 2.
 */
#include "screens/output_screen.h"

#include "app/parameter_file.h"
#include "model/scene_sections.h"
#include "eq/string_box.h"
#include "screens/fader_mode.h"
#include "screens/output_attenuation.h"
#include "screens/screen_fixture.h"
#include "support/sample_image.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace kdm {
namespace {

using enum ControlArray;

// The fixtures with parameters further down derive from this one, so a table row and a plain test
// start from the same session and screen.
class OutputScreenTest : public test::ScreenFixture {
protected:
    // Draws the view from the image as it stands at the call, so values that the first redraw
    // should show must be set before it.
    OutputScreen& Loaded()
    {
        screen.Load();
        return screen;
    }
    const ControlState& At(ControlArray array, int index = 0) { return screen.View().At(array, index); }
    // Returns a reference into the live image: a test can write through it and later read through
    // it what the screen stored.
    OutputChannel& Output(int i) { return image().OutputBlock.Channel[static_cast<std::size_t>(i)]; }
    SpeakerOut& Speaker(int s) { return image().OutputBlock.Speaker[static_cast<std::size_t>(s)]; }

    // Members are built after the base class, so the session it refers to exists by then.
    OutputScreen screen{session};
};

// A REF LEVEL selects its entry; one the device reported between or beyond
// the list's entries (it reports -10 to +5 dBu on every output) selects none
// and stays as it is held.
struct RefLevelCase {
    const char* Name;
    int Channel;
    Integer Stored;
    int Entry; // -1 none
};

// WithParamInterface adds GetParam to a fixture that already has ::testing::Test as its base;
// TestWithParam would bring in a second one.
class OutputRefLevelTest : public OutputScreenTest, public ::testing::WithParamInterface<RefLevelCase> {};

TEST_P(OutputRefLevelTest, TheRedrawSelectsItsEntryAndKeepsTheLevel)
{
    const RefLevelCase& c = GetParam();
    Output(c.Channel).RefLevel = c.Stored;
    Loaded();
    EXPECT_EQ(At(Combo1, c.Channel).Selected, c.Entry);
    // A level without an entry must survive the redraw, since writing back a listed one would
    // change the device's setting unasked.
    EXPECT_EQ(Output(c.Channel).RefLevel, c.Stored);
    EXPECT_TRUE(NothingMarked());
}

// The list depends on the strip: 4 is entry 0 on OUTPUT 2 but has no entry on OUTPUT 3, where 0 is
// entry 0. Hence the same level appears with and without a match.
INSTANTIATE_TEST_SUITE_P(Output, OutputRefLevelTest,
                         ::testing::Values(RefLevelCase{"FourOnOutput2", 1, 4, 0},
                                           RefLevelCase{"ZeroOnOutput3", 2, 0, 0},
                                           RefLevelCase{"MinusTenOnRecout2", 9, -10, 2},
                                           RefLevelCase{"ThreeOnOutput1SelectsNone", 0, 3, -1},
                                           RefLevelCase{"FourOnOutput3SelectsNone", 2, 4, -1},
                                           RefLevelCase{"FiveOnOutput1SelectsNone", 0, 5, -1},
                                           RefLevelCase{"MinusSevenOnRecout1SelectsNone", 8, -7, -1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OutputScreenTest, ChoosingARefLevelStoresItsLevelAndMarksTheOutputs)
{
    Loaded();
    // The second argument is the entry, not the level: entry 0 of OUTPUT 1 stands for 4 and entry
    // 2 of RECOUT 2 for -10, the reverse of the lookup made by the redraw.
    screen.RefLevelClick(0, 0);
    EXPECT_EQ(Output(0).RefLevel, 4);
    screen.RefLevelClick(9, 2);
    EXPECT_EQ(Output(9).RefLevel, -10);
    EXPECT_TRUE(Marked(DirtyOutput));
}

struct TrimCase {
    const char* Name;
    const char* Typed;
    Integer Stored;
    const char* Shown;
};

class OutputTrimTest : public OutputScreenTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(OutputTrimTest, ATypedTrimIsCutToAWholeDecibelWithinItsRange)
{
    const TrimCase& c = GetParam();
    Loaded();
    // This local hides the fixture's member of the same name, which records the messages.
    StringBox box(QString::fromLatin1(c.Typed));
    screen.TrimCommit(2, box);
    EXPECT_EQ(Output(2).Trim, c.Stored);
    // The accepted value goes both into the box that was typed in and into the view, so the two
    // must agree.
    EXPECT_EQ(box.Value, QString::fromLatin1(c.Shown));
    EXPECT_EQ(At(Text3, 2).Caption, QString::fromLatin1(c.Shown));
    EXPECT_TRUE(Marked(DirtyOutput));
}

// The fraction is dropped, not rounded: 12.7 gives 12. A number outside -10 to 15 is held at the
// nearer end, and a typed unit does not hinder the reading.
INSTANTIATE_TEST_SUITE_P(Output, OutputTrimTest,
                         ::testing::Values(TrimCase{"Fraction", "12.7", 12, "12dB"},
                                           TrimCase{"BelowRange", "-12", -10, "-10dB"},
                                           TrimCase{"AboveRange", "20", 15, "15dB"},
                                           TrimCase{"WithUnit", "-3dB", -3, "-3dB"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OutputScreenTest, ATrimThatIsNoNumberIsRefusedAndStoresNothing)
{
    Output(1).Trim = 4;
    Loaded();
    // Named apart from the fixture's box, whose message history is read below.
    StringBox typed(QStringLiteral("+-"));
    screen.TrimCommit(1, typed);
    EXPECT_EQ(Output(1).Trim, 4);
    // The refused text stays in the box as typed; the former trim of 4 is not put back there.
    EXPECT_EQ(typed.Value, QStringLiteral("+-"));
    // Must be fatal, because the next line reads the first message.
    ASSERT_EQ(box.History.size(), 1U);
    EXPECT_TRUE(box.History[0].Prompt.contains(QStringLiteral("+- Format Error!")));
    EXPECT_TRUE(NothingMarked());
}

TEST_F(OutputScreenTest, TrimStepsHoldAtBothEnds)
{
    Loaded();
    for (const auto& [from, delta, to] : {std::tuple{15, 1, 15}, std::tuple{-10, -1, -10}, std::tuple{10, 1, 11}}) {
        // Written straight into the image with no redraw: the step starts from the stored value
        // and not from the caption, which still shows the previous round.
        Output(0).Trim = static_cast<Integer>(from);
        screen.TrimStep(0, delta);
        EXPECT_EQ(Output(0).Trim, to) << from << " by " << delta;
        EXPECT_EQ(At(Text3, 0).Caption, QString::number(to) + QStringLiteral("dB"));
    }
}

TEST_F(OutputScreenTest, OffLineAFaderReleasedAtOffLightsChannelOffAndAboveTrimLightsItsLamp)
{
    Output(3).Trim = 0;
    Loaded();
    // -99 is the fader's off position, so it lights the channel-off lamp although nothing is
    // muted. At 5 the level lies above the trim of 0, and the lamps change places.
    screen.FaderRelease(3, -99);
    EXPECT_EQ(At(Shape2, 3).Colour, SelectedModeColour);
    EXPECT_EQ(At(Shape1, 3).Colour, InactiveColour);
    screen.FaderRelease(3, 5);
    EXPECT_EQ(Output(3).Fader, 5.0F);
    EXPECT_EQ(At(Shape2, 3).Colour, InactiveColour);
    EXPECT_EQ(At(Shape1, 3).Colour, LockOnColour);
    EXPECT_EQ(At(ctl_slider1, 3).Level, 5.0F);
}

TEST_F(OutputScreenTest, AFaderReleasedWhereItStoodMarksNothing)
{
    Output(4).Fader = -20;
    Loaded();
    // The release brings the level already stored, so there is no change to send.
    screen.FaderRelease(4, -20);
    EXPECT_TRUE(NothingMarked());
}

TEST_F(OutputScreenTest, MutingRecoutOneChangesOnlyItsButtonAndNamesItsMute)
{
    Loaded();
    // Index 8 is the first RECOUT, so the mute recorded is the base code of that group with
    // nothing added.
    screen.MutingClick(8);
    EXPECT_TRUE(isTrue(Output(8).Switch[SwOutMuting]));
    EXPECT_EQ(At(Command5, 8).Colour, LockOnColour);
    EXPECT_EQ(session.Link.State().MutesClicked.InOrder(), std::vector<Integer>{MuteOfRecOut});
    EXPECT_TRUE(Marked(DirtyMute));
    // The click toggles the stored switch, so a second one restores both it and the button's
    // colour.
    screen.MutingClick(8);
    EXPECT_FALSE(isTrue(Output(8).Switch[SwOutMuting]));
    EXPECT_EQ(At(Command5, 8).Colour, ButtonFaceColour);
}

// A MUTING click on OUTPUT 1-8: off line the strip's lamps follow the new
// mute; on line they keep what the device last reported.
struct MutingLampCase {
    const char* Name;
    bool OnLine;
    int Strip;
    Single Fader;
    bool MutedBefore;
    bool ChannelOffAfter;
    bool AboveTrimAfter;
};

class OutputMutingLampTest : public OutputScreenTest, public ::testing::WithParamInterface<MutingLampCase> {};

TEST_P(OutputMutingLampTest, OnlyOffLineTheClickWorksOutTheStripsLamps)
{
    const MutingLampCase& c = GetParam();
    OutputChannel& output = Output(c.Strip);
    // With the trim at -5, a fader at 0 is above it, so the above-trim lamp depends only on
    // whether the strip is off.
    output.Trim = -5;
    output.Fader = c.Fader;
    output.Switch[SwOutMuting] = c.MutedBefore ? True : False;
    // The lamps as they stood before the click.
    const bool offBefore = c.MutedBefore || c.Fader == -99;
    output.State[OutChannelOff] = offBefore ? True : False;
    output.State[OutLevelAboveTrim] = offBefore ? False : True;
    // Done before the load, so that the first redraw already finds the session on line.
    if (c.OnLine) {
        port.Open(QStringLiteral("fake"));
        image().SystemStatus.OnLineFlag = True;
    }
    Loaded();
    screen.MutingClick(c.Strip);

    EXPECT_EQ(isTrue(output.Switch[SwOutMuting]), !c.MutedBefore);
    // The code is the group's base plus the strip number and is recorded on line and off line
    // alike.
    EXPECT_EQ(session.Link.State().MutesClicked.InOrder(), std::vector<Integer>{static_cast<Integer>(MuteOfOutput + c.Strip)});
    EXPECT_EQ(isTrue(output.State[OutChannelOff]), c.ChannelOffAfter);
    EXPECT_EQ(isTrue(output.State[OutLevelAboveTrim]), c.AboveTrimAfter);
    EXPECT_EQ(At(Shape2, c.Strip).Colour, c.ChannelOffAfter ? SelectedModeColour : InactiveColour);
    EXPECT_EQ(At(Shape1, c.Strip).Colour, c.AboveTrimAfter ? LockOnColour : InactiveColour);
}

// Unmuting OUTPUT 5 off line leaves it off because its fader is at -99. Muting OUTPUT 3 on line
// sets the switch but keeps the above-trim lamp lit, as the device has not yet reported otherwise.
INSTANTIATE_TEST_SUITE_P(
    Output, OutputMutingLampTest,
    ::testing::Values(MutingLampCase{"OffLineMutingOutput1PutsOutAboveTrim", false, 0, 0, false, true, false},
                      MutingLampCase{"OffLineUnmutingOutput8LightsAboveTrim", false, 7, 0, true, false, true},
                      MutingLampCase{"OffLineUnmutingAFaderAtOffKeepsChannelOff", false, 4, -99, true, true, false},
                      MutingLampCase{"OnLineMutingOutput3KeepsTheDevicesLamps", true, 2, 0, false, false, true},
                      MutingLampCase{"OnLineUnmutingOutput6KeepsTheDevicesLamps", true, 5, 0, true, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Unit is 0 for milliseconds, 1 for metres and 2 for feet, and Stored holds its three values in
// that order.
struct DelayCase {
    const char* Name;
    Integer Unit;
    const char* Typed;
    const char* Shown;
    std::array<Single, 3> Stored;
};

class OutputDelayEntryTest : public OutputScreenTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(OutputDelayEntryTest, ATypedDelayTakesTheStepAtOrBelowItInAllThreeUnits)
{
    const DelayCase& c = GetParam();
    image().OutputBlock.DelayUnit = c.Unit;
    Loaded();
    StringBox box(QString::fromLatin1(c.Typed));
    screen.DelayCommit(5, box);
    EXPECT_EQ(box.Value, QString::fromLatin1(c.Shown));
    EXPECT_EQ(At(Text6, 5).Caption, QString::fromLatin1(c.Shown));
    // One entry sets all three units, whichever was typed, so a later change of unit needs no
    // conversion.
    EXPECT_EQ(Output(5).Delay, c.Stored);
    EXPECT_TRUE(Marked(DirtyOutput));
}

// A step is 2.9 ms or 1 m. 100 ms lies between step 34 (98.6) and step 35 (101.5) and takes the
// lower one, stored with its 34 m and 113.3 ft. 999 is held at step 52, the longest, and negative
// entries at 0.
INSTANTIATE_TEST_SUITE_P(
    Output, OutputDelayEntryTest,
    ::testing::Values(DelayCase{"HundredMs", 0, "100", "98.6ms", {98.6F, 34.0F, 113.3F}},
                      DelayCase{"OneMetre", 1, "1", "1m", {2.9F, 1.0F, 3.3F}},
                      DelayCase{"TooLongMs", 0, "999", "150.8ms", {150.8F, 52.0F, 173.3F}},
                      DelayCase{"TooLongFeet", 2, "999ft", "173.3ft", {150.8F, 52.0F, 173.3F}},
                      DelayCase{"NegativeMs", 0, "-5", "0ms", {0.0F, 0.0F, 0.0F}},
                      DelayCase{"NegativeMetres", 1, "-5", "0m", {0.0F, 0.0F, 0.0F}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OutputScreenTest, TheUnitSwitchShowsTheSameDelayInFeetAndChangesNoStoredValue)
{
    Output(0).Delay = {29.0F, 10.0F, 33.3F};
    Loaded();
    EXPECT_EQ(At(Text6, 0).Caption, QStringLiteral("29ms"));
    // The caption moves to the third stored value; nothing is calculated from the 29 ms.
    screen.DelayUnitClick(2);
    EXPECT_EQ(At(Text6, 0).Caption, QStringLiteral("33.3ft"));
    EXPECT_EQ(Output(0).Delay, (std::array<Single, 3>{29.0F, 10.0F, 33.3F}));
    EXPECT_EQ(image().OutputBlock.DelayUnit, 2);
}

// Open takes a file's delay between two steps to the step below it: the
// first redraw shows that step, and nothing is to be sent for it.
TEST_F(OutputScreenTest, AFilesDelayBetweenStepsIsShownAsTheStepBelowAtTheFirstRedraw)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("between.q4t"));
    ParameterImage file = test::SampleImage();
    file.SceneMemory[0].OutputBlock.DelayUnit = 0;
    // With unit 0 the 100 ms decides the step, and the zeros for metres and feet are replaced by
    // that step's own values.
    file.SceneMemory[0].OutputBlock.Channel[6].Delay = {100.0F, 0, 0};
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    ASSERT_GT(written.write(ParameterFileBytes(file)), 0);
    // Closing flushes the buffered bytes to disk before the loader opens the same path.
    written.close();
    EquipmentTables tables;
    SetProjectorTable(tables.ProjectorTable);
    InitMachineTypeTable(tables.MachineTypeTable);
    // A result that tests true means the load failed.
    ASSERT_FALSE(LoadParameterFile(session.Store, CodeTables{tables, "1.30"}, true, path));
    // The delay was put into a scene of the file, while the screen reads the current output block;
    // the recall carries it across.
    RecallCurrentScene(image());

    Loaded();
    EXPECT_EQ(At(Text6, 6).Caption, QStringLiteral("98.6ms"));
    EXPECT_EQ(Output(6).Delay, (std::array<Single, 3>{98.6F, 34.0F, 113.3F}));
    EXPECT_TRUE(NothingMarked());
}

TEST_F(OutputScreenTest, SpinButtonsHoldAtBothEndsAndMarkAgain)
{
    Output(7).Delay = {150.8F, 52.0F, 173.3F};
    Loaded();
    // True asks for a longer delay. At the longest step the value holds, yet the outputs are still
    // marked.
    screen.DelaySpin(7, true);
    EXPECT_EQ(At(Text6, 7).Caption, QStringLiteral("150.8ms"));
    EXPECT_TRUE(Marked(DirtyOutput));
    // One step down moves the three units together: 52 m becomes 51 m, with 147.9 ms and 170 ft.
    screen.DelaySpin(7, false);
    EXPECT_EQ(At(Text6, 7).Caption, QStringLiteral("147.9ms"));
    EXPECT_EQ(Output(7).Delay, (std::array<Single, 3>{147.9F, 51.0F, 170.0F}));
    Output(7).Delay = {0, 0, 0};
    screen.DelaySpin(7, false);
    EXPECT_EQ(At(Text6, 7).Caption, QStringLiteral("0ms"));
}

// An infinite attenuation is stored as 99 and shown as "oodB".
struct AttEntryCase {
    const char* Name;
    const char* Typed;
    const char* Shown;
    Single Stored;
};

class OutputAttEntryTest : public OutputScreenTest, public ::testing::WithParamInterface<AttEntryCase> {};

TEST_P(OutputAttEntryTest, ATypedAttenuationTakesTheStepAtOrBelowIt)
{
    const AttEntryCase& c = GetParam();
    Loaded();
    StringBox box(QString::fromLatin1(c.Typed));
    screen.AttCommit(0, box);
    EXPECT_EQ(box.Value, QString::fromLatin1(c.Shown));
    EXPECT_EQ(Speaker(0).Att, c.Stored);
}

// The steps thin out near the top: 25, 27, 30, then infinite. So 29 falls to 27, but anything
// above 30 becomes infinite instead of falling back to 30. A negative entry is held at 0.
INSTANTIATE_TEST_SUITE_P(Output, OutputAttEntryTest,
                         ::testing::Values(AttEntryCase{"Fraction", "12.5", "12dB", 12.0F},
                                           AttEntryCase{"BetweenTheLastSteps", "29", "27dB", 27.0F},
                                           AttEntryCase{"Thirty", "30", "30dB", 30.0F},
                                           AttEntryCase{"AboveThirty", "31", "oodB", 99.0F},
                                           AttEntryCase{"NinetyNine", "99", "oodB", 99.0F},
                                           AttEntryCase{"Negative", "-4", "0dB", 0.0F}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OutputScreenTest, ATypedInfiniteSignFailsWithoutAMessage)
{
    Speaker(1).Att = 6;
    Loaded();
    // The text the screen itself shows for infinite cannot be read as a number. The entry is
    // dropped with the stored 6 kept and, unlike a bad trim, no message.
    StringBox typed(QStringLiteral("oodB"));
    screen.AttCommit(1, typed);
    EXPECT_EQ(Speaker(1).Att, 6.0F);
    EXPECT_TRUE(box.History.empty());
}

TEST_F(OutputScreenTest, AttenuationStepsRunThroughTheListAndHoldAtBothEnds)
{
    Speaker(0).Att = 25;
    Loaded();
    // The last text appears twice because the fourth step finds the list at its end and stays
    // there.
    const std::vector<const char*> down{"27dB", "30dB", "oodB", "oodB"};
    for (const char* shown : down) {
        screen.AttStep(0, true);
        EXPECT_EQ(At(Text5, 0).Caption, QString::fromLatin1(shown));
    }
    EXPECT_EQ(Speaker(0).Att, 99.0F);
    // From infinite the first step back is 30, and the uneven spacing is walked in reverse down to
    // 24.
    const std::vector<const char*> up{"30dB", "27dB", "25dB", "24dB"};
    for (const char* shown : up) {
        screen.AttStep(0, false);
        EXPECT_EQ(At(Text5, 0).Caption, QString::fromLatin1(shown));
    }
    Speaker(0).Att = 0;
    screen.AttStep(0, false);
    EXPECT_EQ(Speaker(0).Att, 0.0F);
}

TEST_F(OutputScreenTest, AnAttenuationOffTheStepsMovesFromTheStepBelowIt)
{
    Loaded();
    // The value is first taken to the step at or below it and then moved by one. 26 counts as 25,
    // so more gives 27 and less gives 24; 50 counts as 30, so more gives 99. -3 is below the list
    // and ends at 0.
    for (const auto& [from, more, to] : {std::tuple{26.0F, true, 27.0F}, std::tuple{26.0F, false, 24.0F},
                                         std::tuple{12.5F, true, 13.0F}, std::tuple{50.0F, true, 99.0F},
                                         std::tuple{-3.0F, false, 0.0F}}) {
        Speaker(1).Att = from;
        screen.AttStep(1, more);
        EXPECT_EQ(Speaker(1).Att, to) << from << (more ? " -" : " +");
    }
}

TEST_F(OutputScreenTest, SeventyVoltLineTakesSpeakerTwoOutOfUseAndKeepsItsMute)
{
    // Muted before the load, so that the test can tell a mute that is merely not shown from one
    // that was cleared.
    Speaker(1).Muting[0] = True;
    Loaded();
    EXPECT_EQ(At(Command10, 1).Colour, LockOnColour);
    screen.SpeakerModeClick(1);
    // The button loses its red while the speaker is out of use, although the stored mute is still
    // set, as checked further down.
    EXPECT_EQ(At(Command10, 1).Colour, ButtonFaceColour);
    for (ControlArray array : {Label4, Combo3, Text5, Command8, Command9, Command10})
        EXPECT_FALSE(At(array, 1).Enabled) << ControlObjectName({array, 1}).toStdString();
    EXPECT_EQ(At(Text5, 1).Colour, InactiveColour);
    for (int area = 0; area < 4; ++area)
        EXPECT_TRUE(At(Image2, area).Visible) << area;
    EXPECT_TRUE(isTrue(Speaker(1).Muting[0]));
    EXPECT_FALSE(screen.AttPageTarget(0, false).has_value()); // PageDown stays in speaker 1's box

    // Back in mode 0 the red returns from the stored mute without another click, and the paging
    // between the two boxes works again.
    screen.SpeakerModeClick(0);
    EXPECT_EQ(At(Command10, 1).Colour, LockOnColour);
    EXPECT_TRUE(At(Text5, 1).Enabled);
    EXPECT_FALSE(At(Image2, 0).Visible);
    EXPECT_EQ(screen.AttPageTarget(0, false), (ControlRef{Text5, 1}));
}

TEST_F(OutputScreenTest, MutingSpeakerOneNamesItsMute)
{
    Loaded();
    screen.SpeakerMutingClick(0);
    EXPECT_TRUE(isTrue(Speaker(0).Muting[0]));
    // Speaker 1 is index 0, so its code is the base of the speaker group.
    EXPECT_EQ(session.Link.State().MutesClicked.InOrder(), std::vector<Integer>{MuteOfSpeaker});
    EXPECT_TRUE(Marked(DirtyMute));
}

// An empty Target means that no control is to take the focus.
struct FocusCase {
    const char* Name;
    Integer Code;
    Integer FaderMode;
    Integer SpeakerMode;
    std::optional<ControlRef> Target;
};

class OutputFocusTest : public OutputScreenTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(OutputFocusTest, TheFocusCodeNamesAControlThatCanTakeTheFocus)
{
    const FocusCase& c = GetParam();
    image().SystemStatus.OutputEditorFocus = c.Code;
    image().SystemStatus.FaderMode = c.FaderMode;
    image().OutputBlock.SpeakerMode = c.SpeakerMode;
    Loaded();
    EXPECT_EQ(screen.FocusTarget(), c.Target);
    // Loading the screen must not leave writes on hold, whether or not a focus target was found.
    EXPECT_FALSE(isTrue(session.Link.State().WriteHold));
}

// A code is a group's base plus an index: 9 is reference level 9, 11 is 10 + 1 for attenuation, 19
// is 12 + 7 for delay, 23 is 20 + 3 for faders and 39 is 30 + 9 for muting. A fader code falls
// back to the reference level of the same strip while the faders are inactive. 28 lies between two
// groups and 40 past the last, so neither names a control.
INSTANTIATE_TEST_SUITE_P(
    Output, OutputFocusTest,
    ::testing::Values(FocusCase{"FaderCodeInactiveIsRefLevel", 23, 0, 0, ControlRef{Combo1, 3}},
                      FocusCase{"FaderCodeActiveIsFader", 23, 1, 0, ControlRef{ctl_slider1, 3}},
                      FocusCase{"RecoutTwoRefLevel", 9, 0, 0, ControlRef{Combo1, 9}},
                      FocusCase{"SpeakerTwoAttenuation", 11, 0, 0, ControlRef{Text5, 1}},
                      FocusCase{"SpeakerTwoDisabledIn70V", 11, 0, 1, std::nullopt},
                      FocusCase{"Delay", 19, 0, 0, ControlRef{Text6, 7}},
                      FocusCase{"RecoutMuting", 39, 0, 0, ControlRef{Command5, 9}},
                      FocusCase{"None", -1, 0, 0, std::nullopt},
                      FocusCase{"GapAfterFaders", 28, 1, 0, std::nullopt},
                      FocusCase{"Beyond", 40, 0, 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OutputScreenTest, ValuesNoListHoldsShowNoEntryAndAreKept)
{
    // These numbers lie outside their lists, where using them as an index unchecked would read
    // past the end.
    image().OutputBlock.DelayUnit = 7;
    image().OutputBlock.SpeakerMode = 5;
    Speaker(0).Selector = 12;
    Speaker(1).Selector = -1;
    Output(0).Delay = {29.0F, 10.0F, 33.3F};
    EXPECT_NO_THROW(Loaded());
    EXPECT_EQ(At(Combo4).Selected, -1);
    EXPECT_EQ(At(Combo2).Selected, -1);
    EXPECT_EQ(At(Combo3, 0).Selected, -1);
    EXPECT_EQ(At(Combo3, 1).Selected, -1);
    EXPECT_EQ(At(Text6, 0).Caption, QStringLiteral("29ms"));
    EXPECT_TRUE(At(Text5, 1).Enabled); // any mode but 70V LINE uses both speakers
    EXPECT_EQ(image().OutputBlock.DelayUnit, 7);
    EXPECT_EQ(image().OutputBlock.SpeakerMode, 5);
    EXPECT_EQ(Speaker(0).Selector, 12);
    // With an unknown unit the entry is read and shown in milliseconds: 3 falls to the step at
    // 2.9.
    StringBox box(QStringLiteral("3"));
    screen.DelayCommit(0, box);
    EXPECT_EQ(box.Value, QStringLiteral("2.9ms"));
}

TEST_F(OutputScreenTest, TheRedrawShowsNamesTrimmedAndKeepsThemStored)
{
    Output(2).Name = test::Text<8>(" Hall");
    Speaker(1).Name = test::Text<8>("Lobby");
    Loaded();
    EXPECT_EQ(At(Label1, 2).Caption, QStringLiteral("Hall"));
    EXPECT_EQ(At(Label4, 1).Caption, QStringLiteral("Lobby"));
    // Trimming applies to the caption alone; the leading blank stays in the stored name.
    EXPECT_EQ(Output(2).Name[0], ' ');
}

TEST_F(OutputScreenTest, OffLineTheRedrawPutsEveryReportedLevelAtOff)
{
    // Filled with 0 so that a marker at -99 can only come from the redraw off line and not from
    // the reported levels.
    session.Replies.PresentLevelOut.fill(0);
    Loaded();
    for (int i = 0; i < OutputStrips; ++i)
        EXPECT_EQ(At(ctl_slider1, i).Marker, -99.0F) << i;
}

TEST_F(OutputScreenTest, TheStatusReplyTakesOverDeviceMutesAndRenewsChangedLamps)
{
    // Loaded first, with the changes made afterwards, so that only the refresh can bring them into
    // the view.
    Loaded();
    auto& device = session.Store.DeviceShadow.OutputBlock;
    // Mutes are set in the device's shadow, from which the refresh must copy them into the image.
    // The lamp, meter and fader mode below are set in the image itself and need only be drawn.
    device.Channel[8].Switch[SwOutMuting] = True;   // RECOUT 1 muted on the device
    device.Speaker[0].Muting[0] = True;
    Output(2).State[OutChannelOff] = True;           // the reply lit a lamp
    Output(2).Meter = 0;
    image().SystemStatus.FaderMode = 1;
    screen.RefreshFromStatus();
    EXPECT_TRUE(isTrue(Output(8).Switch[SwOutMuting]));
    EXPECT_EQ(At(Command5, 8).Colour, LockOnColour);
    EXPECT_EQ(At(Command10, 0).Colour, LockOnColour);
    EXPECT_EQ(At(Shape2, 2).Colour, SelectedModeColour);
    EXPECT_EQ(At(ctl_meter51, 2).Values[0], 13);
    EXPECT_EQ(At(Command11, 1).Colour, SelectedModeColour);
    EXPECT_TRUE(At(ctl_slider1, 0).FaderMode);
}

TEST_F(OutputScreenTest, TheSameFaderModeAgainDoesNothing)
{
    Loaded();
    // The mode already stands at 0 after the load, so this click must return without marking
    // anything.
    screen.FaderModeClick(0);
    EXPECT_TRUE(NothingMarked());
    screen.FaderModeClick(1);
    EXPECT_EQ(image().SystemStatus.FaderMode, 1);
    EXPECT_EQ(At(Command11, 1).Colour, SelectedModeColour);
    EXPECT_EQ(At(Command11, 0).Colour, ButtonFaceColour);
    // The change reaches the sliders as well as the two buttons, since it decides whether a fader
    // can be moved.
    EXPECT_TRUE(At(ctl_slider1, 5).FaderMode);
    EXPECT_TRUE(Marked(DirtyLock));
}

} // namespace
} // namespace kdm
