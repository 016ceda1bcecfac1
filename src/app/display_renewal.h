#pragma once

// The shared renewal of lamps, toggle buttons, meters and fader markers, by
// element code: the tens digit names the window (0 BLOCK, 1 INPUT, 2 ROUTING,
// 4 OUTPUT, 5 REMOTE and, for code 56, GROUP FADER, 6 SCENE), the units digit
// the group of controls in it. A routine reads the image and writes the view
// state of the screen on display; a code for another window, or one that a
// routine does not know, changes nothing. Beside them, the conversions of a
// REF LEVEL list index, a meter reading and a BLOCK fader position.

#include "app/view_state.h"
#include "link/reply_state.h"
#include "model/parameter_image.h"

namespace kdm {

inline constexpr RgbColour LightBlueColour{128, 128, 255};

// The screen on display and what its controls show from.
struct RenewContext {
    const ParameterImage& Image;
    const ReplyState& Replies;
    Integer Screen; // the id of the screen whose view this is
    ViewState& View;
};

void RenewLevelMarker(RenewContext& to, Integer code, Integer index, Integer channel);
void RenewStepDisplay(RenewContext& to, Integer code, Integer index, Integer channel);
void RenewButtonColor(RenewContext& to, Integer code, Integer index, Integer channel);
void RenewSwitchColor(RenewContext& to, Integer code, Integer index, Integer channel);


// REF LEVEL list index to dBu (direction 1) or dBu to list index (direction
// 0), for output 0..9: OUTPUT 1 and 2 offer +4, 0, -5 and -10 dBu, the
// others the last three. Any other output or direction gives 0.
Integer RefLevelConvert(Integer direction, Integer output, Integer index, Integer value);
// The REF LEVEL list entry of output that is level; -1 for a level the device
// reported between or beyond the list's entries.
Integer RefLevelEntry(Integer output, Integer level);

// Segments to light for a meter reading: mode 0 for the 8-segment meters,
// mode 1 for the 16-segment ones; anything else gives 0.
Integer LevelToStep(Integer mode, Single level);

// The position, 0 at the top, of BLOCK's 32-step fader for a level in dB.
Integer LevelToMeterPos(Single level);

} // namespace kdm
