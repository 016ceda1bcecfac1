/*
 * Checks a fader's geometry in twips: setting a value puts the knob one pixel down plus a
 * thirty-second of the track per step, while a newly built fader has it at its design position.
 */
#include "controls/stepped_fader.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

struct StepCase {
    float TwipsPerPixel;
    Integer Step;
    float KnobTop;
};

class SteppedFaderKnob : public ::testing::TestWithParam<StepCase> {};

TEST_P(SteppedFaderKnob, EachStepMovesTheKnobAThirtySecondOfTheTrackDown)
{
    const StepCase& c = GetParam();
    SteppedFader fader(c.TwipsPerPixel, c.TwipsPerPixel);
    fader.SetValue(c.Step);
    EXPECT_FLOAT_EQ(fader.Geometry(SteppedFader::Image1).Top, c.KnobTop);
    EXPECT_EQ(fader.Value(), c.Step); // never clamped
}

// The track is 27 pixels, 405 twips at 15 per pixel, so step 10 gives 15 + 10 * 405 / 32 =
// 141.5625. Steps -1 and 40 run past its ends.
INSTANTIATE_TEST_SUITE_P(Steps, SteppedFaderKnob,
                         ::testing::Values(StepCase{15, 0, 15}, StepCase{15, 10, 141.5625f},
                                           StepCase{15, 29, 382.03125f}, StepCase{15, 32, 420},
                                           StepCase{15, -1, 2.34375f}, StepCase{15, 40, 521.25f},
                                           StepCase{12, 10, 113.25f}, StepCase{12, 0, 12}));

TEST(SteppedFader, LoadsWithTheDesignKnobAndAScaledTrack)
{
    const SteppedFader design(15, 15);
    // 14 pixels down, where SetValue(0) would give 15 twips: the value 0 alone doesn't tell where
    // the knob stands.
    EXPECT_EQ(design.Geometry(SteppedFader::Image1).Top, 210);
    EXPECT_EQ(design.Value(), 0);

    const SteppedFader small(12, 12);
    EXPECT_FLOAT_EQ(small.Geometry(SteppedFader::Label1).Top, 12);
    EXPECT_FLOAT_EQ(small.Geometry(SteppedFader::Label1).Height, 324);
    EXPECT_FLOAT_EQ(small.Geometry(SteppedFader::Image1).Top, 168);
    EXPECT_FLOAT_EQ(small.Geometry(SteppedFader::Image1).Height, 60); // still 5 pixels
}

} // namespace
} // namespace kdm
