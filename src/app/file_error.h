#pragma once

#include <QString>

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
inline constexpr int FileNotFound = 53;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
} // namespace FileErrorNumber

} // namespace kdm
