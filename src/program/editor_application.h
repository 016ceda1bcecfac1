#pragma once

// The program as a whole: it builds the shared session, the windows and the
// link, in the start-up order, and lives until the link window is unloaded.

#include "app/connection_sequence.h"
#include "app/factory_preset.h"
#include "app/link_session.h"
#include "app/ui/dialog_transfer_display.h"
#include "app/ui/main_window.h"
#include "link/bulk_sync.h"
#include "link/ui/frm_debug.h"
#include "navigation/menu_commands.h"
#include "navigation/screen_navigator.h"
#include "navigation/ui/main_window_host.h"
#include "platform/qt_serial_port.h"
#include "platform/sleep_notifier.h"
#include "platform/ui/system_beeper.h"
#include "platform/ui/held_input.h"
#include "platform/ui/qt_message_box.h"
#include "platform/ui/shortcut_keys.h"

#include <QFont>
#include <QLockFile>

#include <memory>

namespace kdm {

class EditorApplication final : public LinkEvents {
public:
    // lockFolder holds the lock that keeps a second copy from starting: the
    // user's runtime folder unless a test isolates itself. beeper sounds the
    // program's beep: the system's unless a test counts it.
    explicit EditorApplication(QString programDir, QString lockFolder = DefaultLockFolder(), Beeper* beeper = nullptr);
    static QString DefaultLockFolder();
    ~EditorApplication() override;

    // The start-up steps up to the main window and the link. False when the
    // program is to end at once (password cancelled, another copy running),
    // with EndStatus as its exit status.
    bool Start(const QStringList& arguments);
    // 0 after a cancelled password; a failure where another copy keeps this
    // one from starting.
    int EndStatus() const { return endStatus_; }

    LinkSession& Session() { return session_; }
    frmMain& MainWindow() { return *main_; }
    MenuCommands& Commands() { return *commands_; }
    ScreenNavigator& Navigator() { return *navigator_; }
    // The editor screen on display; null before the first one.
    ScreenFrame* ShownScreen() const { return host_ ? host_->ShownFrame() : nullptr; }
    // Whether input given during a wait waits to be carried out or dropped.
    bool HeldInputPending() const { return heldInput_.Pending(); }

    // LinkEvents
    void ShowMessage(Integer index) override;
    void MarkActiveEditorOffLine() override;
    void RedrawActiveEditor() override;
    void SetProgress(Single percent) override;

private:
    bool PassStartupPassword();
    bool HoldSingleInstance();
    ConnectionHooks Hooks();
    MenuWindows Windows();
    EditorScreen* ActiveEditor() const;
    void RegisterScreens();

    SystemBeeper systemBeeper_;
    Beeper& beeper_;
    // Before all but the beep it sounds, so that it keeps the input of every
    // wait, also those of the others' ends.
    HeldInput heldInput_;
    QString programDir_;
    QString lockFolder_;
    QtMessageBox box_;
    QtSerialPort port_;
    LinkSession session_;
    QFont appFont_;
    bool startupFileSkipped_ = false; // a command line of several words skips the start-up file
    int endStatus_ = 0;
    std::unique_ptr<QLockFile> instanceLock_;
    std::unique_ptr<frmMain> main_;
    std::unique_ptr<DialogTransferDisplay> display_;
    std::unique_ptr<BulkSync> transfers_;
    std::unique_ptr<FactoryPreset> preset_;
    std::unique_ptr<MenuCommands> commands_;
    std::unique_ptr<MainWindowHost> host_;
    std::unique_ptr<ScreenNavigator> navigator_;
    TypedTextMemories typedText_;
    std::unique_ptr<ScreenServices> services_;
    std::unique_ptr<frmDebug> debug_;
    SleepNotifier sleep_;
    ShortcutKeysTypeNothing shortcutKeys_;
};

} // namespace kdm
