/*
 * Runs menu commands from the chosen item to their effects on the session, the files and the
 * screen. Dialogs, message boxes, transfers and the screen are replaced by recorders, while
 * parameter files are really read and written in a temporary directory. A test prepares the
 * session, scripts the answers and the dialog's result, runs a command, then reads the prompts,
 * flags and log. Dialogs hand back their outcome through session.Flags, so a handler has to set it
 * before it returns. The fixture and the fake screen write to one log, which therefore shows the
 * order of dialogs, redraws and unloads.
 */
#include "navigation/menu_commands.h"

#include "app/connection_sequence.h"
#include "app/file_dialog_logic.h"
#include "app/parameter_file.h"
#include "link/bulk_fixture.h"
#include "link/logging_transfers.h"
#include "navigation/fake_screen.h"
#include "support/sample_image.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace kdm {
namespace {

using test::FakeScreen;

// Answers each question with the next scripted button, then with OK.
struct ScriptedBox : MessageBox {
    // Used from the front, so the answers stand in the order the questions are expected.
    std::deque<Integer> Answers;
    QStringList Prompts;
    Integer Show(const QString& prompt, MessageStyle, const QString&) override
    {
        Prompts << prompt;
        // With no answer left the box says OK, so a test scripts only up to the last answer that
        // matters.
        if (Answers.empty())
            return MsgOk;
        const Integer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

// Compared character by character, including the carriage return between the two sentences.
const QString SaveChanges = QStringLiteral("Some Paramaters have been changed.\rDo you want to save the changes?");
const QString Overwrite = QStringLiteral("Are you sure you want to overwrite this file?");

class MenuCommandsTest : public ::testing::Test {
protected:
    MenuCommandsTest()
    {
        // EXPECT, because GoogleTest's ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_TRUE(QFile::copy(QStringLiteral(KDM_BIN_DIR "/factory.i4t"), dir.filePath(QStringLiteral("factory.i4t"))));
        windows.ShowFileDialog = [this] {
            log << QStringLiteral("dialog %1").arg(session.Flags.OpenMode);
            // A copy of the states while the dialog is up; by the time Run returns, the menus may
            // be on again.
            menusDuringDialog = screen.MenuState.Enabled;
            session.Flags.OpenResult = dialogResult;
            // An opened file is what the settings match.
            if (dialogResult == OpenResultDone && session.Flags.OpenMode == OpenModeOpen)
                session.Match.MatchFile(dir.filePath(QStringLiteral("opened.q4t")));
        };
        windows.ShowConnectDialog = [this] {
            log << QStringLiteral("connect");
            menusDuringDialog = screen.MenuState.Enabled;
        };
        windows.UnloadScreen = [this](EditorScreen& s) { log << QStringLiteral("unload %1").arg(s.Id()); };
        session.Transfers = &transfers;
    }
    ParameterImage& image() { return session.Store.Image; }
    // Built on first use, so that a test can first put its own handlers into windows. Set them
    // before the first call of Run or commands().
    MenuCommands& commands()
    {
        if (!commands_)
            commands_ = std::make_unique<MenuCommands>(session, preset, dir.path(), windows);
        return *commands_;
    }
    void Run(MenuCommand command) { commands().Run(screen, command); }
    // Only gives the settings a file name; no file is created, so a later check that it exists
    // proves a write.
    void NameFile(const QString& name)
    {
        session.Match.MatchFile(dir.filePath(name));
    }

    // The order of these members matters: session is built from port, box and events, preset from
    // session, transfers and display, and screen takes the address of log. Destruction runs the
    // other way, so commands_ goes before the objects it was built with.
    QTemporaryDir dir;
    test::FakeSerialPort port;
    ScriptedBox box;
    test::RecordingEvents events;
    LinkSession session{port, box, events};
    test::LoggingTransfers transfers;
    test::RecordingDisplay display;
    FactoryPreset preset{session, transfers, display, dir.path()};
    QStringList log;
    FakeScreen screen{ScreenInput, &log};
    MenuWindows windows;
    Integer dialogResult = OpenResultDone;
    std::map<TopMenu, bool> menusDuringDialog;
    std::unique_ptr<MenuCommands> commands_;
};

TEST_F(MenuCommandsTest, OpenClosesTheListHoldsTheMenusRedrawsAndClearsTheChange)
{
    screen.ShellState.Open(OutputList);
    session.Match.Edited();
    session.Flags.OpenResult = OpenResultDone; // left by an earlier dialog
    box.Answers = {MsgNo}; // the change not saved
    Run(MenuCommand::Open);
    EXPECT_EQ(box.Prompts, QStringList{SaveChanges});
    // The number after "dialog" is the open mode and the one after "redraw" is the screen, here
    // ScreenInput. The redraw must come after the dialog has replaced the settings.
    EXPECT_EQ(log, (QStringList{"dialog 0", "redraw 1"}));
    EXPECT_FALSE(screen.ShellState.Visible[OutputList]);
    // Closing a list hands the focus back to the tab it belongs to, tab 4 for the output list.
    EXPECT_EQ(screen.ShellState.Focus, QStringLiteral("tab4"));
    EXPECT_FALSE(menusDuringDialog[TopMenu::File]);
    EXPECT_FALSE(menusDuringDialog[TopMenu::Edit]);
    EXPECT_TRUE(screen.MenuState.AllEnabled());
    EXPECT_FALSE(session.Match.Changed());
    EXPECT_TRUE(transfers.Calls.isEmpty()); // off line nothing is sent
}

TEST_F(MenuCommandsTest, OpenOrOpenSceneCancelledChangesNothing)
{
    // Only Open asks about unsaved changes, so only that round scripts an answer.
    for (const MenuCommand command : {MenuCommand::Open, MenuCommand::OpenScene}) {
        log.clear();
        session.Match.Edited();
        dialogResult = OpenResultNotDone;
        if (command == MenuCommand::Open)
            box.Answers = {MsgNo};
        Run(command);
        // The dialog is the single entry: a cancelled open causes no redraw.
        EXPECT_EQ(log.size(), 1);
        EXPECT_TRUE(session.Match.Changed());
        EXPECT_TRUE(screen.MenuState.AllEnabled());
    }
}

TEST_F(MenuCommandsTest, OnLineOpenSendsEverythingAndOpenSceneTheCurrentSetKeepingTheChange)
{
    image().SystemStatus.OnLineFlag = True;
    session.Match.Edited();
    Run(MenuCommand::OpenScene);
    EXPECT_EQ(transfers.Calls, QStringList{"all:1"});
    // Open Scene keeps the change pending, which is why the Open that follows asks again and needs
    // MsgNo.
    EXPECT_TRUE(session.Match.Changed());
    box.Answers = {MsgNo};
    Run(MenuCommand::Open);
    EXPECT_EQ(transfers.Calls, (QStringList{"all:1", "all:0"}));
    EXPECT_FALSE(session.Match.Changed());
}

TEST_F(MenuCommandsTest, SaveOfANamedFileAsksThenStoresTheWorkingRecordsAndWrites)
{
    NameFile(QStringLiteral("show.q4t"));
    image().InputBlock.Channel[MIC2].Fader = -12.0f;
    session.Match.Edited();
    Run(MenuCommand::Save);
    EXPECT_EQ(box.Prompts, QStringList{Overwrite});
    // Saving first copies the working records into scene memory 0, so the edited fader of -12 has
    // to show up there.
    EXPECT_EQ(image().SceneMemory[0].InputBlock.Channel[MIC2].Fader, -12.0f);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("show.q4t"))));
    EXPECT_FALSE(session.Match.Changed());
    EXPECT_TRUE(log.isEmpty()) << "a named file is saved without the dialog";
}

