// Input given while the program waits is carried out after the wait on what
// it was given on: the control under the pointer, or holding the focus, then.
// What the routine does once its wait is over (another page brought up at
// the same place, a control greyed, the focus moved, a window come and gone)
// must not turn a held click or key onto another control; the input is
// dropped instead, with one beep for a run of it. What the held input itself
// does (a list dropped down, a menu opened, the focus moved by a Tab) is what
// the input after it meets.

#include "platform/event_wait.h"
#include "platform/greyed_during_wait.h"
#include "platform/ui/held_input.h"
#include "support/counting_beeper.h"
#include "support/queued_input.h"

#include <QComboBox>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
enum class AfterTheWait {
    Nothing,
    SecondPageShown,
    FirstButtonGreyed,
    FocusOnOtherBox,
    ScreenReplaced,
    DialogCameAndWent,
    ListCameAndWent,
};

struct HeldCase {
    const char* Name;
    Given Input;
    AfterTheWait Then;
    int FirstClicks;
    const char* FirstBox;
    const char* OtherBox;
    int FirstSlider;
    int Beeps;
};

void PrintTo(const HeldCase& row, std::ostream* os) { *os << row.Name; }

const HeldCase Cases[] = {
    {"ClickOnAControlStillThere", Given::ClickOnFirstButton, AfterTheWait::Nothing, 1, "", "", 0, 0},
    {"ClickWhereAnotherPageCame", Given::ClickOnFirstButton, AfterTheWait::SecondPageShown, 0, "", "", 0, 1},
    {"ClickOnAControlGreyed", Given::ClickOnFirstButton, AfterTheWait::FirstButtonGreyed, 0, "", "", 0, 1},
    {"ClickWhenAnotherScreenReplacedTheSameOne", Given::ClickOnFirstButton, AfterTheWait::ScreenReplaced, 0, "", "", 0,
     1},
    {"ClickWhenADialogCameAndWent", Given::ClickOnFirstButton, AfterTheWait::DialogCameAndWent, 0, "", "", 0, 1},
    {"ClickWhenAListCameAndWentElsewhere", Given::ClickOnFirstButton, AfterTheWait::ListCameAndWent, 0, "", "", 0, 1},
    {"KeysIntoTheBoxStillFocused", Given::KeysIntoFirstBox, AfterTheWait::Nothing, 0, "ab", "", 0, 0},
    {"KeysWhereAnotherPageCame", Given::KeysIntoFirstBox, AfterTheWait::SecondPageShown, 0, "", "", 0, 1},
    {"KeysWhenTheRoutineMovedTheFocus", Given::KeysIntoFirstBox, AfterTheWait::FocusOnOtherBox, 0, "", "", 0, 1},
    {"KeysAfterAClickIntoAnotherBox", Given::ClickOnOtherBoxThenKeys, AfterTheWait::Nothing, 0, "", "ab", 0, 0},
    {"WheelOverAControlStillThere", Given::WheelOverFirstSlider, AfterTheWait::Nothing, 0, "", "", 3, 0},
    {"WheelWhereAnotherPageCame", Given::WheelOverFirstSlider, AfterTheWait::SecondPageShown, 0, "", "", 0, 1},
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
        case AfterTheWait::ScreenReplaced: ViewChanged(); break;
        case AfterTheWait::DialogCameAndWent: {
            QDialog dialog(&pages.window);
            dialog.show();
            dialog.hide();
            break;
        }
        case AfterTheWait::ListCameAndWent: {
            QListWidget list(&pages.first);
            list.setGeometry(10, 140, 100, 40);
            list.show();
            list.hide();
            break;
        }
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

    test::CountingBeeper beeper;
    HeldInput held{beeper};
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
    EXPECT_EQ(beeper.Beeps, row.Beeps);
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
    test::CountingBeeper beeper;
    HeldInput held{beeper};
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

// The pointer enters a window while the program waits, and the window is
// gone once the wait is over: the entry goes with it, and the user hears of
// no input dropped, for none was.
TEST(HeldEntryTest, AnEntryIntoAWindowGoneMeanwhileIsNoInputDropped)
{
    test::CountingBeeper beeper;
    HeldInput held{beeper};
    auto window = std::make_unique<QWidget>();
    window->resize(100, 60);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), Patience));
    test::QueueEnter(*window);
    WaitWhileInputArrives();
    ASSERT_TRUE(held.Pending()) << "the entry was not held";
    window.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held.Pending(); }, Patience));
    EXPECT_EQ(beeper.Beeps, 0);
}

