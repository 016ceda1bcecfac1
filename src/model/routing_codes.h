#pragma once

// The letters a routing cross-point attenuation travels as.

#include "model/primitives.h"

#include <cstdint>

namespace kdm {

// The routing-level letter of a cross-point attenuation (0, -3, -6, -9, -12,
// -15, -20 dB); 0 for any other value.
std::uint8_t AttToCode(Integer att);

} // namespace kdm
