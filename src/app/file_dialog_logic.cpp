/*
 * Holds the state of one file dialog that opens a parameter file, takes one scene out of such a
 * file, or saves the settings, with the mode fixed at construction. A change of drive, folder or
 * file type drops the chosen file; a click chooses one and, when opening, previews it through the
 * session's scratch records. Ok then acts on that choice and leaves its result in the session's
 * flags. SendOpenedParameters reads those flags afterwards and passes opened settings on to a
 * connected device.
 */
#include "app/file_dialog_logic.h"

#include "app/file_listing.h"
#include "app/file_open_checks.h"
#include "app/file_preview.h"
#include "app/messages.h"
#include "app/parameter_file.h"
#include "app/save_name.h"
#include "app/transfer_report.h"
#include "model/scene_sections.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kdm {

namespace {

constexpr char ParameterFileExtension[] = ".q4t";

// No CSV is ever written, so choosing that type must not look like a save.
constexpr QStringView CsvNotSaved = u"Files of the type *.csv cannot be saved.\rPlease choose the type *.q4t.";
constexpr QStringView NameNotUsable = u"%1\rThis name cannot be used for a file.";

constexpr MessageStyle PlainOk{MessageButtons::Ok, MessageIcon::None};
constexpr MessageStyle StopOk{MessageButtons::Ok, MessageIcon::Stop};

// An unknown mode counts as Open, so the switches on mode_ can leave the remaining values to their
// default branch.
Integer ModeOf(Integer openMode)
{
    return openMode == OpenModeOpenScene || openMode == OpenModeSaveAs || openMode == OpenModeSave ? openMode
                                                                                                    : OpenModeOpen;
}

// For messages only; file access keeps Qt's own form of the path.
QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

QString SystemDescription(const std::error_code& error) { return QString::fromLocal8Bit(error.message()); }

} // namespace

// drive_ is worked out from the member drives_, because the parameter has been moved from by then.
// This needs drives_ to be declared before drive_, as members are initialised in the order of
// their declaration.
FileDialogLogic::FileDialogLogic(LinkSession& session, ProjectorFormatReader& projector, QStringList drives,
                                 const QString& folder)
    : session_(session),
      projector_(projector),
      mode_(ModeOf(session.Flags.OpenMode)),
      drives_(std::move(drives)),
      drive_(DriveOf(folder, drives_)),
      folder_(QDir::cleanPath(QDir(folder).absolutePath()))
{
    // Set at once, so that a dialog that ends without reaching Ok or Cancel does not leave the
    // result of an earlier one.
    session_.Flags.OpenResult = OpenResultNotDone;
    if (SavesFiles())
        fileTypes_ = QStringList{QLatin1String(ParameterFilePattern), QLatin1String(CsvFilePattern)};
}

QString FileDialogLogic::Caption() const
{
    switch (mode_) {
    case OpenModeOpenScene: return QStringLiteral("Open Scene");
    case OpenModeSaveAs: return QStringLiteral("Save As");
    case OpenModeSave: return QStringLiteral("Save");
    default: return QStringLiteral("Open");
    }
}

QString FileDialogLogic::OkCaption() const { return OpensFiles() ? QStringLiteral("Open") : QStringLiteral("Save"); }

QStringList FileDialogLogic::FolderTrail() const { return kdm::FolderTrail(drive_, folder_); }

QStringList FileDialogLogic::SubFolders() const { return kdm::SubFolders(folder_); }

QStringList FileDialogLogic::Files() const { return MatchingFiles(folder_, Pattern()); }

QString FileDialogLogic::Pattern() const
{
    // fileTypes_ is filled only when saving, so it must not be indexed in the opening modes.
    return SavesFiles() ? fileTypes_[fileType_] : QLatin1String(ParameterFilePattern);
}

bool FileDialogLogic::ChangeDrive(const QString& drive)
{
    // Checked before anything is changed: a drive that cannot be read leaves the drive, the folder
    // and the chosen file as they were.
    if (const auto error = FolderError(drive)) {
        session_.Box.Show(u'\r' + SystemDescription(*error), PlainOk, MessageTitle.toString());
        return false;
    }
    drive_ = QDir::cleanPath(QDir(drive).absolutePath());
    folder_ = drive_;
    saveName_.clear();
    ForgetChosenFile();
    return true;
}

// drive_ stays as it is, and FolderTrail combines it with the new folder. A refused folder changes
// nothing.
bool FileDialogLogic::ChangeFolder(const QString& folder)
{
    if (const auto error = FolderError(folder)) {
        session_.Box.Show(QString::number(error->value()) + u'\r' + SystemDescription(*error), PlainOk, QString());
        return false;
    }
    folder_ = QDir::cleanPath(QDir(folder).absolutePath());
    saveName_.clear();
    ForgetChosenFile();
    return true;
}

