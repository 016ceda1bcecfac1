/*
 * Hands mouse, key, wheel and window events to Qt's window-system interface rather than to a
 * widget, so that they take the path of real input and wait for an event loop. The pointer helpers
 * turn a point of the target into window and global coordinates. The target's top-level window
 * needs its native handle, so it must have been shown first. InputWhen makes its input from a
 * timer once a state holds.
 */
#include "support/queued_input.h"

#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace kdm::test {

namespace {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

// Far apart in time, so that two clicks never make a double click.
ulong NextTimestamp()
{
    // Shared by all helpers that pass a time, so time never runs back between them. The releases
    // at 100 ms after a press stay well before the next step of 10000.
    static ulong timestamp = 0;
    timestamp += 10000;
    return timestamp;
}

// A button event or a move at point of target, as the window system gives it to target's window.
void QueueMouse(QWidget& target, QPoint point, QEvent::Type type, Qt::MouseButtons buttons,
                ulong at = NextTimestamp())
{
    QWidget* top = target.window();
    // button is the one that changed and buttons those held afterwards: a release names the left
    // button with none held, and a move names none, even in a drag.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QWindowSystemInterface::handleMouseEvent<Queued>(top->windowHandle(), at, target.mapTo(top, point),
                                                     target.mapToGlobal(point), buttons, button, type);
}

} // namespace

void QueueClick(QWidget& target)
{
    QueueClickAt(target, target.rect().center());
}

void QueueClickAt(QWidget& target, QPoint point)
{
    const ulong at = NextTimestamp();
    QueueMouse(target, point, QEvent::MouseButtonPress, Qt::LeftButton, at);
    QueueMouse(target, point, QEvent::MouseButtonRelease, Qt::NoButton, at + 100);
}

void QueuePress(QWidget& target, QPoint point)
{
    QueueMouse(target, point, QEvent::MouseButtonPress, Qt::LeftButton);
}

void QueueRelease(QWidget& target, QPoint point)
{
    QueueMouse(target, point, QEvent::MouseButtonRelease, Qt::NoButton);
}

void QueueDragTo(QWidget& target, QPoint point)
{
    QueueMouse(target, point, QEvent::MouseMove, Qt::LeftButton);
}

void QueueMoveTo(QWidget& target, QPoint point)
{
    QueueMouse(target, point, QEvent::MouseMove, Qt::NoButton);
}

void QueueWheelUp(QWidget& target)
{
    QWidget* top = target.window();
    const QPoint centre = target.rect().center();
    // The pixel delta stays empty; an angle delta of 120 is one notch of a common wheel, positive
    // for up.
    QWindowSystemInterface::handleWheelEvent(top->windowHandle(), NextTimestamp(), target.mapTo(top, centre),
                                             target.mapToGlobal(centre), QPoint(), QPoint(0, 120));
}

void QueueKeyClick(QWidget& target, Qt::Key key, const QString& text)
{
    QWindow* window = target.window()->windowHandle();
    const ulong at = NextTimestamp();
    QWindowSystemInterface::handleKeyEvent<Queued>(window, at, QEvent::KeyPress, key, Qt::NoModifier, text);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, at + 100, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

void QueueKeyRepeat(QWidget& target, Qt::Key key, const QString& text, int presses)
{
    // Queued as the window system's default delivery is.
    QWindow* window = target.window()->windowHandle();
    for (int press = 0; press < presses; ++press) {
        // For three presses, the first press is not marked as a repeat and the other two are; the
        // first two releases are marked and the last is not. One press gives a plain click, none
        // queues nothing.
        const bool repeated = press > 0;
        const bool last = press == presses - 1;
        const ulong at = NextTimestamp();
        QWindowSystemInterface::handleExtendedKeyEvent(window, at, QEvent::KeyPress, key, Qt::NoModifier, 0,
                                                               0, 0, text, repeated);
        QWindowSystemInterface::handleExtendedKeyEvent(window, at + 100, QEvent::KeyRelease, key,
                                                               Qt::NoModifier, 0, 0, 0, text, !last);
    }
}

void QueueContextMenuKey(QWidget& target)
{
    QWidget* top = target.window();
    const QPoint centre = target.rect().center();
    // false says that the keyboard, not the mouse, asked for the menu.
    QWindowSystemInterface::handleContextMenuEvent(top->windowHandle(), false, target.mapTo(top, centre),
                                                           target.mapToGlobal(centre), Qt::NoModifier);
}

void QueueEnter(QWidget& target)
{
    QWidget* top = target.window();
    const QPoint centre = target.rect().center();
    QWindowSystemInterface::handleEnterEvent(top->windowHandle(), target.mapTo(top, centre),
                                             target.mapToGlobal(centre));
}

void QueueCloseRequest(QWidget& window)
{
    // The handle is the widget's own, not that of its top-level window, so window must itself be a
    // top-level widget.
    QWindowSystemInterface::handleCloseEvent<Queued>(window.windowHandle());
}

bool InputQueued()
{
    return QWindowSystemInterface::windowSystemEventsQueued() > 0;
}

InputWhen::InputWhen(std::function<bool()> state, std::function<void()> input)
{
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this, state = std::move(state), input = std::move(input)] {
        // Asked about every 5 ms by whichever event loop runs, a modal window's included. The
        // timer keeps ticking afterwards, but does nothing once made_ is set.
        if (!made_ && state()) {
            input();
            made_ = true;
        }
    });
    timer_.start();
}

} // namespace kdm::test
