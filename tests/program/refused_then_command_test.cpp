// A value box with a text it refuses, told once, at the leaving or at Enter:
// the box goes on showing the text for the user to correct. A command given
// next that enters typed text first goes on: the text has been refused and
// told, it is no entry to make again, so there is no second message and
// nothing stops the command. The box shows the text until something changes
// its value, also after a switch to another screen and back, which makes the
// screen afresh, and on the equaliser screens, whose boxes drop a text typed
// without Enter when left; Exit asks to save while it is shown. Once the user
// has typed a value the box takes, the next command enters that.

#include "navigation/screen_table.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "scenes/scene_screen.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <sstream>

namespace kdm {
namespace {

using enum ControlArray;

const QString Refusal = QStringLiteral("Format Error!");
const QString SaveQuestion = QStringLiteral("Some Paramaters have been changed.");

// How the refusal is told: by leaving the box with a click on another one,
// or by Enter.
enum class Told { Click, Enter };

struct RefusedBox {
    const char* Name;
    Integer Screen;
    ControlRef Box;
    Told By;
    ControlRef Elsewhere; // clicked to leave the box
    QString Typed;
    QString Corrected; // typed next, a value the box takes
    QString Entered;   // and shows once it has taken it, as it never shows it typed
};

const RefusedBox Boxes[] = {
    {"OutputOneTrimLeft", ScreenOutput, {Text3, 0}, Told::Click, {Text6, 0}, QStringLiteral("+-"),
     QStringLiteral("-7"), QStringLiteral("-7dB")},
    {"MicThreeGainLimitLeft", ScreenInput, {Text3, 2}, Told::Click, {Text2, 2}, QStringLiteral("-+."),
     QStringLiteral("-7"), QStringLiteral("-7dB")},
    {"InputEqBandOneQEntered", ScreenInputEq, {Text3, 0}, Told::Enter, {Text2, 0}, QStringLiteral("1.2.3"),
     QStringLiteral("2"), QStringLiteral("1.8")},
};

// The other boxes of both equaliser screens, which share the first's way of
// taking a text.
const RefusedBox EqBoxes[] = {
    {"InputEqBandTwoFreqEntered", ScreenInputEq, {Text2, 1}, Told::Enter, {Text3, 1}, QStringLiteral("1..2k"),
     QStringLiteral("1k"), QStringLiteral("1000")},
    {"OutputEqBandOneGainEntered", ScreenOutputEq, {Text4, 0}, Told::Enter, {Text2, 0}, QStringLiteral("--1"),
     QStringLiteral("-3"), QStringLiteral("-3")},
    {"OutputEqBandFiveQEntered", ScreenOutputEq, {Text3, 4}, Told::Enter, {Text2, 4}, QStringLiteral("2.."),
     QStringLiteral("4"), QStringLiteral("3.9")},
};

enum class Command {
    OffLine,
    Save,
    TabAwayListBack,    // to BLOCK by its tab, back by the screen's entry in its tab's list
    ListAwayReturnBack, // to the other entry of the screen's list, back by RETURN
    ReturnAwayListBack, // to the screen shown before by RETURN, back by the screen's entry in its tab's list
};

void PrintTo(const RefusedBox& row, std::ostream* os) { *os << row.Name; }
void PrintTo(Command command, std::ostream* os)
{
    switch (command) {
    case Command::OffLine: *os << "ThenOffLine"; break;
    case Command::Save: *os << "ThenSave"; break;
    case Command::TabAwayListBack: *os << "ThenTabAwayListBack"; break;
    case Command::ListAwayReturnBack: *os << "ThenListAwayReturnBack"; break;
    case Command::ReturnAwayListBack: *os << "ThenReturnAwayListBack"; break;
    }
}

class RefusedTextTest : public test::ProgramFixture {
protected:
    QLineEdit* Box(ControlRef control) const { return Frame().findChild<QLineEdit*>(ControlObjectName(control)); }
    QString SavedPath() const { return dir.filePath(QStringLiteral("kept.q4t")); }

    void Save()
    {
        answers.Then(QMessageBox::Ok); // "Are you sure you want to overwrite this file?"
        RunMenu("Save");
    }

    // Types text over the value the box shows and leaves it by a click
    // elsewhere: the box takes it, or refuses it with one message.
    void Enter(ControlRef control, const QString& text, ControlRef elsewhere, bool refused)
    {
        QLineEdit* box = Box(control);
        QLineEdit* other = Box(elsewhere);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(other, nullptr);
        const qsizetype told = answers.Seen().filter(Refusal).size();
        // A question before may have had the keyboard.
        editor->MainWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
        ASSERT_TRUE(test::TypeOverName(*box, text));
        if (refused)
            answers.Then(QMessageBox::Ok);
        QTest::mouseClick(other, Qt::LeftButton);
        ASSERT_EQ(answers.Seen().filter(Refusal).size(), told + (refused ? 1 : 0)) << Seen().toStdString();
    }

