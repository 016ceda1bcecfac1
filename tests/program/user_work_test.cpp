// Text typed into a box and not yet entered is the user's. A command that
// keeps or sends the settings enters it first, as Enter would; one
// that replaces the settings the box shows drops it once it has replaced them,
// after offering to save it with the other changes; one that could not start,
// was cancelled, or replaces nothing the box shows leaves it, to be entered or
// left as before; a box that refuses its text stops a command that would
// enter it. Another window shown between the typing and the command, or a menu
// closed with Esc, changes none of this. After each command: what the box
// shows, a redraw from the settings, what the device holds, whether Exit would
// ask, and what the next Save writes, and where.

#include "app/parameter_file.h"
#include "app/startup.h"
#include "app/ui/frm_open.h"
#include "navigation/screen_table.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "scenes/scene_screen.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/text_entry.h"

#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace kdm {
namespace {

using enum ControlArray;

constexpr char JobFile[] = "job.q4t";
// The name the save dialog is given when the settings have no file.
constexpr char NextName[] = "next";
// The name Save As is given.
constexpr char CopyName[] = "copy";
const QString SaveQuestion = QStringLiteral("Some Paramaters have been changed.");
const QString Refusal = QStringLiteral("Format Error!");

enum class Command {
    Upload, Download, DownloadWithoutPort, ConnectCancel, Disconnect, Save, SaveAs, Exit, CloseBox, ScreenSwitch,
    MenuEscThenTab, Copy, Open, OpenSavedFirst, OpenCancelled, OpenScene, New, NewCancelled, FactoryPreset,
    FactoryPresetCancelled, Store, Recall, About,
};
// Typed on line, or after a Disconnect: the command then runs off line.
enum class Line { On, Off };
// What the user does between the typing and the command.
enum class Between { Nothing, AboutBox, OtherWindow };
enum class Outcome {
    Entered, // the settings hold the text, the box shows it as stored
    Dropped, // the box shows the settings that replaced it
    Left,    // the box holds the text still, to be entered
    Refused, // the box refused it: the command did not run
};

struct WorkRow {
    const char* Name;
    Integer Screen;
    ControlRef Box;
    const char* Typed;
    Line TypedLine;
    Between Meanwhile;
    Command Run;
    Outcome End;
    const char* Shown; // what the box shows once the text is entered: its stored form
};

void PrintTo(const WorkRow& row, std::ostream* os) { *os << row.Name; }

constexpr ControlRef BlockName{Text1, 0};
constexpr ControlRef GroupName{Text1, 2};
constexpr ControlRef SceneName{Text1, 0};
constexpr ControlRef SceneInformation{Text2, 0};
constexpr ControlRef InputTrim{Text2, 2};
constexpr ControlRef InputGainLimit{Text3, 0};
constexpr ControlRef OutputTrim{Text3, 7};
constexpr ControlRef OutputDelay{Text6, 2};
constexpr ControlRef SpeakerAtt{Text5, 0};
constexpr ControlRef EqFreq{Text2, 0};
constexpr ControlRef EqQ{Text3, 0};
constexpr ControlRef EqGain{Text4, 0};

using enum Command;
using enum Outcome;
using enum Between;

const WorkRow Rows[] = {
    // Keeping and sending commands enter it.
    {"BlockNameUpload", ScreenBlock, BlockName, "EDITED1", Line::Off, Nothing, Upload, Entered, "EDITED1"},
    {"SpeakerAttUpload", ScreenOutput, SpeakerAtt, "12", Line::Off, Nothing, Upload, Entered, "12dB"},
    {"GroupNameDisconnect", ScreenGroupFader, GroupName, "EDITED1", Line::On, Nothing, Disconnect, Entered,
     "EDITED1"},
    {"InputGainLimitDisconnect", ScreenInput, InputGainLimit, "-7", Line::On, Nothing, Disconnect, Entered, "-7dB"},
    {"BlockNameSave", ScreenBlock, BlockName, "EDITED1", Line::On, Nothing, Save, Entered, "EDITED1"},
    {"InputTrimSave", ScreenInput, InputTrim, "-55", Line::On, Nothing, Save, Entered, "-55dBu"},
    {"GroupNameSaveAs", ScreenGroupFader, GroupName, "EDITED1", Line::On, Nothing, SaveAs, Entered, "EDITED1"},
    {"OutputTrimSaveAs", ScreenOutput, OutputTrim, "-7", Line::On, Nothing, SaveAs, Entered, "-7dB"},
    {"SceneNameExit", ScreenScene, SceneName, "EDITED1", Line::On, Nothing, Exit, Entered, "EDITED1"},
    {"OutputTrimExit", ScreenOutput, OutputTrim, "-7", Line::On, Nothing, Exit, Entered, "-7dB"},
    {"SceneInformationCloseBox", ScreenScene, SceneInformation, "EDITED INFO", Line::On, Nothing, CloseBox, Entered,
     "EDITED INFO"},
    {"OutputDelayScreenSwitch", ScreenOutput, OutputDelay, "99", Line::On, Nothing, ScreenSwitch, Entered, "98.6ms"},
    {"OutputDelayMenuEscThenTab", ScreenOutput, OutputDelay, "99", Line::On, Nothing, MenuEscThenTab, Entered,
     "98.6ms"},
    {"BlockNameMenuEscThenTab", ScreenBlock, BlockName, "EDITED1", Line::On, Nothing, MenuEscThenTab, Entered,
     "EDITED1"},
    {"InputGainLimitCopy", ScreenInput, InputGainLimit, "-7", Line::On, Nothing, Copy, Entered, "-7dB"},
    {"SceneNameStore", ScreenScene, SceneName, "EDITED1", Line::On, Nothing, Store, Entered, "EDITED1"},
    {"SceneInformationRecall", ScreenScene, SceneInformation, "EDITED INFO", Line::On, Nothing, Recall, Entered,
     "EDITED INFO"},
    {"InputEqGainSave", ScreenInputEq, EqGain, "5", Line::On, Nothing, Save, Entered, "5"},
    {"InputEqQExit", ScreenInputEq, EqQ, "2", Line::On, Nothing, Exit, Entered, "2"},
    {"OutputEqFreqUpload", ScreenOutputEq, EqFreq, "500", Line::Off, Nothing, Upload, Entered, "500"},
    {"OutputEqGainCopy", ScreenOutputEq, EqGain, "-5", Line::On, Nothing, Copy, Entered, "-5"},
    {"BlockNameOpenSavedFirst", ScreenBlock, BlockName, "EDITED1", Line::On, Nothing, OpenSavedFirst, Entered,
     "EDITED1"},
    // Another window in front between the typing and the command.
    {"BlockNameSaveAfterAbout", ScreenBlock, BlockName, "LOSTNAME", Line::On, AboutBox, Save, Entered, "LOSTNAME"},
    {"BlockNameExitAfterAbout", ScreenBlock, BlockName, "LOSTNAME", Line::On, AboutBox, Exit, Entered, "LOSTNAME"},
    {"GroupNameUploadAfterAbout", ScreenGroupFader, GroupName, "LOSTNAME", Line::Off, AboutBox, Upload, Entered,
     "LOSTNAME"},
    {"BlockNameDisconnectAfterOtherWindow", ScreenBlock, BlockName, "LOSTNAME", Line::On, OtherWindow, Disconnect,
     Entered, "LOSTNAME"},
    {"SceneInformationSaveAfterOtherWindow", ScreenScene, SceneInformation, "LOST INFO", Line::On, OtherWindow, Save,
     Entered, "LOST INFO"},
    // Replacing commands drop it once they have replaced the settings.
    {"BlockNameOpen", ScreenBlock, BlockName, "EDITED1", Line::On, Nothing, Open, Dropped, ""},
    {"OutputTrimOpen", ScreenOutput, OutputTrim, "-7", Line::Off, Nothing, Open, Dropped, ""},
    {"GroupNameDownload", ScreenGroupFader, GroupName, "EDITED1", Line::Off, Nothing, Download, Dropped, ""},
    {"InputGainLimitDownload", ScreenInput, InputGainLimit, "-7", Line::Off, Nothing, Download, Dropped, ""},
    {"SceneInformationNew", ScreenScene, SceneInformation, "EDITED INFO", Line::On, Nothing, New, Dropped, ""},
    {"BlockNameFactoryPreset", ScreenBlock, BlockName, "EDITED1", Line::Off, Nothing, FactoryPreset, Dropped, ""},
    {"InputGainLimitOpenScene", ScreenInput, InputGainLimit, "-7", Line::On, Nothing, OpenScene, Dropped, ""},
    // Commands that could not start, were cancelled or replace nothing the box shows leave it.
    {"InputTrimOpenCancelled", ScreenInput, InputTrim, "-55", Line::On, Nothing, OpenCancelled, Left, "-55dBu"},
    {"BlockNameNewCancelled", ScreenBlock, BlockName, "EDITED1", Line::Off, Nothing, NewCancelled, Left, "EDITED1"},
    {"InputGainLimitFactoryPresetCancelled", ScreenInput, InputGainLimit, "-7", Line::On, Nothing,
     FactoryPresetCancelled, Left, "-7dB"},
    {"BlockNameDownloadWithoutPort", ScreenBlock, BlockName, "EDITED1", Line::Off, Nothing, DownloadWithoutPort,
     Left, "EDITED1"},
    {"InputGainLimitConnectCancel", ScreenInput, InputGainLimit, "-7", Line::Off, Nothing, ConnectCancel, Left,
     "-7dB"},
    {"GroupNameConnectCancel", ScreenGroupFader, GroupName, "EDITED1", Line::Off, Nothing, ConnectCancel, Left,
     "EDITED1"},
    {"SceneInformationOpenScene", ScreenScene, SceneInformation, "EDITED INFO", Line::On, Nothing, OpenScene, Left,
     "EDITED INFO"},
    {"InputGainLimitAbout", ScreenInput, InputGainLimit, "-7", Line::On, Nothing, About, Left, "-7dB"},
    // A box that refuses its text stops the command that would enter it.
    {"InputTrimRefusedExit", ScreenInput, InputTrim, "+-", Line::On, Nothing, Exit, Refused, ""},
    {"OutputTrimRefusedSave", ScreenOutput, OutputTrim, "+-", Line::On, Nothing, Save, Refused, ""},
    {"InputTrimRefusedSaveAs", ScreenInput, InputTrim, "+-", Line::Off, Nothing, SaveAs, Refused, ""},
    {"InputGainLimitRefusedUpload", ScreenInput, InputGainLimit, "+-", Line::Off, Nothing, Upload, Refused, ""},
    {"InputEqGainRefusedSave", ScreenInputEq, EqGain, "-", Line::On, Nothing, Save, Refused, ""},
};

test::ModalAnswers::Answer CancelTheFileDialog()
{
    return [](QWidget& window) {
        auto* dialog = qobject_cast<frmOpen*>(&window);
        ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
        dialog->Command2->click();
    };
}

bool Replaces(Command command)
{
    return command == Open || command == Download || command == New || command == FactoryPreset;
}

class UserWorkTest : public test::ProgramFixture, public ::testing::WithParamInterface<WorkRow> {
protected:
    UserWorkTest() : ProgramFixture(true) {}

    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        ProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The settings are the job file's, which holds scene 1 for Open Scene
        // to take: the device's settings of start-up.
        ParameterImage& image = Image();
        image.SceneMemory[1] = image.SceneMemory[0];
        image.SceneMemory[1].SceneRecord.RecallFilter.fill(True);
        image.SceneHeader.SceneTable[0].RecallFilter.fill(True);
        image.SceneEmpty[0] = False;
        ASSERT_FALSE(SaveParameterFile(image, JobPath()));
        Session().Match.MatchFile(JobPath());
    }

