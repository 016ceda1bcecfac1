#pragma once

class QWidget;

namespace kdm {

// Widens a window that is narrower than a window manager needs to show its
// title whole: the title in a title bar's font, bold and somewhat larger than
// the program's, beside the bar's icon and its three buttons, each about as
// wide as the bar is high, and a little room between them. A window of a fixed
// width stays fixed, at the new width. True when it was widened.
bool FitToTitle(QWidget& window);

// A dialog fixed at the size its contents ask for, widened for its title. A
// window manager gives a window that can be resized a grip along its bottom.
void FixSizeForContentsAndTitle(QWidget& dialog);

} // namespace kdm
