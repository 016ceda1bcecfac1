/*
 * Turns values into one-byte codes and back by looking them up in value tables. Encoders search a
 * table for an index and add the base character; decoders subtract the base, clamp the index and
 * read the table, so any byte yields an entry. The band and delay codecs build on these steps,
 * while digits, scene selectors and flag sets are computed without a value table. Nothing here
 * keeps state or reports an error.
 */
#include "model/value_codes.h"

#include "model/value_tables.h"

#include <algorithm>
#include <cmath>

namespace kdm {
namespace {

// Needs an ascending table. A value between entries takes the higher one: -33 dB in the level
// table gets the code of -32.5 dB.
template <std::size_t N>
std::size_t FirstNotBelow(const std::array<Single, N>& table, Single value)
{
    // NaN fails every comparison, so without this test the search would run off the end and give
    // the last entry.
    if (std::isnan(value))
        return 0;
    const auto it = std::find_if(table.begin(), table.end(), [value](Single entry) { return entry >= value; });
    return it == table.end() ? N - 1 : static_cast<std::size_t>(it - table.begin());
}

// The mirror search for a descending table: among 0, -1, -2 a value of -1.5 gives index 2, the
// lower neighbour.
template <std::size_t N>
std::size_t FirstNotAbove(const std::array<Single, N>& table, Single value)
{
    if (std::isnan(value))
        return 0;
    const auto it = std::find_if(table.begin(), table.end(), [value](Single entry) { return entry <= value; });
    return it == table.end() ? N - 1 : static_cast<std::size_t>(it - table.begin());
}

std::uint8_t Code(std::uint8_t base, std::size_t index)
{
    // The cast keeps only the low eight bits, so base plus index must not pass 255.
    return static_cast<std::uint8_t>(base + index);
}

template <std::size_t N>
std::size_t ClampedIndex(std::uint8_t c, std::uint8_t base)
{
    // Must come before the subtraction: a negative difference would turn into a huge size_t and be
    // clamped to the last entry instead of the first.
    if (c < base)
        return 0;
    return std::min<std::size_t>(c - base, N - 1);
}

template <std::size_t N>
Single Decode(const std::array<Single, N>& table, std::uint8_t base, std::uint8_t c)
{
    return table[ClampedIndex<N>(c, base)];
}

constexpr int LastDelayStep = static_cast<int>(DelayTable.size()) - 1;
constexpr double MillisecondsPerStep = 2.9;

// Nearest step, halves to the even step, kept within the delay codes.
int DelayStep(double steps)
{
    if (std::isnan(steps))
        return 0;
    // Clamped before the conversion to int, so even an infinite value gives a valid step; 2.5
    // steps become 2.
    return static_cast<int>(std::nearbyint(std::clamp(steps, 0.0, static_cast<double>(LastDelayStep))));
}

} // namespace

std::uint8_t FreqToChar(Single hz) { return Code(FreqCodeBase, FirstNotBelow(FreqTable, hz)); }
std::uint8_t QToChar(Single q) { return Code(StepCodeBase, FirstNotBelow(QTable, q)); }
std::uint8_t GainToChar(Single db) { return Code(StepCodeBase, FirstNotBelow(GainTable, db)); }
std::uint8_t LevelToChar(Single db) { return Code(StepCodeBase, FirstNotBelow(FaderLevelTable, db)); }
std::uint8_t StepToChar(Single db) { return Code(StepCodeBase, FirstNotAbove(AttStepTable, db)); }

// Apart from frequency these codes share one base, so a byte does not show which table it belongs
// to; the caller must pick the matching decoder.
Single CharToFreq(std::uint8_t c) { return Decode(FreqTable, FreqCodeBase, c); }
Single CharToQ(std::uint8_t c) { return Decode(QTable, StepCodeBase, c); }
Single CharToGain(std::uint8_t c) { return Decode(GainTable, StepCodeBase, c); }
Single CharToLevel(std::uint8_t c) { return Decode(FaderLevelTable, StepCodeBase, c); }
Single CharToMeter(std::uint8_t c) { return Decode(MeterLevelTable, StepCodeBase, c); }
Single CharToStep(std::uint8_t c) { return Decode(AttStepTable, StepCodeBase, c); }

namespace EqBandCodec {

void Encode(std::span<const EqBand> bands, std::span<std::uint8_t> buf, std::size_t start)
{
    for (const EqBand& band : bands) {
        // The first test keeps the unsigned subtraction from wrapping. With 10 bytes and start 3,
        // bands go to 3 and 6, and the one byte left at 9 stays untouched.
        if (start > buf.size() || buf.size() - start < 3)
            return;
        buf[start] = FreqToChar(band.Freq);
        buf[start + 1] = QToChar(band.Q);
        buf[start + 2] = GainToChar(band.Gain);
        start += 3;
    }
}

void Decode(std::span<const std::uint8_t> buf, std::size_t start, std::span<EqBand> bands)
{
    for (EqBand& band : bands) {
        // Bands whose triple does not fit keep the values they had.
        if (start > buf.size() || buf.size() - start < 3)
            return;
        band.Freq = CharToFreq(buf[start]);
        band.Q = CharToQ(buf[start + 1]);
        band.Gain = CharToGain(buf[start + 2]);
        start += 3;
    }
}

} // namespace EqBandCodec

namespace DelayCodec {

std::uint8_t Encode(int unit, const std::array<Single, 3>& delays)
{
    switch (unit) {
    // A float 8.7 divided by 2.9 may fall just short of 3; DelayStep rounds it to 3, where a plain
    // cast would give 2.
    case 0: return Code(StepCodeBase, static_cast<std::size_t>(DelayStep(delays[0] / MillisecondsPerStep)));
    case 1: return Code(StepCodeBase, static_cast<std::size_t>(DelayStep(delays[1])));
    case 2: {
        // Feet are snapped to the table by the screens, so only an exact entry is a step.
        const auto it = std::find(DelayTable.begin(), DelayTable.end(), delays[2]);
        return Code(StepCodeBase, it == DelayTable.end() ? 0 : static_cast<std::size_t>(it - DelayTable.begin()));
    }
    default: return StepCodeBase;
    }
}

void Decode(int unit, std::uint8_t ch, std::array<Single, 3>& delays)
{
    // Milliseconds and metres stop at the last DelayTable index too, the same limit DelayStep sets
    // when encoding.
    const std::size_t step = ClampedIndex<DelayTable.size()>(ch, StepCodeBase);
    switch (unit) {
    // Multiplied in double, as the steps were defined, so 3 steps give exactly 8.7f.
    case 0: delays[0] = static_cast<Single>(static_cast<double>(step) * MillisecondsPerStep); break;
    case 1: delays[1] = static_cast<Single>(step); break;
    case 2: delays[2] = DelayTable[step]; break;
    default: break;
    }
}

} // namespace DelayCodec

std::uint8_t DigitToChar(int n)
{
    // The upper limit is 207, so 300 gives byte 255 instead of wrapping round; a negative number
    // gives '0'.
    return static_cast<std::uint8_t>(StepCodeBase + std::clamp(n, 0, 255 - StepCodeBase));
}

int CharToDigit(std::uint8_t c) { return static_cast<int>(c) - StepCodeBase; }

std::uint8_t MemorySelectorToChar(int scene)
{
    return static_cast<std::uint8_t>(StepCodeBase + std::clamp(scene, 0, LastMemorySelector));
}

int CharToMemorySelector(std::uint8_t c)
{
    // CharToDigit goes negative for a byte below '0', so the clamp is needed at both ends; 'D' is
    // scene 20.
    return std::clamp(CharToDigit(c), 0, LastMemorySelector);
}

std::uint8_t FlagSetToChar(std::span<const Boolean> flags)
{
    std::uint8_t set = FlagSetBase;
    const std::size_t count = std::min<std::size_t>(flags.size(), MaxFlagsPerSet);
    for (std::size_t i = 0; i < count; ++i) {
        if (isTrue(flags[i]))
            set |= BitMask[i];
    }
    return set;
}

Boolean FlagInSet(std::uint8_t set, int flag)
{
    // Tested before the cast, since a negative flag would index far outside BitMask.
    if (flag < 0 || flag >= MaxFlagsPerSet)
        return False;
    return toBoolean((set & BitMask[static_cast<std::size_t>(flag)]) != 0);
}

} // namespace kdm
