#pragma once

// The round of the program the pictures are taken on: every editor screen,
// ROUTING's level pop-up, the pop-up screen lists, then every dialog the menus
// and screens open, each from the screen that opens it. It ends off line,
// after the connect dialog.

#include "picture_folder.h"
#include "program/editor_application.h"

namespace kdm::screenshots {

// Shows screen unless it is shown already, and lets it be drawn. False when
// it did not come.
bool ShowAndSettle(EditorApplication& editor, Integer screen);

void TakeTour(EditorApplication& editor, PictureFolder& pictures);

} // namespace kdm::screenshots
