#pragma once

// One copy of the program runs per user, since only one may hold the device.

#include "platform/message_box.h"

#include <QLockFile>
#include <QString>

namespace kdm {

// Why start-up ends at once without the lock that keeps a second copy from
// starting: another copy holds it, or it cannot be made at lockPath. Said in a
// box and on standard error, for a copy started from a terminal.
void ShowInstanceLockRefused(MessageBox& box, QLockFile::LockError error, const QString& lockPath);

} // namespace kdm
