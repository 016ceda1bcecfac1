#pragma once

// The scale of the program's windows on a small or strongly scaled screen.

#include <QSize>

namespace kdm {

// The desktop's scale, unless the window (its size at scale 1, with the room a
// window manager's frame takes beside it in the screen's pixels) would then
// not fit the screen's available area: then the largest scale at which it
// fits, but never below 1, the window's designed size in the screen's own
// pixels.
double FittingScale(QSize window, QSize frame, QSize available, double desktopScale);

} // namespace kdm
