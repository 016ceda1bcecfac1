#pragma once

// The logic of the file dialog frmOpen: the four modes, the drive, folder and
// file lists, the preview of a file's information text and of one of its
// scenes, and what OK does in each mode. The window only shows this state
// and passes the user's actions on.

#include "app/file_error.h"
#include "app/link_session.h"
#include "app/projector_protocol.h"

#include <QString>
#include <QStringList>

namespace kdm {

// OpenMode: how a caller shows the dialog.
inline constexpr Integer OpenModeOpen = 0;
inline constexpr Integer OpenModeOpenScene = 1;
inline constexpr Integer OpenModeSaveAs = 2;
inline constexpr Integer OpenModeSave = 3;

// OpenResult: what became of it.
inline constexpr Integer OpenResultDone = 1;
inline constexpr Integer OpenResultNotDone = 2;
// A save mode closed without saving after a write had failed in it: the
// user meant to save, so what is unsaved must not be given up as if cancelled.
inline constexpr Integer OpenResultWriteFailed = 3;

inline constexpr char ParameterFilePattern[] = "*.q4t";
inline constexpr char CsvFilePattern[] = "*.csv";

class FileDialogLogic {
public:
    // Opens in the mode of session.Flags.OpenMode (anything but Open Scene,
    // Save As and Save counts as Open) on folder, whose drive is taken from
    // drives. OpenResult reads "not done" until an operation is carried out.
    FileDialogLogic(LinkSession& session, ProjectorFormatReader& projector, QStringList drives, const QString& folder);

    bool OpensFiles() const { return mode_ == OpenModeOpen || mode_ == OpenModeOpenScene; }
    bool ChoosesScene() const { return mode_ == OpenModeOpenScene; }
    bool SavesFiles() const { return !OpensFiles(); }
    QString Caption() const;
    QString OkCaption() const;

    const QStringList& Drives() const { return drives_; }
    // The drive last changed to successfully.
    const QString& Drive() const { return drive_; }
    const QString& Folder() const { return folder_; }
    // The folders from the drive's root down to the current one, and those inside it.
    QStringList FolderTrail() const;
    QStringList SubFolders() const;
    // The files of the current folder of the current type.
    QStringList Files() const;
    // "*.q4t" and "*.csv" in the save modes; nothing in the open modes.
    const QStringList& FileTypes() const { return fileTypes_; }
    int FileType() const { return fileType_; }
    QString Pattern() const;

    // False, after showing why, when the drive cannot be read: the previous
    // drive stays.
    bool ChangeDrive(const QString& drive);
    // False, after showing why, when the folder cannot be listed.
    bool ChangeFolder(const QString& folder);
    void ChangeFileType(int index);

    // A file of the list clicked: previews it in the open modes (and offers its
    // scenes in Open Scene), takes its name as the name to save in the others.
    void ClickFile(const QString& name);
    const QString& ChosenFile() const { return chosenFile_; }
    const QString& Information() const { return information_; }
    // Open Scene: whether a scene can be chosen, and the one chosen (0..19, -1 none).
    bool SceneChoiceEnabled() const { return sceneChoiceEnabled_; }
    void ChooseScene(int entry);
    int ChosenScene() const { return chosenScene_; }
    const QString& SceneName() const { return sceneName_; }

    const QString& SaveName() const { return saveName_; }
    void SetSaveName(const QString& name) { saveName_ = name; }

    // Carries out the mode's operation; true when the dialog is to close. A
    // refused name or type, and a read or write that failed, leave it open.
    bool Ok();
    void Cancel();
    // OpenResult as it stands.
    Integer Result() const { return session_.Flags.OpenResult; }

private:
    bool OpenChosenFile();
    bool OpenChosenScene();
    bool SaveNamedFile();
    // OpenResult of a save dialog that closes without saving.
    Integer NotSaved() const { return writeFailed_ ? OpenResultWriteFailed : OpenResultNotDone; }
    void ForgetChosenFile();
    bool PreviewChosenFile(int scene);
    bool ReadChosenScene(int scene);
    void RedrawWhenOffLine();
    void ShowFileError(const FileError& error);
    void Refuse(const QString& prompt);
    QString FullPath(const QString& name) const;
    bool OnLine() const { return session_.OnLine(); }

    LinkSession& session_;
    ProjectorFormatReader& projector_;
    Integer mode_;
    QStringList drives_;
    QString drive_;
    QString folder_;
    QStringList fileTypes_;
    int fileType_ = 0;
    QString chosenFile_;
    QString information_;
    bool sceneChoiceEnabled_ = false;
    int chosenScene_ = -1;
    QString sceneName_;
    QString saveName_;
    bool writeFailed_ = false;
};

// Where the dialog starts: the folder of the current file while it exists,
// else the home folder.
QString StartFolder(const SettingsMatch& match);

// After Open or Open Scene has been carried out on line, the device gets the
// new parameters: all of them after Open, the current set after Open Scene.
// Nothing otherwise, so a file that was not read is never sent.
void SendOpenedParameters(LinkSession& session);

} // namespace kdm