    bool Shows(Integer screen)
    {
        return WaitFor([&] { return Frame().Id() == screen && Frame().isVisible(); }, Patience);
    }
    bool Leaves(Integer screen)
    {
        return WaitFor([&] { return Frame().Id() != screen && Frame().isVisible(); }, Patience);
    }
    bool ClickTab(int tab)
    {
        QWidget* button = Frame().TabWidget(tab);
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        return button != nullptr;
    }
    bool ClickReturn()
    {
        auto* button = Frame().findChild<QWidget*>(QStringLiteral("RETURN"));
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        return button != nullptr;
    }
    // Opens the list of the tab that names screen and clicks screen's entry.
    bool ChooseFromList(Integer screen)
    {
        const int tab = OwnTab(screen).value_or(0);
        if (!IsListTab(tab) || !ClickTab(tab))
            return false;
        QListWidget* list = Frame().ListWidget(ListOfTab(tab));
        const int entry = ScreenOfListEntry(ListOfTab(tab), OverviewEntry) == screen ? OverviewEntry : EqEntry;
        if (!list || !list->isVisibleTo(&Frame()) || !list->item(entry))
            return false;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(entry)).center());
        return true;
    }
    // The other screen the list that names screen leads to.
    static Integer OtherEntryOf(Integer screen)
    {
        const int list = ListOfTab(OwnTab(screen).value_or(InputTab));
        const auto overview = ScreenOfListEntry(list, OverviewEntry);
        return (overview == screen ? ScreenOfListEntry(list, EqEntry) : overview).value_or(ScreenBlock);
    }

    // Exit while the text stands: the save question, cancelled, and the program goes on.
    void ExitCancelled()
    {
        const qsizetype before = answers.Seen().size();
        answers.Then(QMessageBox::Cancel);
        QSignalSpy ended(&Session().Link, &LinkController::programEnd);
        RunMenu("Exit");
        EXPECT_EQ(ended.count(), 0) << "the program ended without asking";
        const QStringList asked = answers.Seen().mid(before);
        ASSERT_EQ(asked.size(), 1) << Seen().toStdString();
        EXPECT_TRUE(asked[0].startsWith(SaveQuestion)) << "Exit did not ask to save: " << Seen().toStdString();
    }

    QString Seen() const { return answers.Seen().join(u'|'); }

    test::ModalAnswers answers;
};

class RefusedThenCommandTest : public RefusedTextTest,
                               public ::testing::WithParamInterface<std::tuple<RefusedBox, Command>> {
protected:
    // Runs the command, its own questions answered; true once it took effect.
    bool Run(Command command, Integer screen)
    {
        switch (command) {
        case Command::OffLine:
            answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?"
            RunMenu("OffLine");
            return !Session().OnLine();
        case Command::Save:
            Save();
            return QFile::exists(SavedPath());
        case Command::TabAwayListBack:
            return ClickTab(OwnTab(ScreenBlock).value_or(0)) && Shows(ScreenBlock) && ChooseFromList(screen)
                && Shows(screen);
        case Command::ListAwayReturnBack:
            return ChooseFromList(OtherEntryOf(screen)) && Shows(OtherEntryOf(screen)) && ClickReturn()
                && Shows(screen);
        case Command::ReturnAwayListBack:
            return ClickReturn() && Leaves(screen) && ChooseFromList(screen) && Shows(screen);
        }
        return false;
    }
};

