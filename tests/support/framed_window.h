#pragma once

// A window as the window manager framed it, on a desktop with one.

#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace kdm::test {

// The frame around the window shown, title bar included, once the window
// manager has drawn it; nothing when it has not within the tests' patience.
std::optional<QRect> ManagedFrame(QWidget& window);

// Where the window's own area (inside the frame) stands on the screen, in the
// screen's pixels, as the X server has it.
std::optional<QRect> NativeClientArea(const QWidget& window);

// Asks the window manager, as a pager does for the user, to give the window's
// own area `size` (in the screen's pixels), and returns that area as it
// stands once the manager has handled the request; a manager keeps a window
// that may not be resized at its size. Nothing when the manager does not
// catch up within the tests' patience.
std::optional<QRect> NativeClientAreaAfterResizeRequest(QWidget& window, QSize size);

// The frame around the window shown, title bar included, where it stands once
// the window manager has framed it and handled whatever the program, its
// posted events handled, asked of it until now (a move, a resize): read from
// the X server, not from what Qt last heard of it. Nothing when that does not
// come about within the tests' patience.
std::optional<QRect> PlacedFrame(QWidget& window);

} // namespace kdm::test