    QString JobPath() const { return dir.filePath(QLatin1String(JobFile)); }
    QString CopyPath() const { return dir.filePath(QLatin1String(CopyName) + QLatin1String(".q4t")); }

    QWidget* Box()
    {
        QWidget* box = Frame().findChild<QWidget*>(ControlObjectName(GetParam().Box));
        EXPECT_NE(box, nullptr);
        return box;
    }

    // What Exit would find to ask about.
    bool WorkToSave() { return Session().Match.Changed() || Frame().HasTypedText(); }

    void MainWindowActiveAgain()
    {
        editor->MainWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
    }

    void GoOffLine()
    {
        answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?"
        RunMenu("OffLine");
        ASSERT_FALSE(Session().OnLine());
        MainWindowActiveAgain();
    }

    void Meanwhile(Between between)
    {
        switch (between) {
        case Nothing: return;
        case AboutBox:
            answers.Then([](QWidget& window) { window.close(); });
            RunMenu("About");
            break;
        case OtherWindow: {
            QWidget other;
            other.setWindowTitle(QStringLiteral("another program"));
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other, Patience));
            break;
        }
        }
        MainWindowActiveAgain();
    }

    // The save question comes first where the command would let work go.
    void LetWorkGo()
    {
        if (WorkToSave())
            answers.Then(QMessageBox::No);
    }

    void ClickTabAway()
    {
        // BLOCK's tab, or from BLOCK, GROUP FADER's: tabs that open no list.
        const Integer away = GetParam().Screen == ScreenBlock ? ScreenGroupFader : ScreenBlock;
        QWidget* tab = Frame().TabWidget(OwnTab(away).value_or(0));
        ASSERT_NE(tab, nullptr);
        QTest::mouseClick(tab, Qt::LeftButton);
    }

    // A menu of the menu bar opened and closed with one Esc: the menu bar
    // keeps the keyboard, and the box the text.
    void OpenAMenuAndEscape()
    {
        QMenuBar* bar = editor->MainWindow().menuBar();
        QAction* file = bar->actions().value(0);
        ASSERT_NE(file, nullptr);
        ASSERT_NE(file->menu(), nullptr);
        bar->setActiveAction(file);
        ASSERT_TRUE(WaitFor([&] { return file->menu()->isVisible(); }, Patience));
        QTest::keyClick(file->menu(), Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([&] { return !file->menu()->isVisible(); }, Patience));
    }

    void ComeBack()
    {
        const Integer screen = GetParam().Screen;
        ASSERT_TRUE(WaitFor([&] { return Frame().Id() != screen && Frame().isVisible(); }, Patience));
        ASSERT_TRUE(ShowScreen(screen));
    }

    void SceneButton(int button)
    {
        answers.Then(QMessageBox::Ok); // "Are you sure you want to ... SCENE No.1?"
        QTest::mouseClick(Frame().findChild<QWidget*>(ControlObjectName({Command4, button})), Qt::LeftButton);
    }

    // The command of the row, with its questions answered as the row says.
    void RunCommand(const WorkRow& row)
    {
        const bool refused = row.End == Refused;
        // The refusal comes first, but in the connect dialog, where the click enters the text.
        if (refused && row.Run != Upload)
            answers.Then(QMessageBox::Ok);
        switch (row.Run) {
        case Upload:
            answers.Then(test::ConnectWith(UploadButton));
            if (refused)
                answers.Then(QMessageBox::Ok);
            else
                answers.Then(QMessageBox::Ok); // "A sudden large sound may occur."
            RunMenu("OnLine");
            break;
        case Download:
            answers.Then(test::ConnectWith(DownloadButton));
            LetWorkGo();
            RunMenu("OnLine");
            break;
        case DownloadWithoutPort:
            Session().Link.SetPortPath(dir.filePath(QStringLiteral("unplugged")));
            answers.Then(test::ConnectWith(DownloadButton));
            LetWorkGo();
            answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
            RunMenu("OnLine");
            break;
        case ConnectCancel:
            answers.Then(test::ConnectWith(CancelButton));
            RunMenu("OnLine");
            break;
        case Disconnect: GoOffLine(); break;
        case Save:
            if (!refused)
                answers.Then(QMessageBox::Ok); // "Are you sure you want to overwrite this file?"
            RunMenu("Save");
            break;
        case SaveAs:
            if (!refused)
                answers.Then(test::SaveUnder(QLatin1String(CopyName)));
            RunMenu("SaveAs");
            break;
        case Exit:
        case CloseBox: {
            QSignalSpy ended(&Session().Link, &LinkController::programEnd);
            if (!refused)
                answers.Then(QMessageBox::No);
            if (row.Run == Exit)
                RunMenu("Exit");
            else
                editor->MainWindow().close();
            EXPECT_EQ(ended.count(), refused ? 0 : 1);
            break;
        }
        case ScreenSwitch:
            ClickTabAway();
            if (!refused)
                ComeBack();
            break;
        case MenuEscThenTab:
            OpenAMenuAndEscape();
            ASSERT_FALSE(HasFatalFailure());
            ClickTabAway();
            ComeBack();
            break;
        case Copy:
            answers.Then(test::CopyMicOneToMicTwo());
            RunMenu("Copy");
            break;
        case Open:
            LetWorkGo();
            answers.Then(test::ChooseFile(QLatin1String(JobFile))).Then(QMessageBox::Ok); // "Click 'OK' to open"
            RunMenu("Open");
            break;
        case OpenSavedFirst:
            answers.Then(QMessageBox::Yes).Then(QMessageBox::Ok); // saved over the job file
            answers.Then(test::ChooseFile(QLatin1String(JobFile))).Then(QMessageBox::Ok);
            RunMenu("Open");
            break;
        case OpenCancelled:
            LetWorkGo();
            answers.Then(CancelTheFileDialog());
            RunMenu("Open");
            break;
        case OpenScene:
            answers.Then(test::ChooseFile(QLatin1String(JobFile))).Then(QMessageBox::Ok);
            RunMenu("OpenScene");
            break;
        case New:
            LetWorkGo();
            answers.Then(QMessageBox::Ok); // "Are you sure you want to reset all parameters?"
            RunMenu("New");
            break;
        case NewCancelled:
            answers.Then(QMessageBox::Cancel); // the save question
            RunMenu("New");
            break;
        case FactoryPreset:
            LetWorkGo();
            answers.Then(QMessageBox::Ok); // "Are you sure you want to set to factory preset?"
            RunMenu("FactoryPreset");
            break;
        case FactoryPresetCancelled:
            LetWorkGo();
            answers.Then(QMessageBox::Cancel);
            RunMenu("FactoryPreset");
            break;
        case Store: SceneButton(StoreButton); break;
        case Recall: SceneButton(RecallButton); break;
        case About:
            answers.Then([](QWidget& window) { window.close(); });
            RunMenu("About");
            MainWindowActiveAgain();
            break;
        }
    }

    // Save, then the file read back holds the settings: what the screen shows.
    void ExpectTheNextSaveToWriteTheSettings(const QString& expectedPath)
    {
        if (Session().Match.HasFile())
            answers.Then(QMessageBox::Ok); // overwrite
        else
            answers.Then(test::SaveUnder(QLatin1String(NextName)));
        RunMenu("Save");
        EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
        EXPECT_EQ(Session().Match.FilePath().toStdString(), expectedPath.toStdString()) << "saved elsewhere";
        ExpectTheFileToHoldTheSettings(expectedPath);
    }

    // The file at path, read back, holds what the screen shows.
    void ExpectTheFileToHoldTheSettings(const QString& path)
    {
        const ParameterImage& shown = Image();
        const ParameterImage file = test::FileAsShown(path, shown);
        EXPECT_EQ(file.InputBlock, shown.InputBlock);
        EXPECT_EQ(file.OutputBlock, shown.OutputBlock);
        EXPECT_EQ(file.GroupTable, shown.GroupTable);
        EXPECT_EQ(file.SceneHeader.InfoText, shown.SceneHeader.InfoText);
        EXPECT_EQ(file.SceneHeader.SceneTable, shown.SceneHeader.SceneTable);
    }

    bool DeviceHolds(const QByteArray& text)
    {
        const QMap<QString, QByteArray> state = simulator.state();
        return std::any_of(state.begin(), state.end(), [&](const QByteArray& block) { return block.contains(text); });
    }

    test::ModalAnswers answers;
};

