#pragma once

// Names and the information text the user may still be typing when a file is
// saved or the program is left: committed into the image (names into every
// scene block as well), marked and, on line, sent.

#include "app/link_session.h"
#include "navigation/editor_screen.h"

#include <vector>

namespace kdm {

// By CurrentScreen: BLOCK's boxes 0..24 (inputs 0..12, outputs 13..22,
// speaker outputs 23..24), GROUP FADER's boxes 0..7, SCENE's information text
// (box 0). A box whose trimmed text equals the trimmed stored text changes
// nothing. When something changed, the screen's dirty category is marked and
// the write judgment runs; returns whether it did. Any other screen, and
// boxes beyond the screen's, are left alone.
bool NameStore(LinkSession& session, const std::vector<PendingTextBox*>& boxes);

} // namespace kdm
