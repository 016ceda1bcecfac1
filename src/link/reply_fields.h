#pragma once

// Field readers shared by the reply decoders. Callers have checked the
// reply's length, so every position read lies inside it.

#include "model/primitives.h"
#include "model/value_codes.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace kdm {

using ReplyBytes = std::span<const std::uint8_t>;

template <std::size_t N>
void ReadText(ReplyBytes data, std::size_t at, FixedText<N>& text)
{
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(at), N, text.begin());
}

// A digit '0' + n counted from the field's base ('0' + 10 is 0 dB for a trim
// of base -10).
inline Integer ReadDigit(ReplyBytes data, std::size_t at, int base = 0)
{
    return static_cast<Integer>(CharToDigit(data[at]) + base);
}

// A digit that later indexes records (a LINE 4 sub-source, a scene): one
// outside first..last leaves the value as it was rather than let a later
// lookup run off its table.
inline void ReadIndexDigit(ReplyBytes data, std::size_t at, int offset, int first, int last, Integer& value)
{
    const int n = CharToDigit(data[at]) - offset;
    if (n >= first && n <= last)
        value = static_cast<Integer>(n);
}

inline Boolean ReadFlag(ReplyBytes data, std::size_t at, int bit)
{
    return FlagInSet(data[at], bit);
}

} // namespace kdm