// A message box brought up inside a wait runs its own loop: the clicks given
// on it are its own at once, not held for after a wait that waits for it.
TEST(HeldModalTest, AMessageBoxShownInsideAWaitTakesItsClicks)
{
    test::CountingBeeper beeper;
    HeldInput held{beeper};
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

// A window with a menu, a list box and two boxes, as the editor's main window
// has them.
struct EditorLike {
    QMainWindow window;
    QWidget body;
    QComboBox list{&body};
    QLineEdit firstBox{&body};
    QLineEdit secondBox{&body};
    QMenu* file = nullptr;
    QAction* save = nullptr;
    int saves = 0;
    int picks = 0;

    EditorLike()
    {
        window.resize(300, 260);
        window.setCentralWidget(&body);
        file = window.menuBar()->addMenu(QStringLiteral("File"));
        save = file->addAction(QStringLiteral("Save"));
        file->addAction(QStringLiteral("Exit"));
        QObject::connect(save, &QAction::triggered, [this] { ++saves; });
        list.addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four"),
                       QStringLiteral("five")});
        list.setGeometry(10, 10, 120, 24);
        QObject::connect(&list, &QComboBox::activated, [this] { ++picks; });
        firstBox.setGeometry(10, 150, 120, 24);
        secondBox.setGeometry(10, 190, 120, 24);
    }

    // Where the first entry of the File menu stands once the menu is open.
    QPoint UnderTheFileCaption() const
    {
        const QRect caption = window.menuBar()->actionGeometry(file->menuAction());
        return window.menuBar()->mapTo(&window, caption.bottomLeft()) + file->actionGeometry(save).center();
    }
};

class EditorLikeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.window.show();
        editor.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor.window, Patience));
        editor.firstBox.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return editor.firstBox.hasFocus(); }, Patience));
    }
    void TearDown() override
    {
        editor.list.hidePopup();
        editor.file->hide();
    }

    // The input given during a wait, carried out once the wait is over.
    void GiveDuringAWait(const std::function<void()>& give)
    {
        give();
        WaitWhileInputArrives();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !held.Pending(); }, Patience));
        QTest::qWait(50);
    }

    test::CountingBeeper beeper;
    HeldInput held{beeper};
    EditorLike editor;
};

// A held click opens a list or a menu; the next held click, given where the
// user saw none, picks nothing in it.
enum class Opener { ListBox, MenuCaption };
struct OpenerCase {
    const char* Name;
    Opener Opens;
};
void PrintTo(const OpenerCase& row, std::ostream* os) { *os << row.Name; }

class HeldClickBelowTest : public EditorLikeTest, public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(HeldClickBelowTest, PicksNothingInWhatTheHeldClickBeforeItOpened)
{
    const int chosen = editor.list.currentIndex();
    GiveDuringAWait([&] {
        if (GetParam().Opens == Opener::ListBox) {
            test::QueueClick(editor.list);
            test::QueueClickAt(editor.list, {editor.list.width() / 2, editor.list.height() + 12});
        } else {
            const QRect caption = editor.window.menuBar()->actionGeometry(editor.file->menuAction());
            test::QueueClickAt(*editor.window.menuBar(), caption.center());
            test::QueueClickAt(editor.window, editor.UnderTheFileCaption());
        }
    });

    QWidget* opened = GetParam().Opens == Opener::ListBox ? editor.list.view()->window() : editor.file;
    EXPECT_TRUE(opened->isVisible()) << "the first click was not carried out";
    EXPECT_EQ(editor.list.currentIndex(), chosen);
    EXPECT_EQ(editor.picks, 0) << "an entry of the list was picked";
    EXPECT_EQ(editor.saves, 0) << "a menu command ran";
    EXPECT_EQ(beeper.Beeps, 1);
}

