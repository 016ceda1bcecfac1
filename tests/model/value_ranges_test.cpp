// The ranges of the whole-number values the image holds are those the device
// reports: the numbers below are the device's (its replies' bounds read with
// each value's base), written out here so that a wrong bound, base or record
// fails.

#include "model/value_ranges.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

// Field is a pointer to a member of HeldRanges, so one test body can check any range by name; a
// row whose pointer and numbers belong to different values fails.
struct RangeCase {
    const char* Name;
    ValueRange HeldRanges::*Field;
    int Lowest;
    int Highest;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.Name; }

class HeldRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(HeldRangeTest, IsWhatTheDeviceReports)
{
    const RangeCase& c = GetParam();
    const ValueRange range = Ranges().*c.Field;
    EXPECT_EQ(range.Lowest, c.Lowest);
    EXPECT_EQ(range.Highest, c.Highest);
    EXPECT_TRUE(range.Holds(c.Lowest));
    EXPECT_TRUE(range.Holds(c.Highest));
    // Both ends belong to the range and their outer neighbours do not. For SceneRecallKey this
    // tries 256, which must be refused rather than wrapped to 0 as a byte would do.
    EXPECT_FALSE(range.Holds(c.Lowest - 1));
    EXPECT_FALSE(range.Holds(c.Highest + 1));
}

// The three Protocol values are held as the characters themselves, so their bounds are '0' to '2'
// or 'C' and not 0 to 2. A lowest value of -1, as for Line4Source, is a held value like the
// others. The last argument names each test after its row, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, HeldRangeTest,
    ::testing::Values(RangeCase{"MicInputTrim", &HeldRanges::MicSensitivity, -60, -45},
                      RangeCase{"LineInputTrim", &HeldRanges::LineSensitivity, -10, 5},
                      RangeCase{"GainLimit", &HeldRanges::GainLimit, -10, 15},
                      RangeCase{"Comp", &HeldRanges::Comp, 0, 3},
                      RangeCase{"Line4Source", &HeldRanges::Line4Select, -1, 5},
                      RangeCase{"OutputTrim", &HeldRanges::OutputTrim, -10, 15},
                      RangeCase{"RefLevel", &HeldRanges::RefLevel, -10, 5},
                      RangeCase{"SpeakerSelector", &HeldRanges::SpeakerSelector, 0, 9},
                      RangeCase{"PowerOnSetting", &HeldRanges::PowerOnSetting, 0, 2},
                      RangeCase{"SceneRecallKey", &HeldRanges::SceneRecallKey, 0, 255},
                      RangeCase{"MachineType", &HeldRanges::MachineType, 0, 207},
                      RangeCase{"MachineConnection", &HeldRanges::MachineConnection, 0, 4},
                      RangeCase{"ControlTestTarget", &HeldRanges::ControlTestTarget, 0, 7},
                      RangeCase{"ControlTestButton", &HeldRanges::ControlTestButton, -1, 6},
                      RangeCase{"ProjectorCodeOfTheDevice", &HeldRanges::ProjectorCode, 0, 74},
                      RangeCase{"ProjectorCodeKept", &HeldRanges::KeptProjectorCode, -1, 207},
                      RangeCase{"ProjectorInterface", &HeldRanges::ProjectorInterface, 0, 2},
                      RangeCase{"ProjectorSignal", &HeldRanges::ProjectorSignal, 0, 2},
                      RangeCase{"ProtocolSpeed", &HeldRanges::ProtocolSpeed, '0', '2'},
                      RangeCase{"ProtocolParity", &HeldRanges::ProtocolParity, '0', '2'},
                      RangeCase{"ProtocolWait", &HeldRanges::ProtocolWait, '0', 'C'}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.Name); });

