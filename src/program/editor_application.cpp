/*
 * Builds the program in a fixed order and joins its parts by callbacks. Start passes the password
 * and the single-instance lock, prepares the session, shows the main window, makes the transfer,
 * command and navigation objects over it, and leaves the connection to the event loop. Many
 * members are pointers that stay null until Start reaches them, so the callbacks look them up when
 * they run. Events from the link come back through the LinkEvents methods, which act on whichever
 * screen is shown at that moment.
 */
#include "program/editor_application.h"

#include "app/file_dialog_logic.h"
#include "app/messages.h"
#include "app/single_instance.h"
#include "app/startup.h"
#include "app/ui/frm_on_line.h"
#include "app/ui/frm_open.h"
#include "app/ui/password_dialogs.h"
#include "eq/ui/frm_input_eq.h"
#include "eq/ui/frm_output_eq.h"
#include "navigation/status_refresh.h"
#include "platform/code_page.h"
#include "platform/port_discovery.h"
#include "platform/ui/when_exposed.h"
#include "scenes/ui/frm_scene.h"
#include "scenes/ui/frm_remote.h"
#include "screens/ui/frm_block.h"
#include "screens/ui/frm_copy.h"
#include "screens/ui/frm_group.h"
#include "screens/ui/frm_input.h"
#include "screens/ui/frm_output.h"
#include "screens/ui/frm_routing.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

#include <cstdlib>

