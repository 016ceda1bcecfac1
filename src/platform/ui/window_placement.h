#pragma once

class QWidget;

namespace kdm {

// Places a window that is being shown and is not yet framed by the window
// manager: centred over the window of `parent` (over the screen's free area
// without one) and, frame and title bar included, wholly on that area. The
// frame it will get is taken to be as wide as those of the program's windows
// already framed; before any is, its inside is centred. The position given is
// that of the window's inside, which a window manager keeps whether it has
// framed the window or not.
void CentreOverParent(QWidget& window, QWidget* parent);

} // namespace kdm
