/*
 * Rebuilds the lists of the file dialogs from names and paths the caller has gathered, and makes
 * the validator for typed names. Folder items carry their path as item data, because their labels
 * are indented and shortened.
 */
#include "app/ui/file_browser_lists.h"

#include "app/save_name.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>

namespace kdm {

namespace {

// The header spells the number out to do without Qt's item headers; a mismatch stops the build
// here.
static_assert(FolderPathRole == Qt::UserRole);

class FileNameValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        // Invalid makes a line edit refuse the whole change, so a paste with one refused character
        // leaves the text as it was. An empty name passes.
        return std::any_of(input.begin(), input.end(), IsRefusedNameCharacter) ? Invalid : Acceptable;
    }
};

QString FolderLabel(const QString& path, int depth)
{
    // The top of the trail is shown as its full path, since dirName is empty for a root. Each
    // level adds two blanks.
    const QString name = depth == 0 ? path : QDir(path).dirName();
    return QString(depth * 2, u' ') + name;
}

} // namespace

void FillDriveList(QComboBox& list, const QStringList& drives, const QString& drive)
{
    list.clear();
    list.addItems(drives);
    // A drive that is not in the list gives -1, which leaves nothing selected.
    list.setCurrentIndex(static_cast<int>(drives.indexOf(drive)));
}

void FillFolderList(QListWidget& list, const QStringList& trail, const QString& folder, const QStringList& subFolders)
{
    list.clear();
    for (int depth = 0; depth < trail.size(); ++depth) {
        auto* item = new QListWidgetItem(FolderLabel(trail[depth], depth), &list);
        item->setData(FolderPathRole, trail[depth]);
    }
    // The trail's last entry is the current folder; its sub-folders follow one level deeper. For a
    // trail of three, row 2 is selected and the sub-folders get six blanks.
    list.setCurrentRow(static_cast<int>(trail.size()) - 1);
    const QDir current(folder);
    for (const QString& name : subFolders) {
        auto* item = new QListWidgetItem(FolderLabel(name, static_cast<int>(trail.size())), &list);
        item->setData(FolderPathRole, current.filePath(name));
    }
}

void FillFileList(QListWidget& list, const QStringList& files)
{
    const QSignalBlocker quiet(&list);
    list.clear();
    list.addItems(files);
}

QValidator* NewFileNameValidator(QObject* parent)
{
    return new FileNameValidator(parent);
}

} // namespace kdm
