#pragma once

// The letters a routing cross-point attenuation travels as: the level code of
// its dB value, both ways.

#include "model/primitives.h"

#include <cstdint>

namespace kdm {

// The attenuation a routing code stands for: its level in whole dB, a half
// step taken away from 0 dB so that it travels back as the same code (-32.5 dB
// is held as -33). A code beyond the routing codes is taken as the nearest.
Integer CodeToAtt(std::uint8_t code);

// The code an attenuation travels as: the first level not below it, within
// the routing codes ('Y' for 0 dB, '@' for -20 dB, ';' for -25 dB).
std::uint8_t AttToCode(Integer att);

// Whether the attenuation is one a routing code stands for, so that it is
// shown, saved and sent as it is held.
bool IsRoutingAtt(Integer att);

} // namespace kdm