INSTANTIATE_TEST_SUITE_P(WhileWaiting, HeldClickBelowTest,
                         ::testing::Values(OpenerCase{"ListBox", Opener::ListBox},
                                           OpenerCase{"MenuCaption", Opener::MenuCaption}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Keys go where the held input before them put the focus.
enum class Keys { TabBetween, BacktabBetween, RepeatedAfterATab, AfterAWheelTurnOnTheList };
struct KeysCase {
    const char* Name;
    Keys Typed;
    const char* FirstBox;
    const char* SecondBox;
    int ListEntry; // the list's entry afterwards, from the second
};
void PrintTo(const KeysCase& row, std::ostream* os) { *os << row.Name; }

const KeysCase KeysCases[] = {
    {"TabBetween", Keys::TabBetween, "a", "b", 1},
    {"BacktabBetween", Keys::BacktabBetween, "b", "a", 1},
    {"RepeatedAfterATab", Keys::RepeatedAfterATab, "", "aaa", 1},
    // The wheel turns the list up one entry and gives it the focus, as Qt
    // does with the window system's own; the key turns it down again.
    {"AfterAWheelTurnOnTheList", Keys::AfterAWheelTurnOnTheList, "", "", 1},
};

class HeldKeysTest : public EditorLikeTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(HeldKeysTest, FollowTheFocusTheHeldInputGave)
{
    const KeysCase& row = GetParam();
    editor.list.setCurrentIndex(1);
    editor.list.setFocusPolicy(Qt::WheelFocus);
    editor.firstBox.setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(&editor.firstBox, &editor.secondBox);
    if (row.Typed == Keys::BacktabBetween) {
        editor.secondBox.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return editor.secondBox.hasFocus(); }, Patience));
    }
    QWidget& box = editor.firstBox;
    GiveDuringAWait([&] {
        switch (row.Typed) {
        case Keys::TabBetween:
        case Keys::BacktabBetween:
            test::QueueKeyClick(box, Qt::Key_A, QStringLiteral("a"));
            test::QueueKeyClick(box, row.Typed == Keys::TabBetween ? Qt::Key_Tab : Qt::Key_Backtab);
            test::QueueKeyClick(box, Qt::Key_B, QStringLiteral("b"));
            break;
        case Keys::RepeatedAfterATab:
            test::QueueKeyClick(box, Qt::Key_Tab);
            test::QueueKeyRepeat(box, Qt::Key_A, QStringLiteral("a"), 3);
            break;
        case Keys::AfterAWheelTurnOnTheList:
            test::QueueWheelUp(editor.list);
            test::QueueKeyClick(box, Qt::Key_Down);
            break;
        }
    });

    EXPECT_EQ(editor.firstBox.text().toStdString(), row.FirstBox);
    EXPECT_EQ(editor.secondBox.text().toStdString(), row.SecondBox);
    EXPECT_EQ(editor.list.currentIndex(), row.ListEntry);
    EXPECT_EQ(beeper.Beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(WhileWaiting, HeldKeysTest, ::testing::ValuesIn(KeysCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A window that notes the requests to close it and the menu asked for in its
// box, and what the box held then.
class NotingWindow final : public QWidget {
public:
    NotingWindow()
    {
        resize(200, 100);
        box.setGeometry(10, 10, 120, 24);
        box.installEventFilter(this);
    }
    QLineEdit box{this};
    QStringList Noted;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        Note(QStringLiteral("close"));
        event->ignore();
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        Note(QStringLiteral("menu"));
        return true; // no menu shown
    }

private:
    void Note(const QString& what)
    {
        Noted << what + u' ' + box.text() + (InsideWait() ? QStringLiteral("inside") : QStringLiteral("after"));
    }
};

// What the window system held back before there was a keeper (the close box,
// the context-menu key) waits in the same queue: nothing overtakes the input
// given before it.
TEST(HeldRequestTest, TheCloseBoxAndTheMenuKeyComeAfterTheKeysGivenBefore)
{
    test::CountingBeeper beeper;
    HeldInput held{beeper};
    NotingWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, Patience));

    test::QueueClick(window.box);
    test::QueueKeyClick(window.box, Qt::Key_1, QStringLiteral("1"));
    test::QueueContextMenuKey(window.box);
    test::QueueKeyClick(window.box, Qt::Key_2, QStringLiteral("2"));
    test::QueueCloseRequest(window);
    WaitWhileInputArrives();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held.Pending(); }, Patience));

    EXPECT_EQ(window.Noted, (QStringList{QStringLiteral("menu 1after"), QStringLiteral("close 12after")}));
    EXPECT_EQ(beeper.Beeps, 0);
}

// A press dropped whose release came once the held input was over: the next
// click or drag, its release held, ends where it was let go.
enum class Pressed { Button, Slider };
struct PressedCase {
    const char* Name;
    Pressed What;
};
void PrintTo(const PressedCase& row, std::ostream* os) { *os << row.Name; }

