#pragma once

// The user-defined projector command set as the image holds it: its codes and
// its defaults.

#include "model/parameter_image.h"

namespace kdm {

// Serial speed, parity and wait times are stored as character codes from "0"
// (their ranges are those of the device's replies).
inline constexpr Integer UserCodeBase = '0';

// Puts the default set into the image: blank index and commands, 9600 bit/s,
// no parity, 60 s after power on, 100 s after standby, WAIT 1 1 s, WAIT 2 9 s,
// and the editor back on the VIDEO group.
void InitUserDefine(ParameterImage& image);

} // namespace kdm
