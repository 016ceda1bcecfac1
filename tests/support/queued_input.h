#pragma once

// Input as a display server delivers it: a click's press and release, or a
// key's press and release, all wait in the window system's queue before the
// program handles the first of them, so whatever the press's handlers do, the
// release is already there. The program's event loop delivers them.

#include <QPoint>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

namespace kdm::test {

// Queues a left click on the centre of target.
void QueueClick(QWidget& target);
// Queues a left click at point of target (target's own coordinates).
void QueueClickAt(QWidget& target, QPoint point);
// Queues the press of the left button at point of target, its release, or a
// drag to point with it down.
void QueuePress(QWidget& target, QPoint point);
void QueueRelease(QWidget& target, QPoint point);
void QueueDragTo(QWidget& target, QPoint point);
// Queues a move of the pointer, no button down, to point of target.
void QueueMoveTo(QWidget& target, QPoint point);
// Queues a turn of the mouse wheel by one notch up, over the centre of target.
void QueueWheelUp(QWidget& target);
// Queues a press and a release of key, typing text, for the window of target:
// they go to the widget that has the focus there.
void QueueKeyClick(QWidget& target, Qt::Key key, const QString& text = {});
// Queues a key held down for presses presses, as X11 repeats it: a press and
// a release each time, all but the last pair marked as repeated.
void QueueKeyRepeat(QWidget& target, Qt::Key key, const QString& text, int presses);
// Queues the context-menu key for the window of target, as X11 sends it:
// the request for the menu, the pointer over the centre of target.
void QueueContextMenuKey(QWidget& target);
// Queues the pointer's entry into the window of target, as X11 sends it.
void QueueEnter(QWidget& target);
// Queues the request to close a window that its close box sends.
void QueueCloseRequest(QWidget& window);
// Whether anything still waits in the window system's queue.
bool InputQueued();

// The user's input, queued once when the program has come to a state (a
// control greyed, a dialog shown), looked at every few milliseconds.
class InputWhen {
public:
    InputWhen(std::function<bool()> state, std::function<void()> input);
    bool Made() const { return made_; }

private:
    QTimer timer_;
    bool made_ = false;
};

} // namespace kdm::test
