#pragma once

// Work that waits for a window to stand on the screen.

#include <functional>

class QWidget;

namespace kdm {

// Runs action once from the event loop as soon as the window, shown, is
// exposed: on a desktop, once the window manager has framed and placed it,
// so that what action shows over the window is placed by its true frame. A
// window that no one exposes runs it after patienceMs all the same.
void WhenExposed(QWidget& window, int patienceMs, std::function<void()> action);

} // namespace kdm
