// Message boxes come one at a time: a box asked for while another stands (a
// failure met by a timer while a question waits for its answer) shows once
// that one is answered. Meanwhile the user can still answer the box that
// stands, with a click as a display server delivers it.

#include "platform/ui/qt_message_box.h"
#include "support/boxes_at_once.h"
#include "support/queued_input.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace kdm {
namespace {

// How long the user's click may take to reach the box; only spent on a failure.
constexpr int Patience = 20000;

const MessageStyle OkOnly{MessageButtons::Ok, MessageIcon::Information};

// The message box on the screen with that text, ready for a click; null when there is none.
QMessageBox* Standing(const QString& text)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box && box->isVisible() && box->text() == text && box->windowHandle() && box->windowHandle()->isExposed())
            return box;
    }
    return nullptr;
}

TEST(MessageBoxTurns, TheUserAnswersTheBoxStandingWhileAnotherWaitsForIt)
{
    const QString question = QStringLiteral("Are you sure?");
    const QString failure = QStringLiteral("Unable to connect.");
    QtMessageBox boxes;
    test::BoxesAtOnce atOnce;
    Integer failureAnswer = 0;
    bool failureAsked = false;

    // Once the question stands, the user clicks its OK, and a timer's handler
    // asks for the failure's box before the click is handled.
    QTimer meanwhile;
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        QMessageBox* shown = Standing(question);
        if (!shown)
            return;
        meanwhile.stop();
        test::QueueClick(*shown->button(QMessageBox::Ok));
        failureAsked = true;
        failureAnswer = boxes.Show(failure, OkOnly, QString());
    });
    meanwhile.start(5);
    // The failure's box, once it shows, is answered too.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QMessageBox* shown = Standing(failure))
            shown->button(QMessageBox::Ok)->click();
    });
    answer.start(5);
    // A click that never reaches the question: it is answered for the user, and the test fails.
    bool answeredForTheUser = false;
    QTimer::singleShot(Patience, [&] {
        if (QMessageBox* shown = Standing(question)) {
            answeredForTheUser = true;
            shown->button(QMessageBox::Ok)->click();
        }
    });

    const Integer questionAnswer = boxes.Show(question, MessageStyle{MessageButtons::OkCancel, MessageIcon::Question},
                                              QString());

    ASSERT_TRUE(failureAsked);
    EXPECT_FALSE(answeredForTheUser) << "the user's click did not reach the box standing";
    EXPECT_EQ(questionAnswer, MsgOk);
    EXPECT_EQ(failureAnswer, MsgOk);
    EXPECT_EQ(atOnce.Most(), 1) << atOnce.OpenedOverAnother().join(u'|').toStdString();
}

} // namespace
} // namespace kdm
