// A wait handles no user input: a click or keys that reach the program while
// it waits are handled after the wait, in their order, and none is lost. What
// a handler inside a wait leaves for after the waits runs once the outermost
// one has ended.

#include "platform/event_wait.h"
#include "support/queued_input.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace kdm {
namespace {

constexpr int Patience = 20000;

class EventWaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&button);
        layout->addWidget(&box);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, Patience));
    }

    // Waits as a routine waits for the link: until a timer has ticked.
    static void WaitForATick()
    {
        bool ticked = false;
        QTimer::singleShot(10, [&ticked] { ticked = true; });
        ProcessEventsUntil([&ticked] { return ticked; });
    }

    QWidget window;
    QPushButton button{QStringLiteral("button")};
    QLineEdit box;
};

TEST_F(EventWaitTest, AClickWhileWaitingIsHandledAfterTheWait)
{
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] { ++clicks; });
    test::QueueClick(button);

    WaitForATick();
    EXPECT_EQ(clicks, 0) << "the wait handled the click";
    // Nothing else happens that would make the program look at its input.
    EXPECT_TRUE(QTest::qWaitFor([&clicks] { return clicks > 0; }, Patience)) << "the click was lost";
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventWaitTest, KeysWhileWaitingAreHandledAfterTheWaitInTheirOrder)
{
    box.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return box.hasFocus(); }, Patience));
    test::QueueKeyClick(box, Qt::Key_A, QStringLiteral("a"));
    test::QueueKeyClick(box, Qt::Key_B, QStringLiteral("b"));

    WaitForATick();
    EXPECT_EQ(box.text().toStdString(), "") << "the wait handled the keys";
    EXPECT_TRUE(QTest::qWaitFor([this] { return box.text() == QLatin1String("ab"); }, Patience))
        << box.text().toStdString();
}

TEST_F(EventWaitTest, WhatIsLeftForAfterTheWaitsRunsOnceTheOutermostHasEnded)
{
    bool ran = false;
    bool ranInsideTheWaits = false;
    bool handled = false;
    // A handler run inside a wait leaves an action, then waits again itself.
    QTimer::singleShot(5, [&] {
        EXPECT_TRUE(InsideWait());
        AfterWaits([&ran] { ran = true; });
        WaitForATick();
        ranInsideTheWaits = ran;
        handled = true;
    });
    ProcessEventsUntil([&handled] { return handled; });
    EXPECT_FALSE(InsideWait());
    EXPECT_FALSE(ranInsideTheWaits);
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }, Patience));
}

} // namespace
} // namespace kdm
