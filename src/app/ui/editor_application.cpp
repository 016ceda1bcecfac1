/*
 * Brings the editor up and takes it down again. Start runs the password prompt, the
 * single-instance lock, the start-up steps, the main window, the transfers and the link in that
 * order, later steps using what earlier ones built. The session is handed this object at
 * construction, and the methods at the end show messages, redraw the active screen and pass on
 * progress. Closing goes through CloseEditor, which offers to save before it ends the link; the
 * link's programEnd signal then quits the application.
 */
#include "app/ui/editor_application.h"

#include "app/file_dialog_logic.h"
#include "app/messages.h"
#include "app/startup.h"
#include "app/ui/frm_open.h"
#include "app/ui/password_dialogs.h"
#include "navigation/scene_sections.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>

namespace kdm {

namespace {
constexpr Integer SaveQuestion = 4;
}

EditorApplication::EditorApplication(QString programDir, QString lockFolder)
    : programDir_(std::move(programDir)), lockFolder_(std::move(lockFolder)), session_(port_, box_, *this)
{
}

QString EditorApplication::DefaultLockFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Where the system names no runtime folder, the lock file goes to the temporary folder.
    return runtime.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::TempLocation) : runtime;
}

EditorApplication::~EditorApplication() = default;

bool EditorApplication::PassStartupPassword()
{
    const auto setting = ReadProtectFile(QDir(programDir_).filePath(QString::fromLatin1(ProtectFileName)));
    // A file that cannot be read keeps the program locked rather than open.
    if (setting && !setting->ProtectEnabled)
        return true;
    // Also reached with an empty setting, when the file could not be read. Only an accepted prompt
    // lets Start go on.
    FrmProtectStyleA prompt(setting, box_);
    return prompt.exec() == QDialog::Accepted;
}

bool EditorApplication::HoldSingleInstance()
{
    // Kept in a member because a QLockFile gives up its lock when it is destroyed; as a local it
    // would let a second copy start at once.
    instanceLock_ = std::make_unique<QLockFile>(QDir(lockFolder_).filePath(QStringLiteral("kdm-q410t-manager.lock")));
    // A running copy's lock never goes stale; one left by a copy that died is taken over.
    instanceLock_->setStaleLockTime(0);
    // A wait of 0 makes a second copy give up immediately instead of waiting for the first to end.
    return instanceLock_->tryLock(0);
}

bool EditorApplication::Start(const QStringList& arguments)
{
    // The order matters: the lock is tried only after the password has passed, so a copy waiting
    // at its prompt does not keep another from starting.
    if (!PassStartupPassword() || !HoldSingleInstance())
        return false;

    const Integer language = GetLanguageCode();
    const StartupOutcome outcome = PrepareStartup(session_, programDir_, arguments, FindDevicePort(), language);
    const AppFontChoice font = AppFontFor(language);
    appFont_ = QFont(font.Family, font.PointSize);
    // Set before the error box and the main window are made, so that both appear in the font of
    // the language.
    QApplication::setFont(appFont_);
    if (outcome.StartupFileError)
        box_.Show(outcome.StartupFileError->text(), {MessageButtons::Ok, MessageIcon::None}, MessageTitle.toString());

    main_ = std::make_unique<frmMain>();
    main_->CloseRequested = [this] { CloseEditor(); };
    // Assigned to the existing object because session_ was given box_ at construction. Boxes shown
    // before this line have no main window to stand over.
    box_ = QtMessageBox(main_.get());
    main_->show();

    display_ = std::make_unique<DialogTransferDisplay>(
        main_.get(), [this](bool enable) { main_->SetMainCloseEnabled(enable); },
        [this](bool enable) {
            // The active screen is looked up at each call, as it can change between calls and
            // there may be none.
            if (QWidget* screen = main_->ActiveScreen())
                screen->setEnabled(enable);
        });
    transfers_ = std::make_unique<BulkSync>(session_, port_, *display_);
    // The session gets a plain pointer; transfers_ keeps the ownership and must live as long as
    // the session may start a transfer.
    session_.Transfers = transfers_.get();

    // Both connections are made before InitLink, so that no signal raised from there on goes
    // unheard.
    QObject::connect(&session_.Link, &LinkController::programEnd, qApp, &QCoreApplication::quit);
    QObject::connect(&sleep_, &SleepNotifier::systemSuspending, &session_.Link, &LinkController::OnSystemEvent);

    session_.Link.InitLink();
    if (session_.Flags.DebugMode) {
        debug_ = std::make_unique<frmDebug>(session_.Log, session_.Flags.Port.CommPortNumber, session_.Link.PortPath());
        debug_->show();
    }
    // The link window's first activation connects, once the main window is up.
    QTimer::singleShot(0, main_.get(), [this] { StartLink(session_, Hooks()); });
    return true;
}

