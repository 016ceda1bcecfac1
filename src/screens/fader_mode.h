#pragma once

// The fader mode that the INPUT and OUTPUT screens switch with their
// INACTIVE and ACTIVE buttons: in ACTIVE the screens' faders set the device's
// levels, in INACTIVE its own controls do. Before the switch the user is
// warned when a fader stands far from the level the device plays, and a
// device that asks for it has its input faders set to minimum first.

#include "app/link_session.h"

namespace kdm {

enum FaderModeCode : Integer { FaderModeInactive = 0, FaderModeActive = 1 };

// Switches FaderMode to `mode` after the questions the switch needs, on line
// only: message 16 and the input faders' reset (going ACTIVE, from firmware
// 1.05, while the device asks for it), then message 14 when a fader would
// jump. False, with nothing changed, for the mode in force or when the user
// cancels. Marks and sends nothing: the screen shows the mode first and then
// commits the fader-mode category.
bool ChangeFaderMode(LinkSession& session, Integer mode);

} // namespace kdm
