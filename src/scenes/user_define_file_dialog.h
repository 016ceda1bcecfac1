#pragma once

// The logic of the user-defined command file dialog: its three modes, the
// drive, folder and .pj4 file lists, the preview of a file's INDEX, and what
// the action button does. The window shows this state and passes the user's
// actions on.

#include "link/link_state.h"
#include "model/parameter_image.h"
#include "platform/message_box.h"
#include "scenes/user_define_editor.h"

#include <QString>
#include <QStringList>

namespace kdm {

// UserDefineMode: what the editor shows the dialog for.
inline constexpr Integer UserDefineModeOpen = 0;
inline constexpr Integer UserDefineModeSave = 1;
inline constexpr Integer UserDefineModeSaveAs = 2;

// What Open left: a set was read, or nothing was.
inline constexpr Integer UserDefineOpened = 1;
inline constexpr Integer UserDefineNotOpened = 2;

inline constexpr char UserDefinePattern[] = "*.pj4";

class UserDefineFileDialog {
public:
    // Opens in mode (anything but Save and Save As counts as Open) on folder,
    // whose drive is taken from drives.
    UserDefineFileDialog(ImageStore& store, LinkState& link, UserDefineState& state, MessageBox& box,
                         Integer mode, QStringList drives, const QString& folder);

    bool Opens() const { return mode_ == UserDefineModeOpen; }
    QString ActionCaption() const;

    const QStringList& Drives() const { return drives_; }
    const QString& Drive() const { return drive_; }
    const QString& Folder() const { return folder_; }
    QStringList FolderTrail() const;
    QStringList SubFolders() const;
    QStringList Files() const;

    // False, after showing why, when the drive cannot be read: the previous
    // drive stays. Both empty the name entry.
    bool ChangeDrive(const QString& drive);
    bool ChangeFolder(const QString& folder);

    // A file clicked: its name goes into the entry, its INDEX into the preview.
    void ClickFile(const QString& name);
    const QString& ChosenFile() const { return chosenFile_; }
    // The INDEX shown: of the clicked file, or at first in the save modes the
    // current set's.
    const QString& Preview() const { return preview_; }

    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }

    // Carries out the mode's operation; true when the dialog is to close.
    bool Action();
    void Cancel() { openResult_ = UserDefineNotOpened; }
    Integer OpenResult() const { return openResult_; }

private:
    bool OpenChosenFile();
    bool SaveNamedFile();
    void ShowError(const QString& text);

    ImageStore& store_;
    LinkState& link_;
    UserDefineState& state_;
    MessageBox& box_;
    Integer mode_;
    QStringList drives_;
    QString drive_;
    QString folder_;
    QString chosenFile_;
    QString preview_;
    QString name_;
    Integer openResult_ = UserDefineNotOpened;
};

} // namespace kdm
