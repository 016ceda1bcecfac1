#pragma once

// The device shadow made of the whole image: after the device has taken all
// of it, or while nothing is known of what the device holds (a reset not read
// back), so that each edit sends its whole command as the image holds it.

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
