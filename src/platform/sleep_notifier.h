#pragma once

// The system notification that stops the link: the login manager announcing
// that the machine is about to sleep (PrepareForSleep on the system bus).
// Without a system bus nothing is ever announced.

#include <QObject>

namespace kdm {

class SleepNotifier : public QObject {
    Q_OBJECT
public:
    explicit SleepNotifier(QObject* parent = nullptr);

    // A system bus was found and the announcement is subscribed to.
    bool IsListening() const { return listening_; }

public slots:
    // The login manager's signal: true before sleeping, false after waking.
    void OnPrepareForSleep(bool sleeping);

signals:
    void systemSuspending();

private:
    bool listening_ = false;
};

} // namespace kdm
