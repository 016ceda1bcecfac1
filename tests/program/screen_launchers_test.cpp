// Every door from one screen to another: BLOCK's blocks, meters and faders,
// the Setup buttons of INPUT and OUTPUT, and the two pop-up screen lists of
// every screen. Each opens its screen (on the control or channel it names),
// and RETURN leads back to the screen that opened it.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"

#include <QListWidget>
#include <QTest>

#include <ostream>

// Points read as (x, y) in failure messages.
void PrintTo(const QPoint& point, std::ostream* os)
{
    *os << "(" << point.x() << ", " << point.y() << ")";
}

namespace kdm {
namespace {

using enum ControlArray;

// The code a launcher leaves for the screen it opens.
enum class Code { None, InputFocus, OutputFocus, InputEqChannel, OutputEqChannel };

// Kind picks the status field that must hold Value once Target is shown. Rows with Code::None
// leave Value at 0 and it is not compared.
struct Launcher {
    const char* Name;
    Integer From;
    ControlRef Control;
    Integer Target;
    Code Kind;
    Integer Value;
};

// Value is not the control's index: Command3 index 12 must leave channel 6 and index 15 channel 1.
// Rows with the same From stand together, so RETURN from one row already shows the start of the
// next.
const Launcher Launchers[] = {
    {"MIC 3 level", ScreenBlock, {Command8, 2}, ScreenInput, Code::InputFocus, 2},
    {"LINE 4C level", ScreenBlock, {Command8, 9}, ScreenInput, Code::InputFocus, 7},
    {"OUTPUT 3 reference level", ScreenBlock, {Command8, 15}, ScreenOutput, Code::OutputFocus, 2},
    {"speaker out 2 attenuation", ScreenBlock, {Command8, 24}, ScreenOutput, Code::OutputFocus, 11},
    {"MIC 2 meter", ScreenBlock, {ctl_meter11, 1}, ScreenInput, Code::InputFocus, 1},
    {"LINE 3 meter", ScreenBlock, {ctl_meter21, 0}, ScreenInput, Code::InputFocus, 6},
    {"LINE 4 meter", ScreenBlock, {ctl_meter31, 0}, ScreenInput, Code::InputFocus, 7},
    {"OUTPUT 2 meter", ScreenBlock, {ctl_meter11, 14}, ScreenOutput, Code::OutputFocus, 1},
    {"MIC 4 COMP", ScreenBlock, {Command4, 3}, ScreenInput, Code::InputFocus, 13},
    {"MIC 6 fader", ScreenBlock, {ctl_fader1, 5}, ScreenInput, Code::InputFocus, 25},
    {"OUTPUT 3 fader", ScreenBlock, {ctl_fader1, 15}, ScreenOutput, Code::OutputFocus, 22},
    {"MIC 5 MUTING", ScreenBlock, {Command12, 4}, ScreenInput, Code::InputFocus, 34},
    {"OUTPUT 10 MUTING", ScreenBlock, {Command10, 9}, ScreenOutput, Code::OutputFocus, 39},
    {"OUTPUT 8 DELAY", ScreenBlock, {Command6, 7}, ScreenOutput, Code::OutputFocus, 19},
    {"MIC 3 LCF", ScreenBlock, {Command3, 2}, ScreenInputEq, Code::InputEqChannel, 2},
    {"LINE 3 PEQ", ScreenBlock, {Command3, 12}, ScreenInputEq, Code::InputEqChannel, 6},
    {"MIC 2 FR", ScreenBlock, {Command3, 15}, ScreenInputEq, Code::InputEqChannel, 1},
    {"OUTPUT 5 EQ", ScreenBlock, {Command5, 4}, ScreenOutputEq, Code::OutputEqChannel, 4},
    {"ROUTING column", ScreenBlock, {Command11, 0}, ScreenRouting, Code::None, 0},
    {"AUTOMATIC MIXER", ScreenBlock, {Command13, 0}, ScreenRouting, Code::None, 0},
    {"LINE 4C projector input", ScreenBlock, {Command9, 2}, ScreenRemote, Code::None, 0},
    {"INPUT MIC 4 Setup", ScreenInput, {Command12, 3}, ScreenInputEq, Code::InputEqChannel, 3},
    {"OUTPUT 6 Setup", ScreenOutput, {Command12, 5}, ScreenOutputEq, Code::OutputEqChannel, 5},
};

class ScreenLaunchersTest : public test::ProgramFixture {
protected:
    // ShownScreen() is tested first, so Frame() is not called while no screen is shown, which
    // makes this fit for polling during a switch.
    bool Shows(Integer screen) const { return editor->ShownScreen() && Frame().Id() == screen; }

