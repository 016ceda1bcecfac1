#pragma once

// The dialogs the menus and screens open, each opened from its screen as the
// user would open it, grabbed, and answered so that its command returns.

#include "picture_folder.h"
#include "program/editor_application.h"

namespace kdm::screenshots {

// Ends off line: the last two dialogs are the Disconnect question, answered
// with OK, and the connect dialog, left with Cancel.
void TakeDialogs(EditorApplication& editor, PictureFolder& pictures);

} // namespace kdm::screenshots
