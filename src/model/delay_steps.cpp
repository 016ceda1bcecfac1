/*
 * Decodes the delay steps once into a table and answers lookups from it, so a delay is compared
 * with the very Singles that decoding gives. DelayStepAtOrBelow finds the step for a value in one
 * unit, and PutDelaysOnSteps then overwrites the three units together from that step.
 */
#include "model/delay_steps.h"

#include "model/value_codes.h"

#include <algorithm>

namespace kdm {

namespace {

constexpr int DelayUnits = 3;
constexpr int DelayStrips = 8; // RECOUT 1 and 2 have no delay in use

using StepTable = std::array<std::array<Single, DelayUnits>, DelayStepCount>;

StepTable DecodedSteps()
{
    StepTable steps{};
    for (int n = 0; n < DelayStepCount; ++n)
        for (int unit = 0; unit < DelayUnits; ++unit)
            DelayCodec::Decode(unit, static_cast<std::uint8_t>(StepCodeBase + n), steps[static_cast<std::size_t>(n)]);
    return steps;
}

const StepTable& Steps()
{
    // Filled on the first call; later calls read the same table.
    static const StepTable steps = DecodedSteps();
    return steps;
}

} // namespace

std::array<Single, 3> DelayAtStep(int step)
{
    return Steps()[static_cast<std::size_t>(std::clamp(step, 0, DelayStepCount - 1))];
}

std::optional<int> DelayStepAtOrBelow(Integer unit, Single delay)
{
    if (unit < DelayMs || unit > DelayFeet)
        return std::nullopt;
    const auto u = static_cast<std::size_t>(unit);
    // Not a number compares false here and below.
    if (!(delay >= Steps().front()[u]) || delay > Steps().back()[u])
        return std::nullopt;
    int step = DelayStepCount - 1;
    // Relies on steps that rise with their number. The check above puts delay at or above step 0,
    // so the walk stops there at the latest; a delay between steps 3 and 4 gives 3.
    while (delay < Steps()[static_cast<std::size_t>(step)][u])
        --step;
    return step;
}

void PutDelaysOnSteps(OutputBlock& block)
{
    if (block.DelayUnit < DelayMs || block.DelayUnit > DelayFeet)
        return;
    const auto unit = static_cast<std::size_t>(block.DelayUnit);
    for (int ch = 0; ch < DelayStrips; ++ch) {
        auto& delays = block.Channel[static_cast<std::size_t>(ch)].Delay;
        if (const std::optional<int> step = DelayStepAtOrBelow(block.DelayUnit, delays[unit]))
            delays = DelayAtStep(*step);
    }
}

} // namespace kdm
