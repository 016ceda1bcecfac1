#pragma once

// The commands of the editor screens' menu bar over the shared session: the
// file commands, New, Factory Preset, Connect and Disconnect, the small
// dialogs and the exit routine. Windows come in through MenuWindows, so the
// commands run in tests without a display.

#include "app/factory_preset.h"
#include "app/link_session.h"
#include "navigation/editor_menus.h"
#include "navigation/editor_screen.h"

#include <QString>

#include <functional>

namespace kdm {

// The modal windows and main-window steps the commands use. Each Show
// returns once its window has closed; a window left empty is not shown.
struct MenuWindows {
    std::function<void()> ShowAbout;
    std::function<void()> ShowPasswordSetting;
    std::function<void()> ShowCopyDialog;
    // The file dialog, in the mode of Flags.OpenMode; it leaves Flags.OpenResult.
    std::function<void()> ShowFileDialog;
    // The connect dialog; it leaves OnLineFlag and Flags.ConnectResult.
    std::function<void()> ShowConnectDialog;
    std::function<void()> SetDefaultPointer;
    // The editor screen goes before the program ends.
    std::function<void(EditorScreen& screen)> UnloadScreen;
};

// OpenResult after New.
inline constexpr Integer NewFileDone = 6;

enum class SaveOutcome { Saved, NotSaved, Failed };

class MenuCommands {
public:
    // The commands ask the save question of every command that lets changed
    // settings go, for as long as they exist.
    MenuCommands(LinkSession& session, FactoryPreset& preset, QString programDir, MenuWindows windows);
    ~MenuCommands();
    MenuCommands(const MenuCommands&) = delete;
    MenuCommands& operator=(const MenuCommands&) = delete;

    // The click of a menu item on screen. A run-time error stops the command
    // where it happened and is reported; menus it disabled are enabled again.
    void Run(EditorScreen& screen, MenuCommand command);

    // The exit routine of Exit (command) and the close box: enters text still
    // being typed on screen (null when none is shown), asks to save a changed
    // set, and ends the program. False when the program goes on: a box refused
    // its text, or the question or the save was cancelled or failed.
    bool CloseEditor(EditorScreen* screen, UserCommand command = UserCommand::CloseBox);
    // The question before changed settings go, or text typed into holder's
    // boxes: Yes enters the text and saves, No lets both go. False when they
    // must stay: Cancel, or a save that failed or was cancelled.
    bool ChangesMayGo(TypedTextHolder* holder);
    // Named: asks before overwriting and writes; unnamed: the file dialog in
    // its Save mode. The dialog closed after a failed write counts as a failed
    // save.
    SaveOutcome SaveFile();

    // The program's folder, which holds the start-up and factory files.
    const QString& ProgramDir() const { return programDir_; }

private:
    void Dispatch(EditorScreen& screen, MenuCommand command);
    void About(EditorScreen& screen);
    void PasswordSetting(EditorScreen& screen);
    void Copy(EditorScreen& screen);
    void Open(EditorScreen& screen, CommandOnWork& work);
    void OpenScene(EditorScreen& screen, CommandOnWork& work);
    void Save(EditorScreen& screen);
    void SaveAs(EditorScreen& screen);
    void New(EditorScreen& screen, CommandOnWork& work);
    void FactoryPresetCommand(EditorScreen& screen, CommandOnWork& work);
    void Connect(EditorScreen& screen);
    void Disconnect(EditorScreen& screen);
    // The factory file as a new, unnamed parameter set; on line the device is
    // reset and read back as well. OpenResult: 6 done, 2 not; not done, the
    // settings shown stay in the image.
    void NewFile();
    void ShowFileDialog(Integer mode);
    static void Show(const std::function<void()>& window);

    LinkSession& session_;
    FactoryPreset& preset_;
    QString programDir_;
    MenuWindows windows_;
};

} // namespace kdm