ConnectionHooks EditorApplication::Hooks()
{
    ConnectionHooks hooks;
    hooks.ShowLinkWindow = [this](bool show) {
        if (debug_)
            debug_->setVisible(show);
    };
    // The editor screens come with their own windows; until one is shown the
    // main window stays empty, and start-up is over once it would have loaded.
    hooks.ShowBlockScreen = [this] { session_.Replies.StartupPending = False; };
    // Override cursors stack in Qt. One is pushed only when none is set, so repeated busy calls
    // add nothing, and the end of the wait pops every one that is left.
    hooks.SetBusyPointer = [](bool busy) {
        if (busy && !QGuiApplication::overrideCursor())
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else if (!busy)
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
    };
    return hooks;
}

void EditorApplication::CloseEditor()
{
    if (session_.Marking.ParamChanged) {
        const Integer answer = kdm::ShowMessage(box_, SaveQuestion, QString(), session_.OnLine());
        // Cancel, or an answer of 0, keeps the editor open. Yes goes on only when SaveFile
        // succeeds; any other answer ends the program without saving.
        if (answer == MsgCancel || answer == 0)
            return;
        if (answer == MsgYes && !SaveFile())
            return; // not saved: keep everything open

    }
    // Unloading the link window closes the port and ends the program.
    session_.Link.EndLink();
}

bool EditorApplication::SaveFile()
{
    const QString path = QFile::decodeName(session_.Store.Image.SystemStatus.CurrentFileName);
    if (path.isEmpty()) {
        // An image without a file name is saved through the dialog. The mode is set before the
        // dialog is built, and success is read from OpenResult, not from what exec returns.
        session_.Flags.OpenMode = OpenModeSave;
        frmOpen dialog(session_, main_.get());
        dialog.exec();
        return session_.Flags.OpenResult == OpenResultDone;
    }
    // The working records are what the file's current scene holds.
    for (int section = 1; section <= 11; ++section)
        StoreSceneSection(session_.Store.Image, section, 0);
    if (const auto error = SaveParameterFile(session_.Store.Image, path)) {
        box_.Show(error->text(), {MessageButtons::Ok, MessageIcon::None}, MessageTitle.toString());
        return false;
    }
    // Reached only once the file is written; after an error the mark stays, and the next close
    // asks again.
    session_.Marking.ParamChanged = False;
    return true;
}

void EditorApplication::ShowMessage(Integer index)
{
    // The kdm:: is needed: the member of the same name hides the free function and takes one
    // argument only.
    kdm::ShowMessage(box_, index, QString(), session_.OnLine());
}

void EditorApplication::ShowPortError(const QString& text)
{
    box_.Show(text, {MessageButtons::Ok, MessageIcon::Exclamation}, MessageTitle.toString());
}

void EditorApplication::MarkActiveEditorOffLine()
{
    // The session exists before the main window does, so main_ is tested first. The cast gives
    // null when there is no screen or the screen is no EditorWindow, and nothing is marked.
    if (auto* editor = dynamic_cast<EditorWindow*>(main_ ? main_->ActiveScreen() : nullptr))
        editor->SetOnLineMarks(false);
}

void EditorApplication::RedrawActiveEditor()
{
    if (auto* editor = dynamic_cast<EditorWindow*>(main_ ? main_->ActiveScreen() : nullptr))
        editor->FormatDisplay();
}

void EditorApplication::SetProgress(Single percent)
{
    // The fraction is cut off, so 99.9 shows as 99 and the bar is full only at 100.
    display_->SetProgressValue(static_cast<int>(percent));
}

} // namespace kdm
