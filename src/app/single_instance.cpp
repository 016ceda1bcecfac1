/*
 * Tells the user why start-up stops: LockFailedError means another copy holds the lock, other
 * errors that the lock could not be made.
 */
#include "app/single_instance.h"

#include "app/messages.h"

#include <QDir>

namespace kdm {

void ShowInstanceLockRefused(MessageBox& box, QLockFile::LockError error, const QString& lockPath)
{
    const QString text = error == QLockFile::LockFailedError
        ? QStringLiteral("KDM-Q410T Manager is already running.")
        : QStringLiteral("KDM-Q410T Manager cannot tell whether it is already running: the lock file %1 cannot be "
                         "created.")
              .arg(QDir::toNativeSeparators(lockPath));
    // The "%s" keeps a percent sign in the path from being read as a format.
    qWarning("%s", qPrintable(text));
    box.Show(text, {MessageButtons::Ok, MessageIcon::Exclamation}, MessageTitle.toString());
}

} // namespace kdm
