#include "model/routing_codes.h"

#include "model/reply_check.h"
#include "model/value_codes.h"

#include <algorithm>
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
    // The codes stop at the routing codes' ends: a level beyond them comes back as another.
    return CodeToAtt(AttToCode(att)) == att;
}

} // namespace kdm