// The bounds here are raw codes, not decoded values. A threshold runs from ' ' to 'p', 81 codes,
// and a time from '0' to 'L', 29 codes. The switch words start at '@' and add one bit per switch:
// 'O' is 64 + 15, four switches, and 127 is 64 + 63, six.
TEST(AutoMixWordRanges, AreTheCodesOfTheirTablesAndSwitches)
{
    // THRESHOLD 1, RATIO, TIME 1, TIME 2, THRESHOLD 2, TIME 3, TIME 4,
    // THRESHOLD 3, TIME 5, TIME 6, then the IN, MIC and two OUT switch words.
    constexpr std::array<int, AutoMixWordCount> lowest{' ', '0', '0', '0', ' ', '0', '0', ' ', '0', '0', '@', '@', '@', '@'};
    constexpr std::array<int, AutoMixWordCount> highest{'p', '=', 'L', 'L', 'p', 'L', 'L', 'p', 'L', 'L', 'O', 127, 127, 'O'};
    // The expectations do not stop the test on failure, so one run reports every wrong word by its
    // index.
    for (std::size_t w = 0; w < AutoMixWordCount; ++w) {
        EXPECT_EQ(Ranges().AutoMixWords[w].Lowest, lowest[w]) << "word " << w;
        EXPECT_EQ(Ranges().AutoMixWords[w].Highest, highest[w]) << "word " << w;
    }
}

// Used by two suites: the range a channel's sensitivity can be held in, and the range a user can
// enter for it.
struct UseCase {
    const char* Name;
    int Channel;
    bool LineUse;
    int Lowest;
    int Highest;
};

void PrintTo(const UseCase& c, std::ostream* os) { *os << c.Name; }

class SensitivityRangeTest : public ::testing::TestWithParam<UseCase> {};

TEST_P(SensitivityRangeTest, FollowsTheChannelAndItsUse)
{
    const UseCase& c = GetParam();
    const ValueRange range = SensitivityRange(c.Channel, c.LineUse);
    EXPECT_EQ(range.Lowest, c.Lowest);
    EXPECT_EQ(range.Highest, c.Highest);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SensitivityRangeTest,
    ::testing::Values(UseCase{"Mic1", MIC1, false, -60, -45}, UseCase{"Mic4EvenInLineUse", MIC4, true, -60, -45},
                      UseCase{"Mic5AsMicrophone", MIC5, false, -60, -45}, UseCase{"Mic6AsLine", MIC6, true, -10, 5},
                      UseCase{"Line3", LINE3, false, -10, 5}, UseCase{"Line4F", LINE4F, false, -10, 5}),
    [](const ::testing::TestParamInfo<UseCase>& info) { return std::string(info.param.Name); });

// What the INPUT screen lets the user set lies within what the device
// reports, and is narrower only for the gain limit and LINE 3's and LINE 4's
// trims.
TEST(EntryRanges, AreTheScreensWithinTheDevicesRanges)
{
    EXPECT_EQ(Ranges().GainLimitEntry.Lowest, -10);
    EXPECT_EQ(Ranges().GainLimitEntry.Highest, 10);
    EXPECT_EQ(Ranges().LineInputTrimEntry.Lowest, -10);
    EXPECT_EQ(Ranges().LineInputTrimEntry.Highest, 0);
    // A range has no gaps, so finding both ends of the entry range inside the device's range
    // proves that all of it is inside.
    EXPECT_TRUE(Ranges().GainLimit.Holds(Ranges().GainLimitEntry.Lowest));
    EXPECT_TRUE(Ranges().GainLimit.Holds(Ranges().GainLimitEntry.Highest));
    EXPECT_TRUE(Ranges().LineSensitivity.Holds(Ranges().LineInputTrimEntry.Lowest));
    EXPECT_TRUE(Ranges().LineSensitivity.Holds(Ranges().LineInputTrimEntry.Highest));
}

class SensitivityEntryRangeTest : public ::testing::TestWithParam<UseCase> {};

