#pragma once

// Whether switching the fader mode would make a level jump: in INACTIVE the
// device plays the level it reports and ACTIVE hands over to the stored
// faders, so a fader far above the reported level would be heard at once.
// INPUT and OUTPUT ask this before they switch and warn with message 14.

#include "link/reply_state.h"
#include "model/parameter_image.h"

namespace kdm {

// True when, for input or output 0..7, the level would rise by more than
// 6 dB when the mode in force (FaderMode 0 or 1) is left: in INACTIVE the
// stored fader above the reported level, in ACTIVE the reported level above
// the stored fader. Exactly 6 dB is no jump; any other FaderMode gives false.
// The RECOUT outputs are not faders of the mode and are not looked at.
bool FaderJumpCheck(const ParameterImage& image, const ReplyState& replies);

} // namespace kdm
