#include "app/file_error.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace kdm {

namespace {

struct Heading {
    int Number;
    QString Text;
};

const Heading PermissionDenied{FileErrorNumber::PermissionDenied, QStringLiteral("Permission denied")};
const Heading PathFileAccess{FileErrorNumber::PathFileAccess, QStringLiteral("Path/File access error")};

// The system's error behind file's failure, when Qt's description is the
// system's own text for it. Qt's kind is too coarse to tell the cause: an
// open refused for permission, for a missing folder or for too many open
// files is one OpenError, and a full disk shares ResourceError with the last.
std::optional<int> SystemError(const QFileDevice& file, int error)
{
    if (error == 0 || file.errorString() != qt_error_string(error))
        return std::nullopt;
    return error;
}

Heading HeadingOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return PermissionDenied;
    case ENOSPC:
    case EDQUOT:
        return {FileErrorNumber::DiskFull, QStringLiteral("Disk full")};
    case EMFILE:
    case ENFILE:
        return {FileErrorNumber::TooManyFiles, QStringLiteral("Too many files")};
    case ENOENT:
    case ENOTDIR:
        return {FileErrorNumber::PathNotFound, QStringLiteral("Path not found")};
    default:
        return PathFileAccess;
    }
}

// The heading, the file's name and Qt's description where it adds to the heading.
FileError Described(const Heading& heading, const QFileDevice& file, const QString& name)
{
    const QString detail = file.errorString();
    if (detail == heading.Text)
        return {heading.Number, QStringLiteral("%1: %2").arg(heading.Text, name)};
    return {heading.Number, QStringLiteral("%1: %2 (%3)").arg(heading.Text, name, detail)};
}

Heading HeadingOf(const QFileDevice& file, std::optional<int> systemError)
{
    if (systemError)
        return HeadingOf(*systemError);
    return file.error() == QFileDevice::PermissionsError ? PermissionDenied : PathFileAccess;
}

} // namespace

FileError FileReadError(const QFileDevice& file, const QString& path)
{
    const std::optional<int> systemError = SystemError(file, errno);
    const QString name = QFileInfo(path).fileName();
    if (file.error() == QFileDevice::OpenError && !QFileInfo::exists(path))
        return {FileErrorNumber::FileNotFound, QStringLiteral("File not found: %1").arg(name)};
    return Described(HeadingOf(file, systemError), file, name);
}

FileError FileSaveError(const QFileDevice& file, const QString& path)
{
    const std::optional<int> systemError = SystemError(file, errno);
    const QFileInfo info(path);
    // A file saved over that may not be written is refused by Qt in words of its own.
    if (!systemError && info.exists() && !info.isWritable())
        return Described(PermissionDenied, file, info.fileName());
    return Described(HeadingOf(file, systemError), file, info.fileName());
}

} // namespace kdm