TEST_P(RefusedThenCommandTest, TheRefusalIsToldOnceAndTheCommandGoes)
{
    const auto& [row, command] = GetParam();
    Session().Match.MatchFile(SavedPath()); // not written yet
    ASSERT_TRUE(ShowScreen(row.Screen));
    QLineEdit* box = Box(row.Box);
    QLineEdit* elsewhere = Box(row.Elsewhere);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(elsewhere, nullptr);

    ASSERT_TRUE(test::TypeOverName(*box, row.Typed));
    answers.Then(QMessageBox::Ok);
    if (row.By == Told::Click)
        QTest::mouseClick(elsewhere, Qt::LeftButton);
    else
        QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(answers.Seen().filter(Refusal).size(), 1) << Seen().toStdString();
    ASSERT_EQ(box->text(), row.Typed) << "the text to correct is gone";
    // The message gone, the window is active again with the focus where it
    // was, as the user finds it: what is clicked next takes the focus from there.
    editor->MainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
    ASSERT_EQ(QApplication::focusWidget(), row.By == Told::Enter ? box : elsewhere);

    EXPECT_TRUE(Run(command, row.Screen)) << "the command did not go";
    EXPECT_EQ(answers.Seen().filter(Refusal).size(), 1) << Seen().toStdString();
    EXPECT_EQ(answers.Pending(), 0U) << Seen().toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();

    box = Box(row.Box);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), row.Typed.toStdString()) << "the text went while its value stands";
    ASSERT_NO_FATAL_FAILURE(ExitCancelled());
    EXPECT_EQ(answers.Seen().filter(Refusal).size(), 1) << Seen().toStdString();
    EXPECT_EQ(box->text().toStdString(), row.Typed.toStdString()) << "the text went at Exit";
    // The command's own question had the keyboard.
    editor->MainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
    // Corrected, it is an entry again, which the next command makes.
    ASSERT_TRUE(test::TypeOverName(*box, row.Corrected));
    Save();
    EXPECT_EQ(answers.Pending(), 0U) << Seen().toStdString();
    EXPECT_EQ(answers.Seen().filter(Refusal).size(), 1) << Seen().toStdString();
    EXPECT_EQ(box->text(), row.Entered) << "the corrected text was not entered";
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<RefusedBox, Command>>& info)
{
    std::ostringstream name;
    name << std::get<0>(info.param).Name;
    PrintTo(std::get<1>(info.param), &name);
    return name.str();
}

