#pragma once

// Input as a display server delivers it: a click's press and release, or a
// key's press and release, all wait in the window system's queue before the
// program handles the first of them, so whatever the press's handlers do, the
// release is already there. The program's event loop delivers them.

#include <QString>

class QWidget;

namespace kdm::test {

// Queues a left click on the centre of target.
void QueueClick(QWidget& target);
// Queues a press and a release of key, typing text, for the window of target:
// they go to the widget that has the focus there.
void QueueKeyClick(QWidget& target, Qt::Key key, const QString& text = {});
// Whether anything still waits in the window system's queue.
bool InputQueued();

} // namespace kdm::test
