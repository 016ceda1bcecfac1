#pragma once

// The user-defined projector command set: its codes, its defaults and the
// option lists of its editor.

#include "model/parameter_image.h"

namespace kdm {

// Serial speed, parity and wait times are stored as character codes "0".. .
inline constexpr Integer UserCodeBase = '0';
inline constexpr Integer UserWaitCodeLast = 'C'; // twenty wait steps "0".."C"

// Puts the default set into the image: blank index and commands, 9600 bit/s,
// no parity, 60 s after power on, 100 s after standby, WAIT 1 1 s, WAIT 2 9 s.
void InitUserDefine(ParameterImage& image);

} // namespace kdm