class ReleaseAfterDroppedPressTest : public ::testing::TestWithParam<PressedCase> {
protected:
    void SetUp() override
    {
        pages.window.show();
        pages.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pages.window, Patience));
    }

    // A press held and dropped (another page came in its place), its release
    // given once the held input has been carried out.
    void DropAPress()
    {
        const QPoint spot = pages.firstButton.rect().center();
        test::QueuePress(pages.firstButton, spot);
        WaitWhileInputArrives();
        pages.stack.setCurrentWidget(&pages.second);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !held.Pending(); }, Patience));
        test::QueueRelease(pages.secondButton, spot);
        ASSERT_TRUE(QTest::qWaitFor([] { return !test::InputQueued(); }, Patience));
        QTest::qWait(50);
    }

    test::CountingBeeper beeper;
    HeldInput held{beeper};
    Pages pages;
};

TEST_P(ReleaseAfterDroppedPressTest, TheNextReleaseHeldEndsItsOwnPress)
{
    ASSERT_NO_FATAL_FAILURE(DropAPress());
    ASSERT_EQ(pages.secondClicks, 0);
    QSlider& slider = pages.secondSlider;
    slider.setRange(0, 100);
    const QPoint knob = slider.rect().bottomLeft() + QPoint(slider.width() / 2, -3);
    const QPoint letGo = slider.rect().center();
    if (GetParam().What == Pressed::Button) {
        test::QueuePress(pages.secondButton, pages.secondButton.rect().center());
    } else {
        test::QueuePress(slider, knob);
        test::QueueDragTo(slider, letGo);
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return !test::InputQueued(); }, Patience));
    const int released = slider.value();
    // Let go while the program waits.
    if (GetParam().What == Pressed::Button)
        test::QueueRelease(pages.secondButton, pages.secondButton.rect().center());
    else
        test::QueueRelease(slider, letGo);
    WaitWhileInputArrives();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !held.Pending(); }, Patience));
    // Then the pointer moves on, no button down.
    test::QueueMoveTo(slider, slider.rect().topLeft() + QPoint(slider.width() / 2, 3));
    ASSERT_TRUE(QTest::qWaitFor([] { return !test::InputQueued(); }, Patience));
    QTest::qWait(50);

    EXPECT_FALSE(pages.secondButton.isDown()) << "the button stays pressed";
    EXPECT_EQ(pages.secondClicks, GetParam().What == Pressed::Button ? 1 : 0);
    EXPECT_FALSE(slider.isSliderDown()) << "the drag stays on";
    EXPECT_EQ(slider.value(), released) << "the slider followed the pointer after it was let go";
}

INSTANTIATE_TEST_SUITE_P(AfterAHold, ReleaseAfterDroppedPressTest,
                         ::testing::Values(PressedCase{"ButtonClick", Pressed::Button},
                                           PressedCase{"SliderDrag", Pressed::Slider}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Held input carried out runs a routine that greys the page while it waits:
// what was held before the page was greyed waits its turn and is carried out
// after it; what was given on the greyed page is dropped.
TEST(HeldGreyedTest, InputGivenBeforeThePageWasGreyedIsCarriedOutAfterIt)
{
    test::CountingBeeper beeper;
    HeldInput held{beeper};
    Pages pages;
    QPushButton greying{QStringLiteral("grey"), &pages.first};
    greying.setGeometry(10, 140, 100, 30);
    pages.window.show();
    pages.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pages.window, Patience));
    int otherClicks = 0;
    QPushButton other{QStringLiteral("other"), &pages.first};
    other.setGeometry(200, 140, 80, 30);
    other.show();
    QObject::connect(&other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });
    QObject::connect(&greying, &QPushButton::clicked, [&] {
        const GreyedDuringWait greyed([&pages](bool grey) { pages.first.setEnabled(!grey); });
        test::QueueClick(other); // on the greyed page
        WaitWhileInputArrives();
    });

    test::QueueClick(greying);
    test::QueueClick(pages.firstButton);
    WaitWhileInputArrives();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held.Pending(); }, Patience));
    QTest::qWait(50);

    EXPECT_EQ(pages.firstClicks, 1) << "the click given before the page was greyed was dropped";
    EXPECT_EQ(otherClicks, 0) << "the click given on the greyed page was carried out";
    EXPECT_EQ(beeper.Beeps, 1);
}

} // namespace
} // namespace kdm
