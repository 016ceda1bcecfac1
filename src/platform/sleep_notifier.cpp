/*
 * Subscribes once, at construction, to the login manager's sleep signal and passes on only its
 * true half.
 */
#include "platform/sleep_notifier.h"

#include <QDBusConnection>

namespace kdm {

SleepNotifier::SleepNotifier(QObject* parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    // Qt finds the slot by this text at run time, so its name and bool parameter must match.
    listening_ = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                             QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                             this, SLOT(OnPrepareForSleep(bool)));
}

void SleepNotifier::OnPrepareForSleep(bool sleeping)
{
    if (sleeping)
        emit systemSuspending();
}

} // namespace kdm
