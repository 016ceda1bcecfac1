#pragma once

#include "platform/code_page.h"

class QWidget;

namespace kdm {

// Twips per pixel of the screen the widget is on (15 at 96 logical dots per inch).
float TwipsPerPixelX(const QWidget& widget);
float TwipsPerPixelY(const QWidget& widget);

// Rescales a window designed at widthPx x heightPx and its direct controls when
// the screen's ratio is not the design ratio; nothing changes otherwise.
void AdjustFormToScreen(QWidget& window, int widthPx, int heightPx);
void AdjustMainWindowToScreen(QWidget& window);

// Limits what the user can type into a line edit or an editable combo box to
// maxBytes bytes of the code page; text the program sets is never cut.
void LimitTextLength(QWidget& control, int maxBytes, CodePage page);

} // namespace kdm
