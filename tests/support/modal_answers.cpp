#include "support/modal_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace kdm::test {

ModalAnswers::ModalAnswers()
{
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerShownWindow(); });
    timer_.start();
}

ModalAnswers& ModalAnswers::Then(Answer answer)
{
    answers_.push_back(std::move(answer));
    return *this;
}

ModalAnswers& ModalAnswers::Then(QMessageBox::StandardButton button)
{
    return Then([button](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        QAbstractButton* chosen = box ? box->button(button) : nullptr;
        if (chosen)
            chosen->click();
        else
            QTest::keyClick(&window, Qt::Key_Escape);
    });
}

void ModalAnswers::AnswerShownWindow()
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window || !window->isVisible())
        return;
    if (answered_.contains(window)) {
        // A window just answered may still be on its way out; one that stays
        // was not answered the way the test thought.
        if (answeredDeadline_.hasExpired()) {
            unexpected_.append(QStringLiteral("left open: ") + window->windowTitle());
            answeredDeadline_ = QDeadlineTimer(QDeadlineTimer::Forever);
            QTest::keyClick(window, Qt::Key_Escape);
        }
        return;
    }
    answered_.append(window);
    // Long enough for what an answer starts (a load, a transfer) on a busy machine.
    answeredDeadline_ = QDeadlineTimer(30000);
    auto* box = qobject_cast<QMessageBox*>(window);
    seen_.append(box ? box->text() : window->windowTitle());
    if (answers_.empty()) {
        unexpected_.append(seen_.back());
        QTest::keyClick(window, Qt::Key_Escape);
        return;
    }
    // Answered from a queued call rather than from the timer, so that a
    // window the answer opens in turn finds the timer free to answer it.
    QMetaObject::invokeMethod(
        window,
        [window = QPointer<QWidget>(window), answer = std::move(answers_.front())] {
            if (window)
                answer(*window);
        },
        Qt::QueuedConnection);
    answers_.pop_front();
}

} // namespace kdm::test
