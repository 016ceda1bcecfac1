#include "app/file_error.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include <optional>

namespace kdm {

namespace {

// What both directions share: the errors whose number tells the reason.
std::optional<FileError> NamedError(const QFileDevice& file, const QString& name)
{
    if (file.error() == QFileDevice::PermissionsError)
        return FileError{FileErrorNumber::PermissionDenied, QStringLiteral("Permission denied: %1").arg(name)};
    if (file.error() == QFileDevice::ResourceError)
        return FileError{FileErrorNumber::DiskFull, QStringLiteral("Disk full: %1 (%2)").arg(name, file.errorString())};
    return std::nullopt;
}

FileError AccessError(const QFileDevice& file, const QString& name)
{
    return {FileErrorNumber::PathFileAccess, QStringLiteral("Path/File access error: %1 (%2)").arg(name, file.errorString())};
}

} // namespace

FileError FileReadError(const QFileDevice& file, const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (file.error() == QFileDevice::OpenError && !QFileInfo::exists(path))
        return {FileErrorNumber::FileNotFound, QStringLiteral("File not found: %1").arg(name)};
    if (auto error = NamedError(file, name))
        return *error;
    return AccessError(file, name);
}

FileError FileSaveError(const QFileDevice& file, const QString& path)
{
    // A file about to be written is not there yet: only its folder can be missing.
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!info.dir().exists())
        return {FileErrorNumber::PathNotFound, QStringLiteral("Path not found: %1 (%2)").arg(name, file.errorString())};
    if (auto error = NamedError(file, name))
        return *error;
    return AccessError(file, name);
}

} // namespace kdm
