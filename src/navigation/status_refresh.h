#pragma once

// After each decoded status reply: the screen on display renews what the
// device reported, the device shadow is brought level with the reported
// fields, and a scene recalled on the device is copied into the working
// records and the screen redrawn once. The records the program wrote lately,
// which the device may have taken before the recall or after it, the link
// reads back then, and the screen is redrawn once more when they are in.

#include "app/link_session.h"
#include "navigation/editor_screen.h"

namespace kdm {

// kind is the decoded reply's kind; only the status reply counts, and only
// once the first BLOCK screen has loaded. shown is the screen on display, or
// null.
void RefreshFromStatus(LinkSession& session, EditorScreen* shown, int kind);

// The records read back after a recall are in: the screen on display shows them.
void RedrawAfterReadBack(LinkSession& session, EditorScreen* shown);

} // namespace kdm
