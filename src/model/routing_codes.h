#pragma once

// The letters a routing cross-point attenuation travels as: the level code of
// its dB value, both ways. The image holds whole dB; the five levels the
// device reports between whole dB near 0 dB (-4.5, -3.5, -2.5, -1.5 and
// -0.5 dB) are held rounded, with the device's own code kept beside them, so
// that what the device reported goes back to it as it was.

#include "model/primitives.h"
#include "model/records.h"

#include <cstddef>
#include <cstdint>

namespace kdm {

// The attenuation a routing code is held as: its level in whole dB, a half
// step taken away from 0 dB (-32.5 dB is held as -33, -4.5 dB as -5). A code
// beyond the routing codes is taken as the nearest.
Integer CodeToAtt(std::uint8_t code);

// The code a held attenuation travels as: the first level not below it,
// within the routing codes ('Y' for 0 dB, '@' for -20 dB, ';' for -25 dB,
// '8' for -33 dB, which stands for -32.5 dB).
std::uint8_t AttToCode(Integer att);

// Whether the attenuation is one a routing code stands for, so that it is
// shown, saved and sent as it is held.
bool IsRoutingAtt(Integer att);

// A cross-point as the device reported it: the level held in whole dB, and
// the device's own code kept beside it where the held level travels as
// another code.
void SetCrossPointFromCode(RoutingRow& row, std::size_t column, std::uint8_t code);

// A level the user chose: the device's code it replaces goes with it.
void SetCrossPointAtt(RoutingRow& row, std::size_t column, Integer att);

// The code the cross-point goes to the device as: the device's own code
// while the held level is still the one that code is held as, otherwise
// the held level's.
std::uint8_t CrossPointCode(const RoutingRow& row, std::size_t column);

// The level in dB that code stands for: what the device holds at the point
// once it has been sent, and what the ROUTING screen shows.
Single CrossPointLevel(const RoutingRow& row, std::size_t column);

} // namespace kdm