    // Reads the image at the moment of the call, so it gives the launcher's code only after the
    // target screen is shown. Code::None leaves the switch and yields 0.
    Integer CodeOf(Code kind)
    {
        const SystemStatus& status = Image().SystemStatus;
        switch (kind) {
        case Code::InputFocus: return status.InputEditorFocus;
        case Code::OutputFocus: return status.OutputEditorFocus;
        case Code::InputEqChannel: return status.InputEqChannel;
        case Code::OutputEqChannel: return status.OutputEqChannel;
        case Code::None: break;
        }
        return 0;
    }
};

TEST_F(ScreenLaunchersTest, EachOpensItsScreenOnWhatItNamesAndReturnLeadsBack)
{
    for (const Launcher& launcher : Launchers) {
        SCOPED_TRACE(launcher.Name);
        // RETURN at the end of the previous row normally leaves this screen up. Navigation is
        // needed where From changes, as from BLOCK to INPUT, or after a row whose RETURN failed.
        if (!Shows(launcher.From)) {
            editor->Navigator().ShowScreen(launcher.From);
            ASSERT_TRUE(WaitFor([&] { return Shows(launcher.From); }, Patience));
        }
        // Looked up as a plain QWidget because the doors are buttons, meters and faders. The
        // lookup is repeated for each row since the shown screen has changed in between.
        auto* control = Frame().findChild<QWidget*>(ControlObjectName(launcher.Control));
        ASSERT_NE(control, nullptr);
        // A disabled widget ignores the click, which would otherwise show up only as a timeout in
        // the wait for the target.
        ASSERT_TRUE(control->isEnabled());
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        ASSERT_TRUE(WaitFor([&] { return Shows(launcher.Target); }, Patience));
        EXPECT_EQ(Image().SystemStatus.CurrentScreen, launcher.Target);
        // For Code::None both sides would be 0 and the comparison would prove nothing.
        if (launcher.Kind != Code::None)
            EXPECT_EQ(CodeOf(launcher.Kind), launcher.Value);
        if (launcher.Kind == Code::InputEqChannel)
            EXPECT_EQ(Session().Flags.EqScreenInput, launcher.Value);
        // ROUTING has two doors in the table, and the one through Command13 must also put the
        // focus on the first Command4 control. focusWidget() tells the frame's own focus child, so
        // the main window need not be active.
        if (launcher.Control.Array == Command13) {
            QWidget* focus = Frame().focusWidget();
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->objectName(), ControlObjectName({Command4, 0}));
        }

        // Frame() is the target screen by now, so this is its RETURN. A failure here does not end
        // the loop, because the next row navigates to its own From if needed.
        QTest::mouseClick(Frame().findChild<QWidget*>(QStringLiteral("RETURN")), Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return Shows(launcher.From); }, Patience));
    }
}

// A launcher or a Setup button used after the window has moved, on the
// desktop and inside the main window, and RETURN after it.
struct MovedLauncher {
    const char* Name;
    Integer From;
    ControlRef Control;
    Integer Target;
    QPoint MainWindowAt;
    QPoint ScreenAt; // inside the main window
};

// Each row's two positions differ from those of the row before, so a position left over from an
// earlier row cannot pass. Negative offsets put the screen partly outside its parent.
const MovedLauncher MovedLaunchers[] = {
    {"MIC 3 level", ScreenBlock, {Command8, 2}, ScreenInput, {140, 90}, {12, 8}},
    {"OUTPUT 5 EQ", ScreenBlock, {Command5, 4}, ScreenOutputEq, {60, 210}, {-10, 20}},
    {"INPUT MIC 4 Setup", ScreenInput, {Command12, 3}, ScreenInputEq, {300, 40}, {25, -6}},
    {"OUTPUT 6 Setup", ScreenOutput, {Command12, 5}, ScreenOutputEq, {10, 120}, {0, 30}},
};

