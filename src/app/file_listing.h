#pragma once

// What the file dialog lists: the places to start from ("drives": the home
// folder and the mounted volumes), the folders on the way down and the files
// of one type.

#include <QString>
#include <QStringList>

#include <optional>
#include <system_error>

namespace kdm {

// The home folder first, then the root of every mounted volume that is ready.
QStringList AvailableDrives();

// The drive that holds folder: the one with the longest root containing it;
// the first drive when none does.
QString DriveOf(const QString& folder, const QStringList& drives);

// The folders from the drive's root down to folder itself; only folder when
// it does not lie below that root.
QStringList FolderTrail(const QString& drive, const QString& folder);

// The visible folders inside folder, sorted without regard to case.
QStringList SubFolders(const QString& folder);

// The visible files of folder whose names end in the extension of pattern
// ("*.q4t"), matched and sorted without regard to case.
QStringList MatchingFiles(const QString& folder, const QString& pattern);

// Why folder cannot be listed, with the system's number and description;
// nothing when it can.
std::optional<std::error_code> FolderError(const QString& folder);

} // namespace kdm