void FileDialogLogic::ChangeFileType(int index)
{
    // In the opening modes the list is empty, so this turns every index away.
    if (index < 0 || index >= fileTypes_.size())
        return;
    fileType_ = index;
    saveName_.clear();
    ForgetChosenFile();
}

// When saving, the click only supplies the name. When opening, scene 0 is read to get at the
// header with the information text, and a failed read leaves the file chosen but without preview
// or scene choice.
void FileDialogLogic::ClickFile(const QString& name)
{
    ForgetChosenFile();
    chosenFile_ = name;
    if (SavesFiles()) {
        saveName_ = name;
        return;
    }
    // Blanked first, so that the text of a file clicked earlier does not outlast a failed read.
    session_.Store.FileScratch.SceneHeader.InfoText.fill(' ');
    if (!PreviewChosenFile(0))
        return;
    const CodePage page = CodePageForLanguage(session_.Store.Image.SystemStatus.LanguageCode);
    information_ = InformationPreview(session_.Store.FileScratch.SceneHeader.InfoText, page);
    if (ChoosesScene()) {
        // Must come before ChooseScene, which does nothing while the choice is disabled.
        sceneChoiceEnabled_ = true;
        ChooseScene(0);
    }
}

void FileDialogLogic::ChooseScene(int entry)
{
    if (!sceneChoiceEnabled_ || entry < 0 || entry >= SceneCount)
        return;
    // The scratch block must never hold a scene other than the one chosen:
    // OK copies from it.
    chosenScene_ = -1;
    sceneName_.clear();
    // After a failed read chosenScene_ stays -1, and OpenChosenScene then refuses to act.
    if (!PreviewChosenFile(entry))
        return;
    chosenScene_ = entry;
    const CodePage page = CodePageForLanguage(session_.Store.Image.SystemStatus.LanguageCode);
    sceneName_ = DisplayText(session_.Store.FileScratch.SceneHeader.SceneTable[entry].Name, page);
}

// True also covers a question the user declined; false means that nothing usable was chosen or
// that the operation failed.
bool FileDialogLogic::Ok()
{
    switch (mode_) {
    case OpenModeOpen: return OpenChosenFile();
    case OpenModeOpenScene: return OpenChosenScene();
    default: return SaveNamedFile();
    }
}

void FileDialogLogic::Cancel()
{
    session_.Flags.OpenResult = NotSaved();
    information_.clear();
}

bool FileDialogLogic::OpenChosenFile()
{
    if (chosenFile_.isEmpty())
        return false;
    const QString path = FullPath(chosenFile_);
    if (ShowMessage(session_.Box, Message::OpenFileQuestion, Shown(path), OnLine()) != MsgOk) {
        session_.Flags.OpenResult = OpenResultNotDone;
        return true;
    }

    // Pending sends belong to the image being replaced, but only once the file
    // has been read whole: a failed read keeps the image and its sends.
    const auto& version = session_.Replies.DeviceVersion;
    const CodeTables codes{session_.Tables, QByteArray(reinterpret_cast<const char*>(version.data()),
                                                       static_cast<qsizetype>(version.size()))};
    if (const auto error = LoadParameterFile(session_.Store, codes, true, path)) {
        ShowFileError(*error);
        session_.Flags.OpenResult = OpenResultNotDone;
        return false;
    }
    ForgetEdits(session_.Link.State());
    // On line the device still has its former settings at this point, so the editor's set is
    // marked as not yet sent.
    session_.Replies.EditorSetUnsent = toBoolean(OnLine());
    RecallCurrentScene(session_.Store.Image);
    session_.Match.MatchFile(path);

    CheckOpenedFile(session_, projector_);
    RedrawWhenOffLine();
    session_.Flags.OpenResult = OpenResultDone;
    return true;
}

bool FileDialogLogic::OpenChosenScene()
{
    if (chosenFile_.isEmpty() || chosenScene_ < 0)
        return false;
    const QString path = FullPath(chosenFile_);
    // Scenes count from 0 in the code and from 1 in the message: entry 3 is shown as "4 of" the
    // path.
    const QString question = QStringLiteral("%1 of %2").arg(chosenScene_ + 1).arg(Shown(path));
    if (ShowMessage(session_.Box, Message::OpenSceneQuestion, question, OnLine()) != MsgOk) {
        session_.Flags.OpenResult = OpenResultNotDone;
        return true;
    }

    // The file may have changed since it was previewed: copy what it holds now.
    if (!ReadChosenScene(chosenScene_)) {
        session_.Flags.OpenResult = OpenResultNotDone;
        return false;
    }
    const FileScratchRecords& scratch = session_.Store.FileScratch;
    const auto& filter = scratch.SceneHeader.SceneTable[chosenScene_].RecallFilter;
    session_.Replies.EditorSetUnsent = toBoolean(OnLine());
    for (int section = SectionInputFunction; section <= SectionGroupFader; ++section) {
        // A section that the scene's own recall filter leaves out keeps the editor's present
        // values.
        if (!isTrue(filter[section]))
            continue;
        LoadFileSection(session_.Store.Image, scratch, section);
        // Settings taken from another file are a change to this one, to be saved.
        session_.Match.Edited();
    }
    RedrawWhenOffLine();
    session_.Flags.OpenResult = OpenResultDone;
    return true;
}