TEST_F(ScreenLaunchersTest, AfterAMoveEachOpensItsScreenWhereTheWindowNowIs)
{
    frmMain& main = editor->MainWindow();
    for (const MovedLauncher& launcher : MovedLaunchers) {
        SCOPED_TRACE(launcher.Name);
        ASSERT_TRUE(ShowScreen(launcher.From));
        main.move(launcher.MainWindowAt);
        Frame().move(launcher.ScreenAt);
        // Runs the layout requests the moves may have posted, so that anything putting the window
        // or screen back fails the two asserts below and is not blamed on the launcher.
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(main.pos(), launcher.MainWindowAt);
        ASSERT_EQ(Frame().pos(), launcher.ScreenAt);
        // The global position takes in both moves and is the reference for the target screen and
        // again for the screen RETURN brings back.
        const QPoint standsAt = Frame().mapToGlobal(QPoint());

        auto* control = Frame().findChild<QWidget*>(ControlObjectName(launcher.Control));
        ASSERT_NE(control, nullptr);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        ASSERT_TRUE(WaitFor([&] { return Shows(launcher.Target) && Frame().isVisible(); }, 5000));
        // What the switch posted for later, the main window's layout among it, has run.
        QCoreApplication::sendPostedEvents();
        // Checked separately as well as in global terms, since opposite shifts of window and
        // screen would cancel out in the sum.
        EXPECT_EQ(main.pos(), launcher.MainWindowAt);
        EXPECT_EQ(Frame().pos(), launcher.ScreenAt);
        EXPECT_EQ(Frame().mapToGlobal(QPoint()), standsAt);

        QTest::mouseClick(Frame().findChild<QWidget*>(QStringLiteral("RETURN")), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return Shows(launcher.From) && Frame().isVisible(); }, 5000));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Frame().mapToGlobal(QPoint()), standsAt);
    }
}

constexpr Integer EveryScreen[] = {ScreenBlock,  ScreenInput,  ScreenInputEq,    ScreenRouting, ScreenOutput,
                                   ScreenOutputEq, ScreenRemote, ScreenGroupFader, ScreenScene};

// Tab is clicked to drop down List, and Entry is the row picked in it. Tab 1 belongs to list 0 and
// tab 4 to list 1.
struct ListChoice {
    int Tab;
    int List;
    int Entry;
    Integer Target;
};

constexpr ListChoice ListChoices[] = {
    {1, 0, 0, ScreenInput},
    {1, 0, 1, ScreenInputEq},
    {4, 1, 0, ScreenOutput},
    {4, 1, 1, ScreenOutputEq},
};

TEST_F(ScreenLaunchersTest, EveryPopUpEntryOfEveryScreenOpensItsScreenOrKeepsTheOneShown)
{
    for (const Integer from : EveryScreen) {
        for (const ListChoice& choice : ListChoices) {
            SCOPED_TRACE(testing::Message() << "from screen " << from << ", list " << choice.List << " entry "
                                            << choice.Entry);
            // A choice that switched screens leaves its target shown, so the start screen must be
            // brought back before the next one.
            if (!Shows(from)) {
                editor->Navigator().ShowScreen(from);
                ASSERT_TRUE(WaitFor([&] { return Shows(from); }, Patience));
            }
            QTest::mouseClick(Frame().TabWidget(choice.Tab), Qt::LeftButton);
            QListWidget* list = Frame().ListWidget(choice.List);
            ASSERT_TRUE(list->isVisibleTo(&Frame()));
            // An item view takes its mouse events on the viewport, and visualItemRect() is in the
            // viewport's coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(choice.Entry)).center());
            // Choosing the screen already shown, as INPUT's entry on INPUT, must only close the
            // list. Nothing is waited for, so the list has to be hidden by the time the click
            // returns.
            if (choice.Target == from) {
                EXPECT_FALSE(list->isVisibleTo(&Frame()));
                EXPECT_TRUE(Shows(from));
                continue;
            }
            ASSERT_TRUE(WaitFor([&] { return Shows(choice.Target); }, Patience));
            // RETURN is not clicked here. The way back is checked through the screen the navigator
            // remembers.
            EXPECT_EQ(editor->Navigator().PrevScreen, from);
        }
    }
}

} // namespace
} // namespace kdm
