#include "navigation/menu_commands.h"

#include "app/file_dialog_logic.h"
#include "app/messages.h"
#include "app/parameter_file.h"
#include "app/startup.h"
#include "link/status_poll_pause.h"
#include "model/scene_sections.h"
#include "navigation/screen_navigator.h"
#include "platform/greyed_during_wait.h"

#include <QDir>

#include <exception>

namespace kdm {

namespace {

constexpr int LastStoredSection = 11;

// A command's menus stay disabled while it waits, and are enabled again when
// it ends, also when it stops on an error.
class MenusHeld {
public:
    explicit MenusHeld(EditorScreen& screen)
        : greyed_([&screen](bool greyed) {
              EnableMenus(screen.Menus(), screen.Id(), greyed ? MenusDisabled : MenusEnabled);
          })
    {
    }

    void Release() { greyed_.Release(); }

private:
    GreyedDuringWait greyed_;
};

// The dialog holds the device's status back from the moment it loads on
// line; once the command ends the set has been sent, or nothing will send it.
class LoadSent {
public:
    explicit LoadSent(ReplyState& replies) : replies_(replies) {}
    ~LoadSent() { replies_.EditorSetUnsent = False; }
    LoadSent(const LoadSent&) = delete;
    LoadSent& operator=(const LoadSent&) = delete;

private:
    ReplyState& replies_;
};

} // namespace

MenuCommands::MenuCommands(LinkSession& session, FactoryPreset& preset, QString programDir, MenuWindows windows)
    : session_(session), preset_(preset), programDir_(std::move(programDir)), windows_(std::move(windows))
{
    session_.Work.AskToSave = [this](TypedTextHolder* holder) { return ChangesMayGo(holder); };
}

MenuCommands::~MenuCommands()
{
    session_.Work.AskToSave = nullptr;
}

void MenuCommands::Run(EditorScreen& screen, MenuCommand command)
{
    try {
        Dispatch(screen, command);
    } catch (const std::exception& error) {
        ShowRunTimeError(session_.Box, error);
    }
}

void MenuCommands::Dispatch(EditorScreen& screen, MenuCommand command)
{
    if (command == MenuCommand::Exit) {
        CloseEditor(&screen, UserCommand::Exit);
        return;
    }
    CommandOnWork work(command, &screen);
    if (!session_.Work.Start(work))
        return;
    switch (command) {
    case MenuCommand::New: New(screen, work); break;
    case MenuCommand::Open: Open(screen, work); break;
    case MenuCommand::OpenScene: OpenScene(screen, work); break;
    case MenuCommand::Save: Save(screen); break;
    case MenuCommand::SaveAs: SaveAs(screen); break;
    case MenuCommand::Copy: Copy(screen); break;
    case MenuCommand::OffLine: Disconnect(screen); break;
    case MenuCommand::OnLine: Connect(screen); break;
    case MenuCommand::PasswordSetting: PasswordSetting(screen); break;
    case MenuCommand::FactoryPreset: FactoryPresetCommand(screen, work); break;
    case MenuCommand::About: About(screen); break;
    default: break; // Exit ends above; the other commands are no menu's
    }
}

void MenuCommands::Show(const std::function<void()>& window)
{
    if (window)
        window();
}

void MenuCommands::About(EditorScreen& screen)
{
    CloseScreenList(screen.Shell());
    Show(windows_.ShowAbout);
}

void MenuCommands::PasswordSetting(EditorScreen& screen)
{
    CloseScreenList(screen.Shell());
    Show(windows_.ShowPasswordSetting);
}

void MenuCommands::Copy(EditorScreen& screen)
{
    CloseScreenList(screen.Shell());
    MenusHeld menus(screen);
    Show(windows_.ShowCopyDialog);
}

void MenuCommands::ShowFileDialog(Integer mode)
{
    session_.Flags.OpenMode = mode;
    // A dialog closed without either button must not act on an earlier outcome.
    session_.Flags.OpenResult = OpenResultNotDone;
    Show(windows_.ShowFileDialog);
}

void MenuCommands::Open(EditorScreen& screen, CommandOnWork& work)
{
    CloseScreenList(screen.Shell());
    MenusHeld menus(screen);
    const LoadSent sent(session_.Replies);
    ShowFileDialog(OpenModeOpen);
    if (session_.Flags.OpenResult != OpenResultDone)
        return;
    work.Replaced();
    SendOpenedParameters(session_); // everything, on line
    screen.FormatDisplay();
}

void MenuCommands::OpenScene(EditorScreen& screen, CommandOnWork& work)
{
    CloseScreenList(screen.Shell());
    MenusHeld menus(screen);
    const LoadSent sent(session_.Replies);
    ShowFileDialog(OpenModeOpenScene);
    if (session_.Flags.OpenResult != OpenResultDone)
        return;
    work.Replaced();
    SendOpenedParameters(session_); // the current set only, on line
    screen.FormatDisplay();
}

void MenuCommands::Save(EditorScreen& screen)
{
    CloseScreenList(screen.Shell());
    SaveFile();
}

SaveOutcome MenuCommands::SaveFile()
{
    ParameterImage& image = session_.Store.Image;
    SaveOutcome outcome = SaveOutcome::NotSaved;
    SettingsMatch& match = session_.Match;
    if (match.HasFile()) {
        if (ShowMessage(session_.Box, Message::OverwriteQuestion, QString(), session_.OnLine()) == MsgOk) {
            for (int section = 1; section <= LastStoredSection; ++section)
                StoreSceneSection(image, section, 0);
            const QString path = match.FilePath();
            if (const auto error = SaveParameterFile(image, path)) {
                session_.Box.Show(error->text(), MessageStyle{MessageButtons::Ok, MessageIcon::None}, QString());
                match.SaveFailed(path);
                outcome = SaveOutcome::Failed;
            } else {
                match.MatchFile(path);
                outcome = SaveOutcome::Saved;
            }
        }
    } else {
        ShowFileDialog(OpenModeSave);
        if (session_.Flags.OpenResult == OpenResultDone)
            outcome = SaveOutcome::Saved;
        else if (session_.Flags.OpenResult == OpenResultWriteFailed)
            outcome = SaveOutcome::Failed;
    }
    return outcome;
}

void MenuCommands::SaveAs(EditorScreen& screen)
{
    CloseScreenList(screen.Shell());
    ShowFileDialog(OpenModeSaveAs);
}

void MenuCommands::NewFile()
{
    if (ShowMessage(session_.Box, Message::ResetQuestion, QString(), session_.OnLine()) != MsgOk) {
        session_.Flags.OpenResult = OpenResultNotDone;
        return;
    }
    LinkController& link = session_.Link;
    preset_.NewFileBusy = True;
    const StatusPollPause pause{link};
    struct Resume {
        MenuCommands& commands;
        ~Resume() { commands.preset_.NewFileBusy = False; }
    } resume{*this};

    ImageStore& store = session_.Store;
    // The new set is made beside the settings shown, which stay in the image
    // until it replaces them: on line only once the device is back from its
    // reset, so that whatever redraws the screen or tells of the device
    // meanwhile shows the settings that are still the editor's.
    ImageStore made;
    made.Image = store.Image;
    made.FileScratch = store.FileScratch;
    const NameText& version = session_.Replies.DeviceVersion;
    const CodeTables codes{session_.Tables,
                           QByteArray(reinterpret_cast<const char*>(version.data()), static_cast<qsizetype>(version.size()))};
    const QString path = QDir(programDir_).filePath(QString::fromLatin1(FactoryFileName));
    if (const auto error = LoadParameterFile(made, codes, true, path)) {
        // Without the factory file there is no new set: the current one and its file stay.
        session_.Box.Show(error->text(), MessageStyle{MessageButtons::Ok, MessageIcon::None}, QString());
        session_.Flags.OpenResult = OpenResultNotDone;
        return;
    }
    RecallCurrentScene(made.Image);
    if (session_.OnLine()) {
        // Only a read-back makes a new set of the device's; it also tells
        // what the settings match.
        if (preset_.LoadFactoryPreset(store.Image.SystemStatus.CurrentScreen, &made.Image) != PresetOutcome::Replaced) {
            session_.Flags.OpenResult = OpenResultNotDone;
            return;
        }
    } else {
        store.Image = std::move(made.Image);
        store.FileScratch = made.FileScratch;
        session_.Match.MatchFreshStart();
    }
    store.Image.SystemStatus.StartFileFlag = False;
    session_.Flags.OpenResult = NewFileDone;
}

void MenuCommands::New(EditorScreen& screen, CommandOnWork& work)
{
    screen.HideMatrixList();
    NewFile();
    if (session_.Flags.OpenResult != NewFileDone)
        return;
    work.Replaced();
    screen.RedrawAfterNew();
}

void MenuCommands::FactoryPresetCommand(EditorScreen& screen, CommandOnWork& work)
{
    {
        MenusHeld menus(screen);
        screen.HideMatrixList();
        if (preset_.LoadFactoryPreset(screen.Id()) == PresetOutcome::Replaced)
            work.Replaced();
        screen.FormatDisplay(); // also after the question was cancelled
        if (windows_.SetDefaultPointer)
            windows_.SetDefaultPointer();
    }
    screen.FocusAfterFactoryPreset();
}

void MenuCommands::Connect(EditorScreen& screen)
{
    CloseScreenList(screen.Shell());
    if (screen.Id() == ScreenRemote && session_.OnLine())
        return;
    MenusHeld menus(screen);
    session_.OnLineControl.GoOnLine(&screen, [this] { Show(windows_.ShowConnectDialog); });
    // GROUP FADER enables its menus before it redraws.
    if (screen.Id() == ScreenGroupFader)
        menus.Release();
    // A connection that ended before it sent or read anything changed nothing,
    // as Cancel does; an Upload cut off half way redrew the screen while the
    // image held what it was sending.
    if (session_.Flags.ConnectEndedEarly)
        screen.RedrawAfterConnect(CancelButton);
    else if (session_.Flags.ConnectResult == UploadButton && !session_.OnLine())
        screen.RedrawAfterNew();
    else
        screen.RedrawAfterConnect(session_.Flags.ConnectResult);
}

void MenuCommands::Disconnect(EditorScreen& screen)
{
    session_.Flags.ConfirmOffLine = True;
    screen.HideMatrixList();
    session_.OnLineControl.GoOffLine(&screen);
}

bool MenuCommands::ChangesMayGo(TypedTextHolder* holder)
{
    const bool typed = holder && holder->HasTypedText();
    if (!session_.Match.Changed() && !typed)
        return true;
    const Integer answer = ShowMessage(session_.Box, Message::SaveChangesQuestion, QString(), session_.OnLine());
    if (answer == MsgNo)
        return true;
    if (answer != MsgYes)
        return false;
    // What is saved is what the screen shows: Yes is a Save.
    const CommandOnWork save(UserCommand::Save, holder);
    return session_.Work.Start(save) && SaveFile() == SaveOutcome::Saved;
}

bool MenuCommands::CloseEditor(EditorScreen* screen, UserCommand command)
{
    const CommandOnWork work(command, screen);
    if (!session_.Work.Start(work))
        return false;
    if (screen && windows_.UnloadScreen)
        windows_.UnloadScreen(*screen);
    // Unloading the link window closes the port and ends the program.
    session_.Link.EndLink();
    return true;
}

} // namespace kdm
