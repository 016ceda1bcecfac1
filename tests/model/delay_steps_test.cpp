// The one rule for a delay given in one unit: the step at or below it, in
// each of the three units; none for a delay below no delay or beyond the
// longest step. Each step reads back as itself.

#include "model/delay_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kdm {
namespace {

struct AtOrBelowCase {
    const char* Name;
    Integer Unit;
    Single Delay;
    // Empty means the delay has no step at all, which differs from 0, the valid step for no delay.
    std::optional<int> Step;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case name instead of a
// raw byte dump.
void PrintTo(const AtOrBelowCase& c, std::ostream* os) { *os << c.Name; }

class DelayStepAtOrBelowTest : public ::testing::TestWithParam<AtOrBelowCase> {};

TEST_P(DelayStepAtOrBelowTest, IsTheStepAtOrBelowOrNone)
{
    const AtOrBelowCase& c = GetParam();
    EXPECT_EQ(DelayStepAtOrBelow(c.Unit, c.Delay), c.Step);
}

// Pairs on either side of a limit pin the rounding: 98.5 ms gives 33 while 100 ms gives 34, so
// step 34 starts between them. NaN compares false with everything, so a check that only rejects
// values outside the range would let it through. The names become test names, so they must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Delays, DelayStepAtOrBelowTest,
    ::testing::Values(AtOrBelowCase{"NoDelay", DelayMs, 0.0F, 0},
                      AtOrBelowCase{"HundredMs", DelayMs, 100.0F, 34},
                      AtOrBelowCase{"JustBelowAStepInMs", DelayMs, 98.5F, 33},
                      AtOrBelowCase{"TheLongestInMs", DelayMs, 150.8F, 52},
                      AtOrBelowCase{"BeyondTheLongestInMs", DelayMs, 150.9F, std::nullopt},
                      AtOrBelowCase{"BelowNoDelayInMs", DelayMs, -0.1F, std::nullopt},
                      AtOrBelowCase{"NotANumber", DelayMs, std::numeric_limits<Single>::quiet_NaN(), std::nullopt},
                      AtOrBelowCase{"BetweenTwoMetres", DelayMetres, 34.5F, 34},
                      AtOrBelowCase{"TheLongestInMetres", DelayMetres, 52.0F, 52},
                      AtOrBelowCase{"BeyondTheLongestInMetres", DelayMetres, 52.5F, std::nullopt},
                      AtOrBelowCase{"BetweenTwoStepsInFeet", DelayFeet, 115.0F, 34},
                      AtOrBelowCase{"BelowTheFirstStepInFeet", DelayFeet, 3.2F, 0},
                      AtOrBelowCase{"TheLongestInFeet", DelayFeet, 173.3F, 52},
                      AtOrBelowCase{"BeyondTheLongestInFeet", DelayFeet, 173.4F, std::nullopt},
                      AtOrBelowCase{"InNoUnit", 3, 10.0F, std::nullopt}),
    [](const ::testing::TestParamInfo<AtOrBelowCase>& info) { return std::string(info.param.Name); });

TEST(DelaySteps, EveryStepIsItsOwnStepInEveryUnitAndTheValueJustBelowIsTheOneBefore)
{
    for (int step = 0; step < DelayStepCount; ++step) {
        const std::array<Single, 3> delays = DelayAtStep(step);
        for (Integer unit : {DelayMs, DelayMetres, DelayFeet}) {
            // The unit constant doubles as the index into the three delays, so the two orders must
            // agree.
            const Single delay = delays[static_cast<std::size_t>(unit)];
            EXPECT_EQ(DelayStepAtOrBelow(unit, delay), step) << "step " << step << " unit " << unit;
            // One float below a step must already fall to the previous one, which leaves no room
            // for a tolerance. Step 0 is left out because nextafter from zero towards zero stays
            // at zero.
            if (step > 0)
                EXPECT_EQ(DelayStepAtOrBelow(unit, std::nextafter(delay, 0.0F)), step - 1)
                    << "step " << step << " unit " << unit;
        }
    }
}

TEST(DelaySteps, AnOutputsDelaysGoToTheStepOfTheBlocksUnitAndRecoutsAreLeftAlone)
{
    OutputBlock block;
    block.DelayUnit = DelayFeet;
    block.Channel[0].Delay = {0, 0, 115.0F};
    // The three entries disagree on purpose: 150.8 ms alone would give step 52, but 3.4 feet gives
    // step 1, and all three entries are then rewritten from that step.
    block.Channel[7].Delay = {150.8F, 1.0F, 3.4F};
    block.Channel[8].Delay = {100.0F, 0, 0};
    PutDelaysOnSteps(block);
    EXPECT_EQ(block.Channel[0].Delay, DelayAtStep(34));
    EXPECT_EQ(block.Channel[7].Delay, DelayAtStep(1));
    EXPECT_EQ(block.Channel[8].Delay, (std::array<Single, 3>{100.0F, 0, 0}));

    // Unit 3 selects none of the three delays, so even 100 ms, which lies between steps, must stay
    // as it is.
    OutputBlock noUnit = block;
    noUnit.DelayUnit = 3;
    noUnit.Channel[0].Delay = {100.0F, 0, 0};
    const OutputBlock before = noUnit;
    PutDelaysOnSteps(noUnit);
    EXPECT_EQ(noUnit, before);
}

} // namespace
} // namespace kdm
