#pragma once

// Answers the program's modal windows as they appear: message boxes, the
// file and connect dialogs, the copy dialog. Each answer is taken in the
// order given; a modal window that finds no answer left is closed with Escape
// and counted as unexpected, and so is a window that an answer left open, so
// a test never hangs on a question it did not foresee.

#include <QMessageBox>
#include <QDeadlineTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

namespace kdm::test {

class ModalAnswers {
public:
    using Answer = std::function<void(QWidget& window)>;

    ModalAnswers();

    ModalAnswers& Then(Answer answer);
    // A message box answered with one of its buttons.
    ModalAnswers& Then(QMessageBox::StandardButton button);

    // Answers not yet used.
    std::size_t Pending() const { return answers_.size(); }
    // Every modal window met, in order: a message box by its text, any other
    // window by its title.
    const QStringList& Seen() const { return seen_; }
    // Windows closed with Escape because no answer was left.
    const QStringList& Unexpected() const { return unexpected_; }

private:
    void AnswerShownWindow();

    QTimer timer_;
    std::deque<Answer> answers_;
    // A dialog stays open under the question it asks; it is not met anew.
    QList<QPointer<QWidget>> answered_;
    QDeadlineTimer answeredDeadline_;
    QStringList seen_;
    QStringList unexpected_;
};

} // namespace kdm::test