TEST_F(MenuCommandsTest, SaveCancelledWritesNothingAndKeepsTheChange)
{
    NameFile(QStringLiteral("show.q4t"));
    session.Match.Edited();
    box.Answers = {MsgCancel};
    EXPECT_EQ(commands().SaveFile(), SaveOutcome::NotSaved);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("show.q4t"))));
    EXPECT_TRUE(session.Match.Changed());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(MenuCommandsTest, AWriteThatFailsIsReportedAndKeepsTheChange)
{
    // The temporary directory has no folder called "missing", so the file cannot be created.
    NameFile(QStringLiteral("missing/show.q4t"));
    session.Match.Edited();
    EXPECT_EQ(commands().SaveFile(), SaveOutcome::Failed);
    EXPECT_EQ(box.Prompts.size(), 2); // the question, then the file error
    EXPECT_TRUE(session.Match.Changed());
}

TEST_F(MenuCommandsTest, TheSaveDialogClosedAfterAFailedWriteIsAFailedSaveAndCancelledIsNone)
{
    // The dialog's own result decides the outcome: a failed write counts as Failed, a plain cancel
    // as NotSaved. CloseEditor has to keep the program open in either case.
    dialogResult = OpenResultWriteFailed;
    EXPECT_EQ(commands().SaveFile(), SaveOutcome::Failed);
    dialogResult = OpenResultNotDone;
    EXPECT_EQ(commands().SaveFile(), SaveOutcome::NotSaved);
    EXPECT_EQ(log, (QStringList{"dialog 3", "dialog 3"}));
}

