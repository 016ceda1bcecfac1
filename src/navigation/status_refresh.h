#pragma once

// After each decoded status reply: the screen on display renews what the
// device reported, the device shadow is brought level with the reported
// fields, and a scene recalled on the device is copied into the working
// records and the screen redrawn once. What the device took after the recall
// (the link's AfterRecall) stays as it was sent.

#include "app/link_session.h"
#include "navigation/editor_screen.h"

namespace kdm {

// kind is the decoded reply's kind; only the status reply counts, and only
// once the first BLOCK screen has loaded. shown is the screen on display, or
// null.
void RefreshFromStatus(LinkSession& session, EditorScreen* shown, int kind);

} // namespace kdm
