#pragma once

// Grabs the modal window a command opens. The command runs as the user's
// click would, and waits inside the window's own event loop; a timer finds the
// window there, takes its picture once it has been drawn, and answers it so
// that the command returns.

#include <QPixmap>
#include <QString>

#include <functional>

namespace kdm::screenshots {

// How the window is answered once its picture is taken.
enum class Answer {
    Close,   // as its close box: Cancel, or whatever closing means to it
    Confirm, // a message box's default button
};

struct ModalPicture {
    QPixmap Picture;
    QString Problem; // empty when Picture is the window asked for
};

// Runs open and grabs the first modal window of windowClass (its Qt class
// name) that appears within a few seconds. Any other modal window is closed
// (and named on stderr), so that open always returns.
ModalPicture GrabModal(const std::function<void()>& open, const char* windowClass, Answer answer);

// Handles events for ms, with the deletions a screen switch leaves behind.
void Settle(int ms);

} // namespace kdm::screenshots
