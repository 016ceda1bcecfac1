/*
 * Gives the lowest and highest code each automix word may hold, and checks a whole block against
 * them, so that a code passed here stays inside its value table.
 */
#include "model/automix_tables.h"

namespace kdm {

AutoMixCodeRange AutoMixWordRange(int word)
{
    switch (word) {
    case CompThreshold:
    case GateThreshold:
    case LimitThreshold:
        // Threshold codes run from 32 to 112; code 92 is entry 60, which is 0 dB.
        return {AutoMixThresholdBase, AutoMixThresholdBase + AutoMixThresholdCount - 1};
    case CompRatio:
        return {AutoMixRatioBase, AutoMixRatioBase + AutoMixRatioCount - 1};
    case CompAttack:
    case CompRelease:
    case GateHold:
    case GateRelease:
    case LimitAttack:
    case LimitRelease:
        return {AutoMixTimeBase, AutoMixTimeBase + AutoMixTimeCount - 1};
    case InBits:
    case OutBitsHigh:
        return {AutoMixBitsBase, AutoMixBitsBase + 0x0F}; // four bits
    case MicBits:
    case OutBitsLow:
        return {AutoMixBitsBase, AutoMixBitsBase + 0x3F}; // six bits
    default:
        return {};
    }
}

bool AutoMixBlockInRange(const AutoMixWords& block)
{
    for (int w = 0; w < AutoMixWordCount; ++w) {
        const AutoMixCodeRange range = AutoMixWordRange(w);
        const Integer code = block[static_cast<std::size_t>(w)];
        // Both ends belong to the range: time code 76 passes, 77 fails the whole block.
        if (code < range.Lowest || code > range.Highest)
            return false;
    }
    return true;
}

} // namespace kdm
