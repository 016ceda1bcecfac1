#include "support/modal_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace kdm::test {

namespace {

constexpr int LookEveryMs = 20;

// The modal window in front, once it shows.
QWidget* ShownModal()
{
    QWidget* window = QApplication::activeModalWidget();
    return window && window->isVisible() ? window : nullptr;
}

QString NameOf(QWidget& window)
{
    auto* box = qobject_cast<QMessageBox*>(&window);
    return box ? box->text() : window.windowTitle();
}

void FailOnUnexpected(const QString& what)
{
    ADD_FAILURE() << "unexpected modal window: " << what.toStdString();
}

// Closes a window the test did not foresee or left open: Escape, or where
// Escape does nothing (a window without Cancel, a box without an escape
// button) what ends a dialog, so that the failing test ends instead of
// waiting for ever on the window.
void Dismiss(QWidget& window)
{
    const QPointer<QWidget> shown(&window);
    QTest::keyClick(&window, Qt::Key_Escape);
    if (!shown || !shown->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(shown.data()))
        dialog->reject();
    else
        shown->close();
}

} // namespace

ModalAnswers::ModalAnswers()
{
    ++answering_;
    timer_.setInterval(LookEveryMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerShownWindow(); });
    timer_.start();
}

ModalAnswers::~ModalAnswers()
{
    --answering_;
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
    QWidget* window = ShownModal();
    if (!window)
        return;
    if (answered_.contains(window)) {
        // A window just answered may still be on its way out; one that stays
        // was not answered the way the test thought.
        if (answeredDeadline_.hasExpired()) {
            unexpected_.append(QStringLiteral("left open: ") + window->windowTitle());
            FailOnUnexpected(unexpected_.back());
            answeredDeadline_ = QDeadlineTimer(QDeadlineTimer::Forever);
            Dismiss(*window);
        }
        return;
    }
    answered_.append(window);
    // Long enough for what an answer starts (a load, a transfer) on a busy machine.
    answeredDeadline_ = QDeadlineTimer(30000);
    seen_.append(NameOf(*window));
    if (answers_.empty()) {
        unexpected_.append(seen_.back());
        FailOnUnexpected(seen_.back());
        Dismiss(*window);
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

ModalAnswers::Answer Affirm()
{
    return [](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        QAbstractButton* yes = box ? box->button(QMessageBox::Yes) : nullptr;
        QAbstractButton* chosen = yes ? yes : box ? box->button(QMessageBox::Ok) : nullptr;
        if (chosen)
            chosen->click();
        else
            QTest::keyClick(&window, Qt::Key_Escape);
    };
}

OkToEveryBox::OkToEveryBox()
{
    ++ModalAnswers::answering_;
    timer_.setInterval(LookEveryMs);
    QObject::connect(&timer_, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(ShownModal()))
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
    });
    timer_.start();
}

OkToEveryBox::~OkToEveryBox()
{
    --ModalAnswers::answering_;
}

UnaskedModals::UnaskedModals()
{
    timer_.setInterval(LookEveryMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(ShownModal());
        if (!box || ModalAnswers::Answering())
            return;
        // A box on its way out after the Escape is not met anew.
        if (box != escaped_)
            FailOnUnexpected(box->text());
        escaped_ = box;
        Dismiss(*box);
    });
    timer_.start();
}

} // namespace kdm::test
