#pragma once

// What the two file dialogs share on screen: the drive list, the folder list
// (the trail down to the current folder, then its sub-folders, indented) and
// the file list, and the filter that keeps refused characters out of a name.

#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class QObject;
class QValidator;

namespace kdm {

// A folder-list item's full path, for the click handler.
inline constexpr int FolderPathRole = 0x0100; // Qt::UserRole

void FillDriveList(QComboBox& list, const QStringList& drives, const QString& drive);
void FillFolderList(QListWidget& list, const QStringList& trail, const QString& folder, const QStringList& subFolders);
// Refilling is no click: the list's signals stay quiet meanwhile.
void FillFileList(QListWidget& list, const QStringList& files);

// Refuses a typed or pasted text that holds a character a file name must not.
QValidator* NewFileNameValidator(QObject* parent);

} // namespace kdm
