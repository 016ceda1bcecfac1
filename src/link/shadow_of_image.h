#pragma once

// The device shadow after the device has taken the whole image: a write of
// everything, or a reset to the factory preset that the image also holds.

#include "link/firmware_generation.h"
#include "model/parameter_image.h"

namespace kdm {

// Copies what a device of this generation holds of the image: the projector
// command set from 1.1, the automix parameters from 1.2. The machine and
// projector set-up is taken as its command carried it: with the device's own
// projector code for one the device cannot take, and not at all when the
// command could not be built.
void ShadowWholeImage(const ParameterImage& image, DeviceShadowRecords& shadow, FirmwareGeneration generation);

} // namespace kdm
