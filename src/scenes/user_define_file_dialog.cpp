#include "scenes/user_define_file_dialog.h"

#include "app/file_listing.h"
#include "app/messages.h"
#include "app/save_name.h"
#include "scenes/user_define.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace kdm {
namespace {

constexpr MessageStyle PlainOk{MessageButtons::Ok, MessageIcon::None};
constexpr char UserDefineExtension[] = ".pj4";

QString ErrorText(const std::error_code& error)
{
    return QString::number(error.value()) + u'\r' + QString::fromLocal8Bit(error.message());
}

} // namespace

UserDefineFileDialog::UserDefineFileDialog(ImageStore& store, LinkState& link, UserDefineState& state,
                                           MessageBox& box, Integer mode, QStringList drives, const QString& folder)
    : store_(store), link_(link), state_(state), box_(box),
      mode_(mode == UserDefineModeSave || mode == UserDefineModeSaveAs ? mode : UserDefineModeOpen),
      drives_(std::move(drives)), folder_(QDir::cleanPath(QDir(folder).absolutePath()))
{
    drive_ = DriveOf(folder_, drives_);
    if (!Opens())
        preview_ = TrimmedFieldText(store_.Image.defPJ_Format.Index);
}

QString UserDefineFileDialog::ActionCaption() const
{
    switch (mode_) {
    case UserDefineModeSave:
        return QStringLiteral("Save");
    case UserDefineModeSaveAs:
        return QStringLiteral("Save as");
    default:
        return QStringLiteral("Open");
    }
}

QStringList UserDefineFileDialog::FolderTrail() const { return kdm::FolderTrail(drive_, folder_); }
QStringList UserDefineFileDialog::SubFolders() const { return kdm::SubFolders(folder_); }
QStringList UserDefineFileDialog::Files() const { return MatchingFiles(folder_, QString::fromLatin1(UserDefinePattern)); }

bool UserDefineFileDialog::ChangeDrive(const QString& drive)
{
    if (const auto error = FolderError(drive)) {
        ShowError(ErrorText(*error));
        return false;
    }
    drive_ = QDir::cleanPath(QDir(drive).absolutePath());
    folder_ = drive_;
    name_.clear();
    chosenFile_.clear();
    return true;
}

bool UserDefineFileDialog::ChangeFolder(const QString& folder)
{
    if (const auto error = FolderError(folder)) {
        ShowError(ErrorText(*error));
        return false;
    }
    folder_ = QDir::cleanPath(QDir(folder).absolutePath());
    name_.clear();
    chosenFile_.clear();
    return true;
}

void UserDefineFileDialog::ClickFile(const QString& name)
{
    chosenFile_ = name;
    name_ = name;
    NameText index;
    // A file that cannot be read previews nothing rather than the index of
    // the file clicked before it.
    if (const auto error = ReadUserDefineIndex(QDir(folder_).filePath(name), index)) {
        preview_.clear();
        ShowError(error->text());
    } else {
        preview_ = TrimmedFieldText(index);
    }
}

bool UserDefineFileDialog::Action() { return Opens() ? OpenChosenFile() : SaveNamedFile(); }

bool UserDefineFileDialog::OpenChosenFile()
{
    if (chosenFile_.isEmpty())
        return false;
    const QString path = QDir(folder_).filePath(chosenFile_);
    const bool onLine = isTrue(store_.Image.SystemStatus.OnLineFlag);
    if (ShowMessage(box_, Message::OpenFileConfirm, QDir::toNativeSeparators(path), onLine) != MsgOk) {
        openResult_ = UserDefineNotOpened;
        return true;
    }
    // A file that was not read changes nothing: the set, the pending marks and
    // the file the editor saves to all stay as they were.
    if (const auto error = ReadUserDefineFile(store_.Image, path)) {
        ShowError(error->text());
        openResult_ = UserDefineNotOpened;
        return true;
    }
    // The whole loaded set goes to the device next, so no earlier mark is to
    // be sent on its own any more.
    ForgetEdits(link_);
    state_.UserDefinePath = path;
    state_.UserDefineTitle = chosenFile_;
    openResult_ = UserDefineOpened;
    return true;
}

bool UserDefineFileDialog::SaveNamedFile()
{
    const QString base = SaveBaseName(name_);
    const QString fileName = base + QLatin1String(UserDefineExtension);
    // A name no file can carry (a pasted separator or control character)
    // leaves the dialog open like an empty one.
    if (base.isEmpty() || !IsUsableFileName(fileName))
        return false;
    const QString path = QDir(folder_).filePath(fileName);
    const bool onLine = isTrue(store_.Image.SystemStatus.OnLineFlag);
    if (QFileInfo::exists(path) && ShowMessage(box_, Message::ReplaceFileQuestion, QDir::toNativeSeparators(path), onLine) != MsgOk)
        return true;
    // A set that was not written must not show as saved in that file.
    if (const auto error = WriteUserDefineFile(store_.Image, path)) {
        ShowError(error->text());
        return true;
    }
    state_.UserDefinePath = path;
    state_.UserDefineTitle = fileName;
    return true;
}

void UserDefineFileDialog::ShowError(const QString& text) { box_.Show(text, PlainOk, MessageTitle.toString()); }

} // namespace kdm
