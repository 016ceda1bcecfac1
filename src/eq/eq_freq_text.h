#pragma once

// Equaliser values as the band entries show them, and a frequency as the user
// types it, with "k" for kHz.

#include "model/primitives.h"
#include "platform/message_box.h"
#include "platform/text_box.h"

#include <QString>

namespace kdm {

// A value in its shortest plain decimal form: no exponent, no unit, no
// thousands suffix ("1200", "31.5", "-3.5", "0").
QString PlainNumberText(Single value);

// Reads the frequency typed into box: a lower-case "k" multiplies the part
// before it by 1000 and drops the rest ("2k5" is 2 kHz). A number is written
// back as a plain number and gives true; the caller reads the box again.
// Text that is no number, or a number too large to hold, shows message 8
// (except for "oo"), selects the box's text and gives false with the box
// unchanged.
bool ParseFreqText(MessageBox& messages, TextBox& box);

} // namespace kdm