TEST_F(MenuCommandsTest, SaveWithoutANameAndSaveAsUseTheirDialogModes)
{
    Run(MenuCommand::Save);
    Run(MenuCommand::SaveAs);
    // Save without a file name opens the dialog in mode 3, Save As in mode 2.
    EXPECT_EQ(log, (QStringList{"dialog 3", "dialog 2"}));
    EXPECT_TRUE(box.Prompts.isEmpty());
    EXPECT_TRUE(screen.MenuState.Calls.empty()); // the save commands leave the menus alone
}

TEST_F(MenuCommandsTest, NewLoadsTheFactorySetAsAnUnnamedFileWithNothingChanged)
{
    // A second store loaded from the same factory file serves as the yardstick for the reset.
    ImageStore factory;
    EquipmentTables tables;
    // LoadParameterFile gives a result that tests false when the load went well.
    ASSERT_FALSE(LoadParameterFile(factory, {tables, {}}, true, dir.filePath(QStringLiteral("factory.i4t"))));
    NameFile(QStringLiteral("show.q4t"));
    // Set beforehand so that the check below shows New clearing it.
    image().SystemStatus.StartFileFlag = True;
    image().InputBlock.Channel[MIC1].Fader = 7.0f;
    session.Match.Edited();
    screen.ScreenIdValue = ScreenBlock;
    box.Answers = {MsgNo, MsgOk}; // the edit let go, then the reset
    Run(MenuCommand::New);
    EXPECT_EQ(box.Prompts, (QStringList{SaveChanges, "Are you sure you want to reset all parameters?"}));
    // The working records must come from the factory file's scene 0, as well as the scene memory
    // being replaced as a whole.
    EXPECT_EQ(image().InputBlock, factory.Image.SceneMemory[0].InputBlock);
    EXPECT_EQ(image().SceneMemory, factory.Image.SceneMemory);
    EXPECT_TRUE(image().SystemStatus.CurrentFileName.isEmpty());
    EXPECT_FALSE(isTrue(image().SystemStatus.StartFileFlag));
    EXPECT_EQ(session.Flags.OpenResult, NewFileDone);
    EXPECT_FALSE(session.Match.Changed()); // the edit before is gone: nothing to save
    EXPECT_EQ(log, QStringList{"redraw 0"});
    EXPECT_FALSE(isTrue(preset.NewFileBusy));
    EXPECT_FALSE(session.Link.StatusPollRunning()); // off line nothing is polled
}

