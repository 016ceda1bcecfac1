#pragma once

#include "model/parameter_image.h"

namespace kdm {

// The image that "Initial.i4t" and "factory.i4t" hold: the device's state after
// a factory reset, every value an exact entry of its table and within the
// ranges the device reports. Scene memories 1 to 20 are empty.
ParameterImage DefaultImage();

} // namespace kdm
