#pragma once

#include <QString>

class QFileDevice;

namespace kdm {

// A failed file operation as the user sees it: a number, a line break, and a
// description (the file's name included where it helps).
struct FileError {
    int Number = 0;
    QString Description;

    QString text() const { return QString::number(Number) + QLatin1Char('\r') + Description; }
};

// The numbers follow the classic run-time error numbers installers know.
namespace FileErrorNumber {
inline constexpr int DiskFull = 61;
inline constexpr int PastEndOfFile = 62;
inline constexpr int InvalidFileFormat = 321;
inline constexpr int FileNotFound = 53;
inline constexpr int TooManyFiles = 67;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
} // namespace FileErrorNumber

// Why file could not be opened or read at path, called right after the
// failure: a file that is not there is not found; otherwise the number and
// heading of the system's error, with its own words.
FileError FileReadError(const QFileDevice& file, const QString& path);

// Why file could not be written at path, called right after the failure:
// the number and heading of the system's error (a folder without write
// permission or a read-only file, a folder that is not there any more, a full
// disk, too many open files), with its own words.
FileError FileSaveError(const QFileDevice& file, const QString& path);

} // namespace kdm