// The checks run from the name to the type and then to the replace question, so nobody is asked
// about replacing a file that could not be saved anyway. An empty name is refused without a
// message.
bool FileDialogLogic::SaveNamedFile()
{
    const QString base = SaveBaseName(saveName_);
    if (base.isEmpty())
        return false;
    const QString fileName = base + QLatin1String(ParameterFileExtension);
    if (!IsUsableFileName(fileName)) {
        Refuse(NameNotUsable.toString().arg(base));
        return false;
    }
    if (Pattern() != QLatin1String(ParameterFilePattern)) {
        Refuse(CsvNotSaved.toString());
        return false;
    }
    const QString path = FullPath(fileName);
    if (QFileInfo::exists(path)
        && ShowMessage(session_.Box, Message::ReplaceFileQuestion, Shown(path), OnLine()) != MsgOk) {
        session_.Flags.OpenResult = NotSaved();
        return true;
    }

    // Scene block 0 takes the working records only in a file that was written.
    ParameterImage saved = session_.Store.Image;
    // Works on the copy, so a failed write leaves scene block 0 of the editor's image untouched.
    // The range ends at SectionAutoMix, unlike the one in OpenChosenScene, which ends at
    // SectionGroupFader.
    for (int section = SectionInputFunction; section <= SectionAutoMix; ++section)
        StoreSceneSection(saved, section, 0);
    if (const auto error = SaveParameterFile(saved, path)) {
        ShowFileError(*error);
        writeFailed_ = true;
        session_.Match.SaveFailed(path);
        session_.Flags.OpenResult = OpenResultNotDone;
        return false;
    }
    session_.Store.Image = std::move(saved);
    session_.Match.MatchFile(path);
    session_.Flags.OpenResult = OpenResultDone;
    return true;
}

// saveName_ is left alone here: the callers that change drive, folder or type clear it themselves,
// and ClickFile sets it anew when saving.
void FileDialogLogic::ForgetChosenFile()
{
    chosenFile_.clear();
    information_.clear();
    sceneChoiceEnabled_ = false;
    chosenScene_ = -1;
    sceneName_.clear();
}

// Overwrites the shared scratch records and leaves the image alone, so browsing through files does
// not alter the settings.
bool FileDialogLogic::PreviewChosenFile(int scene)
{
    if (const auto error = LoadSceneFromFile(session_.Store.FileScratch, FullPath(chosenFile_), scene)) {
        ShowFileError(*error);
        return false;
    }
    return true;
}

// A scene is taken only from a whole parameter file; the preview shows any
// file whose first records are there.
bool FileDialogLogic::ReadChosenScene(int scene)
{
    if (const auto error = LoadSceneFromWholeFile(session_.Store.FileScratch, FullPath(chosenFile_), scene)) {
        ShowFileError(*error);
        return false;
    }
    return true;
}

void FileDialogLogic::RedrawWhenOffLine()
{
    const Integer screen = session_.Store.Image.SystemStatus.CurrentScreen;
    // EditorFor is an optional callback and must be tested before it is called; it may also give
    // no window for the screen.
    if (OnLine() || screen == ScreenAutomix || !session_.OnLineControl.EditorFor)
        return;
    if (EditorWindow* editor = session_.OnLineControl.EditorFor(screen))
        editor->FormatDisplay();
}

void FileDialogLogic::ShowFileError(const FileError& error)
{
    session_.Box.Show(error.text(), PlainOk, MessageTitle.toString());
}

void FileDialogLogic::Refuse(const QString& prompt) { session_.Box.Show(prompt, StopOk, MessageTitle.toString()); }

QString FileDialogLogic::FullPath(const QString& name) const { return QDir(folder_).filePath(name); }

QString StartFolder(const SettingsMatch& match)
{
    const QFileInfo current(match.FilePath());
    // A file whose folder has since been removed counts like no file, and the dialog starts in the
    // home folder.
    if (match.HasFile() && current.absoluteDir().exists())
        return current.absolutePath();
    return QDir::homePath();
}

void SendOpenedParameters(LinkSession& session)
{
    const Integer mode = session.Flags.OpenMode;
    if (session.Flags.OpenResult != OpenResultDone || !session.OnLine() || !session.Transfers)
        return;
    // Needed besides the result, because a successful save also ends with OpenResultDone but
    // brings nothing new to send.
    if (mode == OpenModeOpen || mode == OpenModeOpenScene)
        RunReportingGiveUps(session, [&] { session.Transfers->TransmitAll(mode); });
}

} // namespace kdm
