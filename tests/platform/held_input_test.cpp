// Input given while the program waits is carried out after the wait on what
// it was given on: the control under the pointer, or holding the focus, then.
// What the routine does once its wait is over (another page brought up at
// the same place, a control greyed, the focus moved) must not turn a held
// click or key onto another control; the input is dropped instead.

#include "platform/event_wait.h"
#include "platform/ui/held_input.h"
#include "support/queued_input.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace kdm {
namespace {

constexpr int Patience = 20000;

// A wait of a routine while the input queued reaches the program: it ends
// once the window system has handed the input over (or, where nothing takes
// it, after a while).
void WaitWhileInputArrives()
{
    QTimer longEnough;
    longEnough.setSingleShot(true);
    longEnough.start(2000);
    ProcessEventsUntil([&longEnough] { return !test::InputQueued() || !longEnough.isActive(); });
}

// Two pages of controls at the same places, as two editor screens have.
struct Pages {
    QWidget window;
    QStackedWidget stack{&window};
    QWidget first;
    QWidget second;
    QPushButton firstButton{QStringLiteral("first"), &first};
    QLineEdit firstBox{&first};
    QLineEdit otherBox{&first};
    QPushButton secondButton{QStringLiteral("second"), &second};
    QLineEdit secondBox{&second};
    QSlider firstSlider{Qt::Vertical, &first};
    QSlider secondSlider{Qt::Vertical, &second};
    int firstClicks = 0;
    int secondClicks = 0;

    Pages()
    {
        window.resize(300, 200);
        stack.setGeometry(0, 0, 300, 200);
        stack.addWidget(&first);
        stack.addWidget(&second);
        for (QWidget* button : {static_cast<QWidget*>(&firstButton), static_cast<QWidget*>(&secondButton)})
            button->setGeometry(10, 10, 100, 30);
        firstBox.setGeometry(10, 60, 100, 25);
        secondBox.setGeometry(10, 60, 100, 25);
        otherBox.setGeometry(10, 100, 100, 25);
        firstSlider.setGeometry(150, 10, 30, 150);
        secondSlider.setGeometry(150, 10, 30, 150);
        QObject::connect(&firstButton, &QPushButton::clicked, [this] { ++firstClicks; });
        QObject::connect(&secondButton, &QPushButton::clicked, [this] { ++secondClicks; });
    }
};

// What the user gives while the program waits.
enum class Given { ClickOnFirstButton, KeysIntoFirstBox, ClickOnOtherBoxThenKeys, WheelOverFirstSlider };
// What the routine that waited does once its wait is over.
enum class AfterTheWait { Nothing, SecondPageShown, FirstButtonGreyed, FocusOnOtherBox };

struct HeldCase {
    const char* Name;
    Given Input;
    AfterTheWait Then;
    int FirstClicks;
    const char* FirstBox;
    const char* OtherBox;
    int FirstSlider = 0;
};

void PrintTo(const HeldCase& row, std::ostream* os) { *os << row.Name; }

const HeldCase Cases[] = {
    {"ClickOnAControlStillThere", Given::ClickOnFirstButton, AfterTheWait::Nothing, 1, "", ""},
    {"ClickWhereAnotherPageCame", Given::ClickOnFirstButton, AfterTheWait::SecondPageShown, 0, "", ""},
    {"ClickOnAControlGreyed", Given::ClickOnFirstButton, AfterTheWait::FirstButtonGreyed, 0, "", ""},
    {"KeysIntoTheBoxStillFocused", Given::KeysIntoFirstBox, AfterTheWait::Nothing, 0, "ab", ""},
    {"KeysWhereAnotherPageCame", Given::KeysIntoFirstBox, AfterTheWait::SecondPageShown, 0, "", ""},
    {"KeysWhenTheRoutineMovedTheFocus", Given::KeysIntoFirstBox, AfterTheWait::FocusOnOtherBox, 0, "", ""},
    {"KeysAfterAClickIntoAnotherBox", Given::ClickOnOtherBoxThenKeys, AfterTheWait::Nothing, 0, "", "ab"},
    {"WheelOverAControlStillThere", Given::WheelOverFirstSlider, AfterTheWait::Nothing, 0, "", "", 3},
    {"WheelWhereAnotherPageCame", Given::WheelOverFirstSlider, AfterTheWait::SecondPageShown, 0, "", "", 0},
};

class HeldInputTest : public ::testing::TestWithParam<HeldCase> {
protected:
    void SetUp() override
    {
        pages.window.show();
        pages.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pages.window, Patience));
        pages.firstBox.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return pages.firstBox.hasFocus(); }, Patience));
    }

    void Give(Given input)
    {
        switch (input) {
        case Given::ClickOnFirstButton: test::QueueClick(pages.firstButton); break;
        case Given::ClickOnOtherBoxThenKeys: test::QueueClick(pages.otherBox); [[fallthrough]];
        case Given::KeysIntoFirstBox:
            test::QueueKeyClick(pages.firstBox, Qt::Key_A, QStringLiteral("a"));
            test::QueueKeyClick(pages.firstBox, Qt::Key_B, QStringLiteral("b"));
            break;
        case Given::WheelOverFirstSlider: test::QueueWheelUp(pages.firstSlider); break;
        }
    }

    void Finish(AfterTheWait then)
    {
        switch (then) {
        case AfterTheWait::Nothing: break;
        case AfterTheWait::SecondPageShown:
            pages.stack.setCurrentWidget(&pages.second);
            pages.secondBox.setFocus();
            break;
        case AfterTheWait::FirstButtonGreyed: pages.firstButton.setEnabled(false); break;
        case AfterTheWait::FocusOnOtherBox: pages.otherBox.setFocus(); break;
        }
    }

    // A routine that waits while the input arrives, then acts.
    static void WaitThen(const std::function<void()>& give, const std::function<void()>& then)
    {
        give();
        WaitWhileInputArrives();
        then();
    }

    // Long enough for held input to have been carried out.
    void LetHeldInputAct()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !held.Pending(); }, Patience));
        QTest::qWait(50);
    }

    HeldInput held;
    Pages pages;
};

