#pragma once

#include <array>
#include <cstdint>

namespace kdm {

// The device and the files speak 16-bit integers, 16-bit Booleans (True = -1)
// and 32-bit floats, all little-endian.
using Integer = std::int16_t;
using Boolean = std::int16_t;
using Single = float;

inline constexpr Boolean True = -1;
inline constexpr Boolean False = 0;

constexpr Boolean toBoolean(bool b) { return b ? True : False; }
constexpr bool isTrue(Boolean b) { return b != False; }

// Fixed-length texts are raw bytes of the device's code page, blank-padded.
// A name that was never set holds zero bytes, and goes out that way.
template <std::size_t N>
using FixedText = std::array<std::uint8_t, N>;

using NameText = FixedText<8>;
using InfoText128 = FixedText<128>;
using CommandText48 = FixedText<48>;

} // namespace kdm
