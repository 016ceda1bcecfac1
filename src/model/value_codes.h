#pragma once

// One-character value codes of the device protocol: a value travels as its
// step's index in a value table added to a base character.
//
// Encoders snap a value to the table (callers only pass table entries; a value
// beyond either end gets the end entry's code, NaN gets index 0). Decoders
// clamp a byte below the base or beyond the last entry to the nearest entry:
// the reply check lets a few such bytes through, and a clamped value keeps the
// image within the device's steps where a dropped reply would lose the rest of
// the block.

#include "model/primitives.h"
#include "model/records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kdm {

inline constexpr std::uint8_t FreqCodeBase = ' ';
inline constexpr std::uint8_t StepCodeBase = '0'; // every other code
inline constexpr std::uint8_t FlagSetBase = '@';
inline constexpr int MaxFlagsPerSet = 6;
inline constexpr int LastMemorySelector = 20; // 0 the current settings, 1-20 scene memories

// Encoders: the first entry not below the value (ascending tables).
std::uint8_t FreqToChar(Single hz);
std::uint8_t QToChar(Single q);
std::uint8_t GainToChar(Single db);
std::uint8_t LevelToChar(Single db);
// Speaker attenuation: the first entry not above the value (the table descends).
std::uint8_t StepToChar(Single db);

Single CharToFreq(std::uint8_t c);
Single CharToQ(std::uint8_t c);
Single CharToGain(std::uint8_t c);
Single CharToLevel(std::uint8_t c);
Single CharToMeter(std::uint8_t c);
Single CharToStep(std::uint8_t c);

// An equaliser band travels as three bytes: frequency, Q, gain; consecutive
// bands take consecutive triples from start on. Only the bands whose three
// bytes fit in buf are processed.
namespace EqBandCodec {
void Encode(std::span<const EqBand> bands, std::span<std::uint8_t> buf, std::size_t start);
void Decode(std::span<const std::uint8_t> buf, std::size_t start, std::span<EqBand> bands);
} // namespace EqBandCodec

// One delay, in the unit of OutputBlock::DelayUnit (0 ms, 1 metres, 2 feet);
// one step is 2.9 ms, 1 m or a DelayTable entry. delays holds the same delay
// in all three units.
namespace DelayCodec {
// A unit other than 0-2 gives code '0'; a feet value that is not exactly a
// DelayTable entry gives '0' as well.
std::uint8_t Encode(int unit, const std::array<Single, 3>& delays);
// Sets delays[unit] only; a unit other than 0-2 changes nothing.
void Decode(int unit, std::uint8_t ch, std::array<Single, 3>& delays);
} // namespace DelayCodec

// A small number n as '0' + n (n may pass 9: ':' is 10). Clamped to a byte.
std::uint8_t DigitToChar(int n);
// Not clamped: no table is read, and callers subtract their own base.
int CharToDigit(std::uint8_t c);

// Scene addressed by a command: 0 the current settings, 1-20 a scene memory.
// Both directions clamp to 0-20, so the result can index the scene memory.
std::uint8_t MemorySelectorToChar(int scene);
int CharToMemorySelector(std::uint8_t c);

// '@' plus BitMask(i) for every True flag i; only the first six flags count,
// which keeps the byte within '@' to 127.
std::uint8_t FlagSetToChar(std::span<const Boolean> flags);
// Flag i (0-5) of a flag-set byte; any other i is False.
Boolean FlagInSet(std::uint8_t set, int flag);

} // namespace kdm