INSTANTIATE_TEST_SUITE_P(BoxByCommand, RefusedThenCommandTest,
                         ::testing::Combine(::testing::ValuesIn(Boxes),
                                            ::testing::Values(Command::OffLine, Command::Save,
                                                              Command::TabAwayListBack,
                                                              Command::ListAwayReturnBack,
                                                              Command::ReturnAwayListBack)),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(EqBoxBySwitch, RefusedThenCommandTest,
                         ::testing::Combine(::testing::ValuesIn(EqBoxes),
                                            ::testing::Values(Command::TabAwayListBack,
                                                              Command::ListAwayReturnBack,
                                                              Command::ReturnAwayListBack)),
                         CaseName);

constexpr ControlRef OutputOneTrim{Text3, 0};
constexpr ControlRef OutputOneDelay{Text6, 0};
constexpr int SceneFour = 4;

// A scene recalled while OUTPUT is not shown brings OUTPUT 1 another trim: the
// screen shown again shows that, and the text refused over the trim before is
// gone.
TEST_F(RefusedTextTest, AValueChangedWhileTheScreenIsAwayTakesTheTextLeftOverIt)
{
    // Scene 4 stored with ALL FUNCTIONS while OUTPUT 1's trim is -7 dB.
    ASSERT_TRUE(ShowScreen(ScreenOutput));
    ASSERT_NO_FATAL_FAILURE(Enter(OutputOneTrim, QStringLiteral("-7"), OutputOneDelay, false));
    ASSERT_TRUE(ShowScreen(ScreenScene));
    auto sceneButton = [&](ControlRef control) { return Frame().findChild<QWidget*>(ControlObjectName(control)); };
    QTest::mouseClick(sceneButton({Command3, SceneFour - 1}), Qt::LeftButton);
    QTest::mouseClick(sceneButton({Command6, 0}), Qt::LeftButton);
    ASSERT_TRUE(isTrue(Session().Flags.RecallFilterState[0]));
    answers.Then(QMessageBox::Ok);
    QTest::mouseClick(sceneButton({Command4, StoreButton}), Qt::LeftButton);

    // -3 dB taken, then a text refused over it.
    ASSERT_TRUE(ShowScreen(ScreenOutput));
    ASSERT_NO_FATAL_FAILURE(Enter(OutputOneTrim, QStringLiteral("-3"), OutputOneDelay, false));
    ASSERT_EQ(Box(OutputOneTrim)->text().toStdString(), "-3dB");
    ASSERT_NO_FATAL_FAILURE(Enter(OutputOneTrim, QStringLiteral("+-"), OutputOneDelay, true));

    // To SCENE by its tab, scene 4 recalled, back by OUTPUT's list.
    ASSERT_TRUE(ClickTab(OwnTab(ScreenScene).value_or(0)) && Shows(ScreenScene));
    QTest::mouseClick(sceneButton({Command3, SceneFour - 1}), Qt::LeftButton);
    answers.Then(QMessageBox::Ok);
    QTest::mouseClick(sceneButton({Command4, RecallButton}), Qt::LeftButton);
    ASSERT_TRUE(ChooseFromList(ScreenOutput) && Shows(ScreenOutput));

    EXPECT_EQ(Box(OutputOneTrim)->text().toStdString(), "-7dB");
    EXPECT_FALSE(Frame().HasTypedText());
    EXPECT_EQ(answers.Seen().filter(Refusal).size(), 1) << Seen().toStdString();
    EXPECT_EQ(answers.Pending(), 0U) << Seen().toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

// New while OUTPUT is not shown: the text refused there was typed over
// settings that are gone, even where the new ones give OUTPUT 1 the same trim.
TEST_F(RefusedTextTest, SettingsReplacedWhileTheScreenIsAwayTakeTheTextLeftOnIt)
{
    answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?": New loads the factory file
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    ASSERT_TRUE(ShowScreen(ScreenOutput));
    const std::string trim = Box(OutputOneTrim)->text().toStdString();
    ASSERT_NO_FATAL_FAILURE(Enter(OutputOneTrim, QStringLiteral("+-"), OutputOneDelay, true));

    ASSERT_TRUE(ClickTab(OwnTab(ScreenBlock).value_or(0)) && Shows(ScreenBlock));
    answers.Then(QMessageBox::Ok); // New's own question
    RunMenu("New");
    ASSERT_TRUE(ChooseFromList(ScreenOutput) && Shows(ScreenOutput));

    ASSERT_EQ(Image().OutputBlock.Channel[0].Trim, test::FileAsShown(dir.filePath(QStringLiteral("factory.i4t")),
                                                                     Image()).OutputBlock.Channel[0].Trim);
    EXPECT_EQ(Box(OutputOneTrim)->text().toStdString(), trim) << "the factory trim, as before";
    EXPECT_FALSE(Frame().HasTypedText());
    EXPECT_EQ(answers.Seen().filter(Refusal).size(), 1) << Seen().toStdString();
    EXPECT_EQ(answers.Pending(), 0U) << Seen().toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

// INPUT EQ made afresh from BLOCK's PEQ block of a channel: the text refused
// over MIC 1's first band is shown again over it, and not over the same value
// of MIC 2's band, to which it does not belong.
struct LauncherCase {
    const char* Name;
    int PeqBlock; // BLOCK's Command3 that opens INPUT EQ for its channel
    Integer Channel;
    bool Kept;
};

const LauncherCase LauncherCases[] = {
    {"SameChannel", 6, 0, true},
    {"AnotherChannel", 7, 1, false},
};

void PrintTo(const LauncherCase& row, std::ostream* os) { *os << row.Name; }

class RefusedEqTextByLauncherTest : public RefusedTextTest, public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(RefusedEqTextByLauncherTest, TheTextStaysWithTheBandOfItsChannel)
{
    const LauncherCase& row = GetParam();
    constexpr ControlRef BandOneQ{Text3, 0};
    const auto& mics = Image().InputBlock.Channel;
    ASSERT_EQ(mics[0].Peq[0].Q, mics[1].Peq[0].Q) << "the two bands show the same value";
    Image().SystemStatus.InputEqChannel = 0;
    ASSERT_TRUE(ShowScreen(ScreenInputEq));
    QLineEdit* box = Box(BandOneQ);
    ASSERT_NE(box, nullptr);
    const std::string value = box->text().toStdString();
    ASSERT_TRUE(test::TypeOverName(*box, QStringLiteral("1.2.3")));
    answers.Then(QMessageBox::Ok);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(answers.Seen().filter(Refusal).size(), 1) << Seen().toStdString();
    editor->MainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
    ASSERT_EQ(QApplication::focusWidget(), box);

    ASSERT_TRUE(ClickTab(OwnTab(ScreenBlock).value_or(0)) && Shows(ScreenBlock));
    auto* launcher = Frame().findChild<QWidget*>(ControlObjectName({Command3, row.PeqBlock}));
    ASSERT_NE(launcher, nullptr);
    QTest::mouseClick(launcher, Qt::LeftButton);
    ASSERT_TRUE(Shows(ScreenInputEq));
    ASSERT_EQ(Image().SystemStatus.InputEqChannel, row.Channel);

    box = Box(BandOneQ);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), row.Kept ? "1.2.3" : value);
    EXPECT_EQ(Frame().HasTypedText(), row.Kept);
    EXPECT_EQ(answers.Seen().filter(Refusal).size(), 1) << Seen().toStdString();
    EXPECT_EQ(answers.Pending(), 0U) << Seen().toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Launchers, RefusedEqTextByLauncherTest, ::testing::ValuesIn(LauncherCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
