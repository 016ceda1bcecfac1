/*
 * Checks when FaderJumpCheck warns that switching the fader mode would make a level jump up. Each
 * case moves one fader away from the level the device reported and leaves the others level, so the
 * result depends on that pair alone.
 */
#include "app/fader_jump_check.h"

#include <gtest/gtest.h>

#include <string>

namespace kdm {
namespace {

struct JumpCase {
    const char* Name;
    Integer Mode;
    bool Output;     // the pair under test is output k, else input k
    int Channel;
    Single Stored;   // the fader
    Single Reported; // the level the device reported
    bool Jump;
};

class FaderJumpCheckTest : public ::testing::TestWithParam<JumpCase> {};

TEST_P(FaderJumpCheckTest, ComparesTheRiseTheSwitchWouldBring)
{
    const JumpCase& c = GetParam();
    ParameterImage image;
    ReplyState replies;
    image.SystemStatus.FaderMode = c.Mode;
    // Every other fader stands on its reported level.
    const auto s = static_cast<std::size_t>(c.Channel);
    if (c.Output) {
        image.OutputBlock.Channel[s].Fader = c.Stored;
        replies.PresentLevelOut[s] = c.Reported;
    } else {
        image.InputBlock.Channel[s].Fader = c.Stored;
        replies.PresentLevelIn[s] = c.Reported;
    }
    EXPECT_EQ(FaderJumpCheck(image, replies), c.Jump);
}

// In mode 0 the stored fader counts as the new level: 0 over -6 is a rise of exactly 6 and passes,
// 0 over -6.5 is a jump. In mode 1 the reported level is the new one, so 0 over a stored -10
// jumps, while falls pass in both modes. Channel index 8 is left out for inputs and outputs alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaderJumpCheckTest,
    ::testing::Values(JumpCase{"InactiveExactlySixIsNoJump", 0, false, 0, 0.0F, -6.0F, false},
                      JumpCase{"InactiveSixAndAHalfJumps", 0, false, 0, 0.0F, -6.5F, true},
                      JumpCase{"InactiveFaderBelowReportedIsNoJump", 0, false, 3, -20.0F, 0.0F, false},
                      JumpCase{"InactiveLastInputJumps", 0, false, 7, 10.0F, -99.0F, true},
                      JumpCase{"ActiveOutputReportedTenAboveJumps", 1, true, 4, -10.0F, 0.0F, true},
                      JumpCase{"ActiveFaderAboveReportedIsNoJump", 1, true, 4, 0.0F, -20.0F, false},
                      JumpCase{"ActiveInputReportedAboveJumps", 1, false, 2, -99.0F, -50.0F, true},
                      JumpCase{"LineFourBIsNotAModeFader", 0, false, 8, 10.0F, -99.0F, false},
                      JumpCase{"RecoutIsNotChecked", 0, true, 8, 10.0F, -99.0F, false},
                      JumpCase{"UnknownModeNeverJumps", 2, false, 0, 10.0F, -99.0F, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
