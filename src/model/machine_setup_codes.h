#pragma once

// The bytes of the machine and projector set-up that carry a value in some of
// their bits or as a type code, both ways: the machine ports reply is decoded,
// the set-up command built and the values' ranges read off the reply check
// by the same codes.

#include "model/primitives.h"

#include <cstdint>
#include <optional>

namespace kdm {

// A machine port's CTRL S OUTPUT CH: the low three bits of a flag-set byte.
Integer CharToControlSChannel(std::uint8_t c);
// The caller keeps the channel within its range.
std::uint8_t ControlSChannelToChar(Integer channel);

// The projector I/F TYPE shares a flag-set byte with REMOTE POWER ENABLE
// (bit 1): bit 3 marks interface 2, which also carries bit 0, and bit 0 alone
// interface 1; neither is interface 0, as which any other interface goes.
Integer CharToInterface(std::uint8_t c);
std::uint8_t InterfaceToChar(Integer interface, Boolean option);

// The SIGNAL DEFINE of a LINE 4 source is its entry in the source's list (0
// VIDEO or RGB, 1 S VIDEO or COMPONENT, 2 LAN) and travels as an input type
// (0 VIDEO, 1 S VIDEO, 2 RGB, 3 COMPONENT, 4 LAN): sources A to C take VIDEO,
// S VIDEO and LAN, D to F RGB, COMPONENT and LAN. A type of no entry reads as
// nothing.
std::optional<Integer> CharToSignal(std::uint8_t c);
// The caller keeps the entry within its range.
std::uint8_t SignalToChar(Integer entry, bool sourceDToF);

} // namespace kdm
