#include "model/routing_codes.h"

#include "model/reply_check.h"
#include "model/value_codes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kdm {
namespace {

// Every cross-point byte of a routing reply has the same bounds.
std::uint8_t Within(std::uint8_t code)
{
    const ReplyCheckRecord& check = ReplyCheckTable[RecRoutingRow];
    return std::clamp(code, check.Min[0], check.Max[0]);
}

} // namespace

Integer CodeToAtt(std::uint8_t code)
{
    return static_cast<Integer>(std::round(CharToLevel(Within(code))));
}

std::uint8_t AttToCode(Integer att)
{
    return Within(LevelToChar(static_cast<Single>(att)));
}

bool IsRoutingAtt(Integer att)
{
    // Every routing attenuation lies between -99 dB and 0 dB.
    static const std::array<bool, 100> held = [] {
        std::array<bool, 100> levels{};
        for (int att = -99; att <= 0; ++att)
            levels[static_cast<std::size_t>(-att)] = CodeToAtt(AttToCode(static_cast<Integer>(att))) == att;
        return levels;
    }();
    return att <= 0 && att >= -99 && held[static_cast<std::size_t>(-att)];
}

} // namespace kdm
