#pragma once

// What going off line does to the parameter image: the device's live readings
// are removed, so that no stale meter or lamp is shown.

#include "model/parameter_image.h"

#include <span>

namespace kdm {

// What the meters of the image hold while off line.
inline constexpr Single OffLineMeterReading = 48.0f;
inline constexpr Single LevelOff = -99.0f;

enum class LampClearing {
    LinkFailure,  // the lamps the status reply sets
    OffLineSwitch, // those and State(1) of input channels 0 and 1
};

// Meter readings to OffLineMeterReading and the device's lamps off.
void ClearDeviceReadings(ParameterImage& image, LampClearing lamps);

// Mode 0 sets every present fader level the device reported (PresentLevelIn,
// PresentLevelOut) to -99 (off); any other mode does nothing.
void ResetMeters(std::span<Single> presentLevelIn, std::span<Single> presentLevelOut, Integer mode);

} // namespace kdm
