#pragma once

// The firmware versions at which the device changed what it understands,
// compared by the numeric value of the version text.

#include "model/primitives.h"

namespace kdm {

// Up to this version the device may ask for the input faders to be reset.
inline constexpr double FaderResetFirmware = 1.04;
// The user-defined projector commands.
inline constexpr double UserDefineFirmware = 1.1;
// The automix parameters.
inline constexpr double AutoMixFirmware = 1.2;
// The device reports the highest machine type it knows.
inline constexpr double MachineTypeLimitFirmware = 1.3;

// Before the device reports its limits: the machine types and the projector
// protocols that every firmware knows.
inline constexpr Integer EarlyMachineTypeLimit = 8;
inline constexpr Integer EarlyProtocolLimit = 6;

// The highest machine type the device takes.
constexpr Integer MachineTypeLimitFor(double firmware, Integer reportedLimit)
{
    return firmware >= MachineTypeLimitFirmware ? reportedLimit : EarlyMachineTypeLimit;
}

} // namespace kdm
