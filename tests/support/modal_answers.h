#pragma once

// Answers the program's modal windows as they appear: message boxes, the
// file and connect dialogs, the copy dialog. Each answer is taken in the
// order given; a modal window that finds no answer left is closed (with
// Escape, or as a dialog is ended where Escape does nothing) and counted as
// unexpected, and so is a window that an answer left open, so a test never
// hangs on a question it did not foresee. Such a window fails the test at
// once, named by its text.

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
    ~ModalAnswers();
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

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

    // Whether this or OkToEveryBox answers the boxes that come up.
    static bool Answering() { return answering_ > 0; }

private:
    friend class OkToEveryBox;
    void AnswerShownWindow();

    static inline int answering_ = 0;

    QTimer timer_;
    std::deque<Answer> answers_;
    // A dialog stays open under the question it asks; it is not met anew.
    QList<QPointer<QWidget>> answered_;
    QDeadlineTimer answeredDeadline_;
    QStringList seen_;
    QStringList unexpected_;
};

// Says yes to a message box: Yes, or OK where it has no Yes. Any other
// window is closed with Escape.
ModalAnswers::Answer Affirm();

// Answers every message box with OK, for as long as it lives.
class OkToEveryBox {
public:
    OkToEveryBox();
    ~OkToEveryBox();
    OkToEveryBox(const OkToEveryBox&) = delete;
    OkToEveryBox& operator=(const OkToEveryBox&) = delete;

private:
    QTimer timer_;
};

// For a test that runs the whole program: a message box that comes up while
// neither of the above answers fails the test at once, named by its text, and
// is closed as above, so that the test does not wait on it until the test
// driver's time-out.
class UnaskedModals {
public:
    UnaskedModals();

private:
    QTimer timer_;
    QPointer<QWidget> escaped_;
};

} // namespace kdm::test