TEST_P(HeldInputTest, ActsOnWhatItWasGivenOnOrOnNothing)
{
    const HeldCase& row = GetParam();
    WaitThen([&] { Give(row.Input); }, [&] { Finish(row.Then); });
    LetHeldInputAct();

    EXPECT_EQ(pages.firstClicks, row.FirstClicks);
    EXPECT_EQ(pages.secondClicks, 0) << "a click went to the control that came to its place";
    EXPECT_EQ(pages.firstBox.text().toStdString(), row.FirstBox);
    EXPECT_EQ(pages.otherBox.text().toStdString(), row.OtherBox);
    EXPECT_EQ(pages.secondBox.text().toStdString(), "") << "keys went to the box that had the focus by then";
    EXPECT_EQ(pages.firstSlider.value(), row.FirstSlider);
    EXPECT_EQ(pages.secondSlider.value(), 0) << "the wheel turned the control that came to its place";
    // Greyed when the click was carried out, the button takes nothing later either.
    pages.firstButton.setEnabled(true);
    QTest::qWait(50);
    EXPECT_EQ(pages.firstClicks, row.FirstClicks);
}

INSTANTIATE_TEST_SUITE_P(WhileWaiting, HeldInputTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.Name); });

// A press taken before the wait whose release comes during it: the release
// goes to the pressed control only while that control is still shown.
TEST(HeldReleaseTest, AReleaseHeldWhileItsControlWentClicksNothing)
{
    HeldInput held;
    Pages pages;
    pages.window.show();
    pages.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pages.window, Patience));
    bool waited = false;
    QObject::connect(&pages.firstButton, &QPushButton::pressed, [&] {
        WaitWhileInputArrives();
        pages.stack.setCurrentWidget(&pages.second);
        waited = true;
    });
    test::QueueClick(pages.firstButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return waited && !held.Pending(); }, Patience));
    QTest::qWait(50);
    EXPECT_EQ(pages.firstClicks, 0);
    EXPECT_EQ(pages.secondClicks, 0);
}

// A message box brought up inside a wait runs its own loop: the clicks given
// on it are its own at once, not held for after a wait that waits for it.
TEST(HeldModalTest, AMessageBoxShownInsideAWaitTakesItsClicks)
{
    HeldInput held;
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, Patience));
    bool clicked = false;
    bool shown = true;
    QTimer::singleShot(0, [&] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("box"), QStringLiteral("text"), QMessageBox::Ok, &window);
        const test::InputWhen user([&box] { return box.isVisible(); },
                                   [&box] { test::QueueClick(*box.button(QMessageBox::Ok)); });
        QTimer::singleShot(Patience, &box, [&box] { box.done(QMessageBox::Cancel); });
        box.exec();
        clicked = box.clickedButton() == box.button(QMessageBox::Ok);
        shown = false;
    });
    ProcessEventsUntil([&shown] { return !shown; });
    EXPECT_TRUE(clicked) << "the box never had its click";
}

} // namespace
} // namespace kdm
