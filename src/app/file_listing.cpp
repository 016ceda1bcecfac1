/*
 * Answers the file dialog's questions about folders: which drives there are, which of them holds a
 * folder, what lies on the way down to it and inside it, and why it cannot be listed. Containment
 * is a plain text test, so paths are first brought to one absolute, cleaned form. DriveOf cleans
 * only the folder; its drives must already be in that form, as AvailableDrives returns them.
 */
#include "app/file_listing.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <algorithm>
#include <filesystem>

namespace kdm {

namespace {

QString Clean(const QString& path) { return QDir::cleanPath(QDir(path).absolutePath()); }

bool Contains(const QString& root, const QString& folder)
{
    if (folder == root)
        return true;
    // The slash keeps /home/ann from containing /home/anna; the root / already ends in one.
    return folder.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

void SortIgnoringCase(QStringList& names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in case are equal so far; the exact comparison gives them a fixed
        // order.
        return order != 0 ? order < 0 : a < b;
    });
}

} // namespace

QStringList AvailableDrives()
{
    QStringList drives{Clean(QDir::homePath())};
    QStringList volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            volumes.append(Clean(volume.rootPath()));
    }
    volumes.sort();
    for (const QString& root : volumes) {
        // The home folder may itself be a mounted volume, and volumes may share a root; each is
        // listed once.
        if (!drives.contains(root))
            drives.append(root);
    }
    return drives;
}

QString DriveOf(const QString& folder, const QStringList& drives)
{
    const QString path = Clean(folder);
    QString best;
    for (const QString& drive : drives) {
        // Roots nest: /media/usb/a lies in both / and /media/usb, and the longer one wins.
        if (Contains(drive, path) && drive.size() > best.size())
            best = drive;
    }
    return best.isEmpty() && !drives.isEmpty() ? drives.front() : best;
}

QStringList FolderTrail(const QString& drive, const QString& folder)
{
    const QString root = Clean(drive);
    QString path = Clean(folder);
    if (!Contains(root, path))
        return {path};
    QStringList trail{path};
    while (path != root) {
        const QString parent = Clean(path + QStringLiteral("/.."));
        // The parent of / cleans to / again, so the loop ends even if the root was never met.
        if (parent == path)
            break;
        path = parent;
        trail.prepend(path);
    }
    return trail;
}

QStringList SubFolders(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    SortIgnoringCase(names);
    return names;
}

QStringList MatchingFiles(const QString& folder, const QString& pattern)
{
    // "*.q4t" becomes ".q4t", which is compared with the end of each name.
    const QString extension = pattern.startsWith(u'*') ? pattern.mid(1) : pattern;
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        if (name.endsWith(extension, Qt::CaseInsensitive))
            names.append(name);
    }
    SortIgnoringCase(names);
    return names;
}

std::optional<std::error_code> FolderError(const QString& folder)
{
    std::error_code error;
    // Creating the iterator opens the folder; with the error argument a failure to open is
    // returned rather than thrown.
    const std::filesystem::directory_iterator listing(QFile::encodeName(folder).toStdString(), error);
    if (error)
        return error;
    return std::nullopt;
}

} // namespace kdm
