#pragma once

#include <QtGlobal>

class QScreen;

namespace kdm {

// Gives the program's windows on the screen the scale that fits the main
// window, in place of the desktop's own. Qt changes a screen's scale once it
// has started only through an interface it keeps private; builds for a Qt
// that this was not tested with leave that out and keep the desktop's scale.
// Either way, a scale not taken is said once on standard error.
void SetScaleOfScreen(QScreen& screen, qreal fitting, qreal desktop);

} // namespace kdm