TEST_F(MenuCommandsTest, NewCancelledOrWithoutAFactoryFileKeepsTheSetAndItsFile)
{
    NameFile(QStringLiteral("show.q4t"));
    image().InputBlock.Channel[MIC1].Fader = 7.0f;
    box.Answers = {MsgCancel};
    Run(MenuCommand::New);
    EXPECT_EQ(session.Flags.OpenResult, OpenResultNotDone);

    // Without its source file New gets past the question, as the empty script answers OK, and then
    // fails on the load.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("factory.i4t"))));
    Run(MenuCommand::New);
    EXPECT_EQ(box.Prompts.size(), 3); // question, question, file error
    EXPECT_EQ(session.Flags.OpenResult, OpenResultNotDone);
    // The failed load must leave the old settings and their file name whole, with nothing half
    // replaced.
    EXPECT_EQ(image().InputBlock.Channel[MIC1].Fader, 7.0f);
    EXPECT_FALSE(image().SystemStatus.CurrentFileName.isEmpty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(MenuCommandsTest, FactoryPresetRedrawsEvenWhenCancelledWithTheMenusHeld)
{
    box.Answers = {MsgCancel};
    image().InputBlock.Channel[MIC1].Fader = 7.0f;
    Run(MenuCommand::FactoryPreset);
    EXPECT_EQ(box.Prompts, QStringList{"Are you sure you want to set to factory preset?"});
    EXPECT_EQ(image().InputBlock.Channel[MIC1].Fader, 7.0f);
    EXPECT_EQ(log, QStringList{"redraw 1"});
    // Five calls switch the menus off and five switch them on, because ScreenInput has Edit as
    // well as the other four. The first call being false shows that the hold comes first.
    ASSERT_EQ(screen.MenuState.Calls.size(), 10u);
    EXPECT_FALSE(screen.MenuState.Calls.front().second);
    EXPECT_TRUE(screen.MenuState.AllEnabled());
}

TEST_F(MenuCommandsTest, ExitWithNothingChangedEndsAtOnce)
{
    // A spy counts only signals sent after it was made, so it has to exist before the command
    // runs.
    QSignalSpy ended(&session.Link, &LinkController::programEnd);
    Run(MenuCommand::Exit);
    EXPECT_TRUE(box.Prompts.isEmpty());
    EXPECT_EQ(log, QStringList{"unload 1"});
    EXPECT_EQ(ended.count(), 1);
}

// Answers holds the reply to the save question, then the one to the overwrite question. Ends tells
// whether the program closes, Written whether the file is on disk afterwards.
struct ExitCase {
    std::deque<Integer> Answers;
    const char* File;
    bool Ends;
    bool Written;
};

// The parameter interface is mixed in because MenuCommandsTest already derives from Test;
// TestWithParam would bring in a second Test base.
class ExitTest : public MenuCommandsTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, AChangedSetAsksToSave)
{
    const ExitCase& c = GetParam();
    NameFile(QString::fromLatin1(c.File));
    session.Match.Edited();
    box.Answers = c.Answers;
    QSignalSpy ended(&session.Link, &LinkController::programEnd);
    EXPECT_EQ(commands().CloseEditor(&screen), c.Ends);
    EXPECT_EQ(box.Prompts.front(), SaveChanges);
    EXPECT_EQ(ended.count(), c.Ends ? 1 : 0);
    EXPECT_EQ(QFile::exists(dir.filePath(QString::fromLatin1(c.File))), c.Written);
}

// With MsgYes and MsgOk the save is wanted and the overwrite agreed, so the file is written and
// the program ends. With MsgNo it ends with nothing written.
INSTANTIATE_TEST_SUITE_P(Answers, ExitTest,
                         ::testing::Values(ExitCase{{MsgCancel}, "show.q4t", false, false},
                                           ExitCase{{MsgNo}, "show.q4t", true, false},
                                           ExitCase{{MsgYes, MsgOk}, "show.q4t", true, true},
                                           // the user's Cancel of the overwrite question keeps the program
                                           ExitCase{{MsgYes, MsgCancel}, "show.q4t", false, false},
                                           // a write that failed keeps the program and its changes
                                           ExitCase{{MsgYes, MsgOk}, "missing/show.q4t", false, false}));

TEST_F(MenuCommandsTest, ExitEntersTheTypedTextBeforeAsking)
{
    // Starts at 1 so that the check for 0 also fails if the text is never entered.
    std::size_t asked = 1;
    screen.Typed = true;
    screen.EnterTyped = [&] {
        // The number of prompts at the moment the text is entered: 0 means no question has been
        // shown yet. Entering the text is what makes the change, so asking earlier would miss it.
        asked = box.Prompts.size();
        session.Match.Edited(); // the typed name differed from the stored one
    };
    box.Answers = {MsgCancel};
    EXPECT_FALSE(commands().CloseEditor(&screen));
    EXPECT_EQ(screen.TypedTextEntered, 1);
    EXPECT_EQ(asked, 0U) << "asked before the text was entered";
    EXPECT_EQ(box.Prompts, QStringList{SaveChanges});
}

TEST_F(MenuCommandsTest, SaveOnBlockWaitsForTheLinkUntilTheCommandIsGivenUpOrTheLinkIsDown)
{
    screen.ScreenIdValue = ScreenBlock;
    LinkState& link = session.Link.State();
    // An exchange that was opened and then settled as given up is no longer awaited, so the save
    // goes on to its dialog.
    link.Reply().Active = True;
    link.InFlight.Open();
    link.InFlight.Settle(ExchangeOutcome::GivenUp);
    Run(MenuCommand::Save);
    EXPECT_EQ(log, (QStringList{"dialog 3"}));

    // Off line an awaited reply never comes: the save does not hang on it.
    link.InFlight.Open();
    Run(MenuCommand::Save);
    EXPECT_EQ(log, (QStringList{"dialog 3", "dialog 3"}));
}

TEST_F(MenuCommandsTest, ConnectHoldsTheMenusAroundTheDialogAndRedrawsByOutcome)
{
    screen.ShellState.Open(InputList);
    // Starts as a cancel, so the redraw below shows that the result is read after the dialog has
    // set it.
    session.Flags.ConnectResult = CancelButton;
    // Replaces the fixture's handler before the first Run and adds the result of a finished
    // download.
    windows.ShowConnectDialog = [this] {
        log << QStringLiteral("connect");
        menusDuringDialog = screen.MenuState.Enabled;
        session.Flags.ConnectResult = DownloadButton;
    };
    Run(MenuCommand::OnLine);
    EXPECT_FALSE(screen.ShellState.Visible[InputList]);
    EXPECT_FALSE(menusDuringDialog[TopMenu::Communication]);
    EXPECT_TRUE(screen.MenuState.AllEnabled());
    EXPECT_EQ(log, (QStringList{"connect", "redraw 1"}));
    EXPECT_TRUE(screen.Marks.empty()); // still off line: the marks stay
}

TEST_F(MenuCommandsTest, ConnectOnRemoteWhileOnLineOnlyClosesTheList)
{
    screen.ScreenIdValue = ScreenRemote;
    image().SystemStatus.OnLineFlag = True;
    screen.ShellState.Open(OutputList);
    Run(MenuCommand::OnLine);
    EXPECT_FALSE(screen.ShellState.Visible[OutputList]);
    // No menu call and no log entry: neither the hold nor the connect dialog is reached.
    EXPECT_TRUE(screen.MenuState.Calls.empty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(MenuCommandsTest, DisconnectOffLineOnlyArmsTheQuestion)
{
    Run(MenuCommand::OffLine);
    // Off line there is nothing to disconnect, so the command only sets this flag and shows no
    // question.
    EXPECT_TRUE(isTrue(session.Flags.ConfirmOffLine));
    EXPECT_TRUE(box.Prompts.isEmpty());
    EXPECT_TRUE(screen.Marks.empty());
}

TEST_F(MenuCommandsTest, ARunTimeErrorIsReportedAndTheMenusComeBack)
{
    // The throw comes while the menus are held, so they come back only if the command also
    // restores them on the error path.
    windows.ShowCopyDialog = [] { throw std::runtime_error("Copy failed"); };
    Run(MenuCommand::Copy);
    ASSERT_EQ(box.Prompts.size(), 1);
    // The exception's text closes the message, after a carriage return.
    EXPECT_TRUE(box.Prompts[0].endsWith(QStringLiteral("\rCopy failed")));
    EXPECT_TRUE(screen.MenuState.AllEnabled());
}

TEST_F(MenuCommandsTest, AboutAndPasswordSettingCloseTheListAndShowTheirWindows)
{
    windows.ShowAbout = [this] { log << QStringLiteral("about"); };
    windows.ShowPasswordSetting = [this] { log << QStringLiteral("password"); };
    screen.ShellState.Open(InputList);
    Run(MenuCommand::About);
    EXPECT_EQ(screen.ShellState.Focus, QStringLiteral("tab1"));
    Run(MenuCommand::PasswordSetting);
    EXPECT_EQ(log, (QStringList{"about", "password"}));
    // These two commands show their windows without holding the menus.
    EXPECT_TRUE(screen.MenuState.Calls.empty());
}

} // namespace
} // namespace kdm
