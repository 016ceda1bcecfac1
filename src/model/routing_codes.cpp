/*
 * Converts cross-point levels between device codes and whole dB, keeping the codes within the
 * bounds the reply check sets for routing. A row holds Att and, beside it, a DeviceCode that may
 * take its place on sending. The two setters write both together, CrossPointCode picks between
 * them, and CrossPointLevel decodes that choice.
 */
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

void SetCrossPointFromCode(RoutingRow& row, std::size_t column, std::uint8_t code)
{
    if (column >= row.Att.size())
        return;
    const std::uint8_t device = Within(code);
    const Integer att = CodeToAtt(device);
    row.Att[column] = att;
    // -4.5 dB is held as -5, which has another code, so the device's is kept; -32.5 dB is held as
    // -33, which encodes back to '8', so 0 is stored.
    row.DeviceCode[column] = AttToCode(att) == device ? 0 : device;
}

void SetCrossPointAtt(RoutingRow& row, std::size_t column, Integer att)
{
    if (column >= row.Att.size())
        return;
    row.Att[column] = att;
    row.DeviceCode[column] = 0;
}

std::uint8_t CrossPointCode(const RoutingRow& row, std::size_t column)
{
    if (column >= row.Att.size())
        return 0;
    const std::uint8_t kept = row.DeviceCode[column];
    // If Att was changed without clearing DeviceCode, the two no longer agree and the held level
    // wins.
    if (kept != 0 && CodeToAtt(kept) == row.Att[column])
        return Within(kept);
    return AttToCode(row.Att[column]);
}

Single CrossPointLevel(const RoutingRow& row, std::size_t column)
{
    return CharToLevel(CrossPointCode(row, column));
}

} // namespace kdm