namespace kdm {

namespace {

// How long start-up waits for a window manager to frame and place the main
// window before it connects all the same.
constexpr int MainWindowPatienceMs = 3000;

} // namespace

// Members are built in the order the class declares them, not the order written here: beeper_ must
// be bound before heldInput_ takes it, and port_ and box_ must exist before session_. A beeper
// passed in is not owned and must outlive this object.
EditorApplication::EditorApplication(QString programDir, QString lockFolder, Beeper* beeper)
    : beeper_(beeper ? *beeper : systemBeeper_), heldInput_(beeper_), programDir_(std::move(programDir)),
      lockFolder_(std::move(lockFolder)), session_(port_, box_, *this)
{
}

QString EditorApplication::DefaultLockFolder()
{
    // Where Qt names no runtime folder, the temporary folder holds the lock.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::TempLocation) : runtime;
}

// main_ is null when Start ended at the password or the lock; there are no screens to delete then.
EditorApplication::~EditorApplication()
{
    // The screens' handlers reach the navigation, which goes before the main
    // window: the screen shown goes first, and so does one left whose deferred
    // deletion no event loop has reached yet.
    if (main_)
        qDeleteAll(main_->findChildren<ScreenFrame*>());
}

// Passes without a prompt only when the file was read and its protection is off. In the other
// cases the result is whether the prompt was accepted.
bool EditorApplication::PassStartupPassword()
{
    const QString path = QDir(programDir_).filePath(QString::fromLatin1(ProtectFileName));
    const auto setting = ReadProtectFile(path, CodePageForLanguage(GetLanguageCode()));
    // A file that cannot be read keeps the program locked rather than open;
    // the user learns why before every entry is refused.
    if (!setting)
        ShowUnreadableProtectFile(box_, path);
    else if (!setting->ProtectEnabled)
        return true;
    FrmProtectStyleA prompt(setting, box_);
    return prompt.exec() == QDialog::Accepted;
}

// The lock is kept in a member because a QLockFile releases its lock when destroyed: it has to
// last as long as the program does.
bool EditorApplication::HoldSingleInstance()
{
    const QString path = QDir(lockFolder_).filePath(QStringLiteral("kdm-q410t-manager.lock"));
    instanceLock_ = std::make_unique<QLockFile>(path);
    // A running copy's lock never goes stale; one left by a copy that died is taken over.
    instanceLock_->setStaleLockTime(0);
    // A timeout of 0 tries once and does not wait for the other copy to end.
    if (instanceLock_->tryLock(0))
        return true;
    ShowInstanceLockRefused(box_, instanceLock_->error(), path);
    // Any refusal ends in failure, also a lock file that could not be created. A cancelled
    // password leaves the status at 0.
    endStatus_ = EXIT_FAILURE;
    return false;
}

// Both checks come before anything is built: after they return false there is no main window, and
// the accessors that dereference it, the commands or the navigator must not be called.
bool EditorApplication::Start(const QStringList& arguments)
{
    // Installed ahead of the password prompt, so that the filter covers that dialog too.
    qApp->installEventFilter(&shortcutKeys_);
    if (!PassStartupPassword() || !HoldSingleInstance())
        return false;

    const Integer language = GetLanguageCode();
    const StartupOutcome outcome = PrepareStartup(session_, programDir_, arguments, FindDevicePort(), language);
    const AppFontChoice font = AppFontFor(language);
    appFont_ = QFont(font.Family, font.PointSize);
    // Set before the main window is made, so that its widgets are built with this font.
    QApplication::setFont(appFont_);
    if (outcome.StartupFileError)
        box_.Show(outcome.StartupFileError->text(), {MessageButtons::Ok, MessageIcon::None}, MessageTitle.toString());
    // Kept for Hooks, which offers the late load only while this is set.
    startupFileSkipped_ = !outcome.Request.LoadStartupFile;

    main_ = std::make_unique<frmMain>();
    // commands_ is still null here; the callback reads it when the window asks to close.
    main_->CloseRequested = [this] { commands_->CloseEditor(ActiveEditor()); };
    // Messages shown through box_ had no parent until now; from here on they belong to the main
    // window.
    box_ = QtMessageBox(main_.get());
    main_->show();

    // The display turns the main window's close and the shown screen on or off through these two
    // callbacks; with no screen shown, the second does nothing.
    display_ = std::make_unique<DialogTransferDisplay>(
        main_.get(), [this](bool enable) { main_->SetMainCloseEnabled(enable); },
        [this](bool enable) {
            if (QWidget* screen = main_->ActiveScreen())
                screen->setEnabled(enable);
        });
    // Each object takes references to ones made before it, so this order has to stay: the preset
    // needs the transfers, the commands need the preset, the navigator needs the host. The session
    // gets a bare pointer; transfers_ remains the owner.
    transfers_ = std::make_unique<BulkSync>(session_.Parts(), *display_);
    session_.Transfers = transfers_.get();
    preset_ = std::make_unique<FactoryPreset>(session_, *transfers_, *display_, programDir_);
    commands_ = std::make_unique<MenuCommands>(session_, *preset_, programDir_, Windows());
    host_ = std::make_unique<MainWindowHost>(*main_);
    navigator_ = std::make_unique<ScreenNavigator>(session_.Store.Image.SystemStatus, *host_, session_.Work);
    RegisterScreens();
    // ActiveEditor is asked at each call, so a reply goes to the screen shown then, not to the one
    // shown when this was set.
    session_.Protocol.RefreshFromStatus = [this](int kind) { RefreshFromStatus(session_, ActiveEditor(), kind); };
    session_.Protocol.RedrawAfterReadBack = [this] { RedrawAfterReadBack(session_, ActiveEditor()); };
    // The link and the file dialog reach the screen shown by its id; AUTOMIX stands over ROUTING.
    session_.OnLineControl.EditorFor = [this](Integer screen) -> EditorWindow* {
        // With ROUTING shown, a request for ScreenAutomix is turned into ScreenRouting and finds
        // it; a request for ScreenBlock gets null.
        EditorScreen* shown = ActiveEditor();
        const Integer id = screen == ScreenAutomix ? Integer{ScreenRouting} : screen;
        return shown && shown->Id() == id ? shown : nullptr;
    };

    // Before quitting, which closes the main window once more.
    QObject::connect(&session_.Link, &LinkController::programEnd, main_.get(), [this] { main_->ProgramEnding(); });
    // Qt calls slots in the order they were connected, so this has to stay after the connection to
    // ProgramEnding.
    QObject::connect(&session_.Link, &LinkController::programEnd, qApp, &QCoreApplication::quit);
    QObject::connect(&sleep_, &SleepNotifier::systemSuspending, &session_.Link, &LinkController::OnSystemEvent);

    // A signal sent before its connection is made is lost, so the link is set up only after the
    // connections above.
    session_.Link.InitLink();
    if (session_.Flags.DebugMode) {
        debug_ = std::make_unique<frmDebug>(session_.Log, session_.Link.PortPath());
        debug_->show();
    }
    // The link window's first activation connects, once the main window is up:
    // framed and placed by the window manager, so that start-up's messages
    // stand centred over it.
    WhenExposed(*main_, MainWindowPatienceMs, [this] { StartLink(session_, Hooks()); });
    // The connection has not been tried yet: WhenExposed runs its action from the event loop.
    return true;
}

// Made anew for start-up and for each connect dialog, so that each set reflects whether the
// start-up file is still to be loaded.
ConnectionHooks EditorApplication::Hooks()
{
    ConnectionHooks hooks;
    hooks.ShowLinkWindow = [this](bool show) {
        // The debug window exists only in debug mode; otherwise there is nothing to show or hide.
        if (debug_)
            debug_->setVisible(show);
    };
    hooks.ShowBlockScreen = [this] {
        navigator_->ShowScreen(ScreenBlock);
        // From the first screen on, the title names what the settings match.
        session_.Match.ShowCaptionWith([this](const QString& caption) {
            if (main_)
                main_->setWindowTitle(caption);
        });
    };
    if (startupFileSkipped_)
        hooks.LoadSkippedStartupFile = [this] {
            // Cleared before the load, so hooks made later do not offer it again even if the load
            // fails.
            startupFileSkipped_ = false;
            if (const auto error = LoadSkippedStartupFile(session_, programDir_))
                box_.Show(error->text(), {MessageButtons::Ok, MessageIcon::None}, MessageTitle.toString());
        };
    hooks.TypedText = [this]() -> TypedTextHolder* { return ActiveEditor(); };
    hooks.SetBusyPointer = [](bool busy) {
        // Qt stacks override cursors. One is pushed only when none stands, and clearing pops them
        // all, so calls with true and false need not balance.
        if (busy && !QGuiApplication::overrideCursor())
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else if (!busy)
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
    };
    return hooks;
}

// Each dialog is built when its menu command asks for it and lives until exec returns, so nothing
// of it is kept between two openings.
MenuWindows EditorApplication::Windows()
{
    MenuWindows windows;
    windows.ShowAbout = [this] {
        // The length is passed along, so a zero byte within the version does not cut it short.
        frmAbout about(session_.OnLine(), QByteArray(reinterpret_cast<const char*>(session_.Replies.DeviceVersion.data()),
                                                     static_cast<qsizetype>(session_.Replies.DeviceVersion.size())),
                       main_.get());
        about.exec();
    };
    windows.ShowPasswordSetting = [this] {
        FrmProtect dialog(QDir(programDir_).filePath(QString::fromLatin1(ProtectFileName)), box_, main_.get());
        dialog.exec();
    };
    windows.ShowCopyDialog = [this] {
        frmCopy dialog(session_, [this] { RedrawActiveEditor(); }, main_.get());
        dialog.exec();
    };
    windows.ShowFileDialog = [this] {
        frmOpen dialog(session_, main_.get());
        dialog.exec();
    };
    windows.ShowConnectDialog = [this] {
        frmOnLine dialog(session_, Hooks(), appFont_, main_.get());
        dialog.exec();
    };
    windows.SetDefaultPointer = [] {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    };
    // The screen passed in is not used: the host hides the one it is showing.
    windows.UnloadScreen = [this](EditorScreen&) { host_->HideShown(); };
    return windows;
}

// Null until Start has made host_, so an event that comes earlier finds no screen.
EditorScreen* EditorApplication::ActiveEditor() const
{
    return host_ ? host_->Shown() : nullptr;
}

void EditorApplication::ShowMessage(Integer index)
{
    // A failed link gets its own message, which also takes the reason the port did not open; other
    // messages are chosen by index alone.
    if (index == LinkFailureMessage)
        ShowCannotConnect(box_, session_.Link.PortOpenFailure(), session_.OnLine());
    else
        kdm::ShowMessage(box_, index, QString(), session_.OnLine());
}

void EditorApplication::MarkActiveEditorOffLine()
{
    if (EditorScreen* editor = ActiveEditor())
        editor->SetOnLineMarks(false);
}

void EditorApplication::RedrawActiveEditor()
{
    if (EditorScreen* editor = ActiveEditor())
        editor->FormatDisplay();
}

// Gives the host a maker for each screen id. It runs after commands_ and navigator_ are made,
// since both are dereferenced here, and the makers refer to services_, which must stay in place
// while they can be called.
void EditorApplication::RegisterScreens()
{
    services_ = std::unique_ptr<ScreenServices>(
        new ScreenServices{session_, *navigator_, *commands_, *main_->menuBar(), beeper_, typedText_});
    host_->Register(ScreenBlock, [this] { return std::make_unique<frmBlock>(*services_); });
    host_->Register(ScreenInput, [this] { return std::make_unique<frmInput>(*services_); });
    // AUTOMIX has no maker of its own, as it stands over this screen.
    host_->Register(ScreenRouting, [this] { return std::make_unique<frmRouting>(*services_); });
    host_->Register(ScreenOutput, [this] { return std::make_unique<frmOutput>(*services_); });
    host_->Register(ScreenGroupFader, [this] { return std::make_unique<frmGroup>(*services_); });
    host_->Register(ScreenScene, [this] { return std::make_unique<frmScene>(*services_); });
    host_->Register(ScreenRemote, [this] { return std::make_unique<frmRemote>(*services_); });
    host_->Register(ScreenInputEq, [this] { return std::make_unique<frmInputEq>(*services_); });
    host_->Register(ScreenOutputEq, [this] { return std::make_unique<frmOutputEq>(*services_); });
}

void EditorApplication::SetProgress(Single percent)
{
    // The cast drops the fraction: 99.9 is passed on as 99.
    display_->SetProgressValue(static_cast<int>(percent));
}

} // namespace kdm