TEST_P(UserWorkTest, EachCommandEntersDropsOrLeavesTheTypedTextAsItDoesTheSettings)
{
    const WorkRow& row = GetParam();
    ASSERT_TRUE(ShowScreen(row.Screen));
    // A scene name is edited for the scene selected, a stored one, which RECALL takes.
    if (row.Screen == ScreenScene)
        ASSERT_TRUE(SelectStoredScene(1));
    if (row.TypedLine == Line::Off) {
        GoOffLine();
        ASSERT_FALSE(HasFatalFailure());
    }
    QWidget* box = Box();
    ASSERT_NE(box, nullptr);
    const QString typed = QString::fromUtf8(row.Typed);
    ASSERT_NE(test::BoxText(*box), typed);
    const QMap<QString, QByteArray> deviceBefore = simulator.state();
    const QString fileBefore = Session().Match.FilePath();

    test::SelectWholeText(*box);
    // Leaving a box focused before may have changed something already.
    const bool changedBefore = Session().Match.Changed();
    test::TypeCharacters(*box, typed);
    ASSERT_EQ(test::BoxText(*box), typed);
    Meanwhile(row.Meanwhile);
    ASSERT_FALSE(HasFatalFailure());

    const qsizetype askedBefore = answers.Seen().size();
    RunCommand(row);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();

    if (row.End == Refused) {
        EXPECT_EQ(answers.Seen().filter(Refusal).size(), 1) << answers.Seen().join(u'|').toStdString();
        // Nothing more was asked: the connect dialog, then the refusal, for Upload.
        EXPECT_EQ(answers.Seen().size() - askedBefore, row.Run == Upload ? 2U : 1U)
            << answers.Seen().join(u'|').toStdString();
        EXPECT_EQ(Frame().Id(), row.Screen) << "the command ran on";
        EXPECT_EQ(Session().OnLine(), row.TypedLine == Line::On);
        EXPECT_EQ(test::BoxText(*Box()), typed) << "the text to correct is gone";
        EXPECT_TRUE(Frame().HasTypedText());
        EXPECT_EQ(Session().Match.Changed(), changedBefore);
        return;
    }
    if (row.Run == Exit || row.Run == CloseBox) {
        ASSERT_GT(answers.Seen().size(), askedBefore) << "Exit did not ask";
        EXPECT_TRUE(answers.Seen()[askedBefore].startsWith(SaveQuestion)) << answers.Seen().join(u'|').toStdString();
        // A scene's name goes to the device with STORE.
        if (row.Box != SceneName || row.Screen != ScreenScene)
            EXPECT_TRUE(simulator.state() != deviceBefore) << "the device did not get the text";
        return;
    }

    box = Box();
    ASSERT_NE(box, nullptr);
    const QString shown = test::BoxText(*box);
    switch (row.End) {
    case Entered:
        EXPECT_EQ(shown.trimmed().toStdString(), row.Shown) << "the box does not show the text as entered";
        EXPECT_FALSE(Frame().HasTypedText());
        break;
    case Dropped:
        EXPECT_NE(shown, typed) << "the box goes on showing the dropped text";
        EXPECT_FALSE(Frame().HasTypedText());
        break;
    case Left:
        EXPECT_EQ(shown, typed) << "the typed text was lost";
        EXPECT_TRUE(Frame().HasTypedText()) << "the typed text is no longer the user's to enter";
        // A scene taken from a file is a change of its own.
        if (row.Run != OpenScene)
            EXPECT_EQ(Session().Match.Changed(), changedBefore);
        break;
    case Refused: break;
    }
    // Drawn again from the settings, the box shows the same.
    Frame().FormatDisplay();
    EXPECT_EQ(test::BoxText(*Box()).trimmed().toStdString(), shown.trimmed().toStdString())
        << "a redraw changed what the box shows";

    if (row.End == Entered) {
        const bool saved = row.Run == Save || row.Run == SaveAs || row.Run == OpenSavedFirst;
        EXPECT_EQ(Session().Match.Changed(), !saved) << "whether Exit would ask";
        if (row.Run == SaveAs) {
            SCOPED_TRACE("the file Save As wrote");
            ExpectTheFileToHoldTheSettings(CopyPath());
        }
        if (Session().OnLine())
            LetTheLinkCatchUp();
        EXPECT_TRUE(simulator.state() != deviceBefore) << "the device did not get the text";
    } else if (row.End == Dropped) {
        // Replaced whole, the settings are the file's, the device's or a fresh start's.
        EXPECT_EQ(Session().Match.Changed(), !Replaces(row.Run)) << "whether Exit would ask";
    }
    if (row.End != Entered && row.Box.Array == Text1)
        EXPECT_FALSE(DeviceHolds(typed.toLatin1())) << "the device got the text";
    if (row.Run == Copy && row.Screen == ScreenInput)
        EXPECT_EQ(Image().InputBlock.Channel[MIC2].Trim, -7) << "MIC 2 did not get MIC 1's typed gain limit";
    if (row.Run == Copy && row.Screen == ScreenOutputEq)
        EXPECT_EQ(Image().OutputBlock.Channel[1].Peq[0].Gain, -5) << "OUTPUT 2 did not get OUTPUT 1's typed gain";

    if (row.End == Left) {
        // Still the user's to enter.
        QTest::keyClick(Box(), Qt::Key_Return);
        EXPECT_EQ(test::BoxText(*Box()).trimmed().toStdString(), row.Shown);
    }
    // A fresh start or the device's settings have no file: Save asks for one.
    const bool unnamed = row.End == Dropped && row.Run != Open && row.Run != OpenScene;
    if (unnamed)
        ExpectTheNextSaveToWriteTheSettings(dir.filePath(QLatin1String(NextName) + QLatin1String(".q4t")));
    else
        ExpectTheNextSaveToWriteTheSettings(row.Run == SaveAs ? CopyPath() : fileBefore);
}