TEST_P(SensitivityEntryRangeTest, FollowsTheChannelAndItsUse)
{
    const UseCase& c = GetParam();
    const ValueRange range = SensitivityEntryRange(c.Channel, c.LineUse);
    EXPECT_EQ(range.Lowest, c.Lowest);
    EXPECT_EQ(range.Highest, c.Highest);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SensitivityEntryRangeTest,
    ::testing::Values(UseCase{"Mic1", MIC1, false, -60, -45}, UseCase{"Mic5AsMicrophone", MIC5, false, -60, -45},
                      UseCase{"Mic6AsLine", MIC6, true, -10, 5}, UseCase{"Line3", LINE3, false, -10, 0},
                      UseCase{"Line4F", LINE4F, false, -10, 0}),
    [](const ::testing::TestParamInfo<UseCase>& info) { return std::string(info.param.Name); });

struct StepCase {
    const char* Name;
    int Value;
    int Delta;
    int Stepped;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.Name; }

class RangeStepTest : public ::testing::TestWithParam<StepCase> {};

// Within -10..+10: a step stays inside; from a value held beyond it, a step
// away keeps the value and a step toward it lands on the nearer end.
TEST_P(RangeStepTest, StaysWithinOrComesToTheRange)
{
    const StepCase& c = GetParam();
    // These are the gain limit's entry bounds, while the device may report up to 15, so a held
    // value above the range is an ordinary case for Step.
    EXPECT_EQ(ValueRange({-10, 10}).Step(c.Value, c.Delta), c.Stepped);
}

// From 15 a step down would be 14, still above the range, so the result is 10 and not 14; from -12
// a step up would be -11 and becomes -10. A step up from 15 leaves 15 rather than pulling it to
// 10, so pressing the wrong way never lowers a value.
INSTANTIATE_TEST_SUITE_P(Values, RangeStepTest,
                         ::testing::Values(StepCase{"Up", 3, 1, 4}, StepCase{"Down", 3, -1, 2},
                                           StepCase{"UpAtTheTopStays", 10, 1, 10},
                                           StepCase{"DownAtTheBottomStays", -10, -1, -10},
                                           StepCase{"UpFromAboveStays", 15, 1, 15},
                                           StepCase{"DownFromAboveComesToTheTop", 15, -1, 10},
                                           StepCase{"DownFromJustAboveComesToTheTop", 11, -1, 10},
                                           StepCase{"DownFromBelowStays", -12, -1, -12},
                                           StepCase{"UpFromBelowComesToTheBottom", -12, 1, -10}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.Name); });

// The line range is the microphone range shifted up by 50, so a move adds or subtracts 50 and
// keeps the position within the range: -50 becomes 0, and 5 becomes -45. The variable is changed
// in place and the result tells whether it moved.
TEST(MoveSensitivityIntoUse, MovesOnlyMic5And6LeftInTheOtherUsesRange)
{
    Integer sensitivity = -50;
    EXPECT_TRUE(MoveSensitivityIntoUse(MIC5, true, sensitivity));
    EXPECT_EQ(sensitivity, 0);
    // This call works on the 0 left by the first one. Calling again for the same use must change
    // nothing, or the value would climb by another 50 each time.
    EXPECT_FALSE(MoveSensitivityIntoUse(MIC5, true, sensitivity)) << "already in the line range";
    EXPECT_TRUE(MoveSensitivityIntoUse(MIC6, false, sensitivity));
    EXPECT_EQ(sensitivity, -50);
    sensitivity = 5;
    EXPECT_TRUE(MoveSensitivityIntoUse(MIC6, false, sensitivity));
    EXPECT_EQ(sensitivity, -45);
    sensitivity = -50;
    // MIC 1 has a single range whatever its use, so the value stays and the result is false.
    EXPECT_FALSE(MoveSensitivityIntoUse(MIC1, true, sensitivity));
    EXPECT_EQ(sensitivity, -50);
}

} // namespace
} // namespace kdm
