#pragma once

// The pictures of the dB fader: its knob in the two looks that tell whether
// the fader has the keyboard focus, and the level marker's arrow.

#include <QPixmap>
#include <QString>

namespace kdm {

enum class KnobLook { Active, GotFocus };

// The knob's size in pixels, which the fader's position laws count on.
inline constexpr int KnobWidthPx = 14;
inline constexpr int KnobHeightPx = 23;

// "Active.bmp" or "GotFocus.bmp".
QString KnobPictureFileName(KnobLook look);

// The control's own knob: grey, with a red line across its middle row.
QPixmap DrawnKnobPicture(KnobLook look);

// The knob picture of the file named for the look in `folder` (the program's
// folder), fitted to the knob's size; a missing or unreadable file gives the
// drawn knob, so that the fader never loses its knob.
QPixmap LoadKnobPicture(const QString& folder, KnobLook look);

// The knob picture of the program's folder, read on first use: every status
// reply shows the faders' knobs again, and the files do not change meanwhile.
const QPixmap& ProgramKnobPicture(KnobLook look);

// A yellow arrow, 4 x 7 pixels, pointing left at the track.
QPixmap MarkerPicture();

} // namespace kdm
