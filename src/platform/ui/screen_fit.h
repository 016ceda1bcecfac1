#pragma once

class QWidget;

namespace kdm {

// Gives the program's windows on the window's screen the largest scale, up to
// the desktop's, at which the window fits the screen's available area with a
// window manager's frame around it, and never less than the window's designed
// size in the screen's own pixels. Called before the window is shown; every
// window shown later takes the same scale.
void FitScaleToScreen(QWidget& window);

} // namespace kdm