// Leaving an equaliser box is not a command: what was typed without Enter
// goes, and the box shows the band's value again.
class EqualiserBoxLeftTest : public test::ProgramFixture {
protected:
    EqualiserBoxLeftTest() : ProgramFixture(true) {}
};

TEST_F(EqualiserBoxLeftTest, DropsWhatWasTypedWithoutEnter)
{
    ASSERT_TRUE(ShowScreen(ScreenInputEq));
    QWidget* gain = Frame().findChild<QWidget*>(ControlObjectName(EqGain));
    QWidget* freq = Frame().findChild<QWidget*>(ControlObjectName(EqFreq));
    ASSERT_NE(gain, nullptr);
    ASSERT_NE(freq, nullptr);
    const QString shown = test::BoxText(*gain);
    const QMap<QString, QByteArray> deviceBefore = simulator.state();
    test::SelectWholeText(*gain);
    test::TypeCharacters(*gain, QStringLiteral("5"));
    ASSERT_EQ(test::BoxText(*gain), QStringLiteral("5"));

    QTest::mouseClick(freq, Qt::LeftButton);
    EXPECT_EQ(test::BoxText(*gain), shown);
    EXPECT_FALSE(Frame().HasTypedText());
    EXPECT_FALSE(Session().Match.Changed());
    LetTheLinkCatchUp();
    EXPECT_TRUE(simulator.state() == deviceBefore) << "the device got the text";
}

INSTANTIATE_TEST_SUITE_P(CommandByBox, UserWorkTest, ::testing::ValuesIn(Rows),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
