#pragma once

// Input as a display server delivers it: a click's press and release, or a
// key's press and release, all wait in the window system's queue before the
// program handles the first of them, so whatever the press's handlers do, the
// release is already there. The program's event loop delivers them.

#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

namespace kdm::test {

// Queues a left click on the centre of target.
void QueueClick(QWidget& target);
// Queues a turn of the mouse wheel by one notch up, over the centre of target.
void QueueWheelUp(QWidget& target);
// Queues a press and a release of key, typing text, for the window of target:
// they go to the widget that has the focus there.
void QueueKeyClick(QWidget& target, Qt::Key key, const QString& text = {});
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
