#pragma once

#include "link/link_controller.h"

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kdm::test {

// The reply time-out of a link to the simulator while no test is about the
// time-out: long enough for a simulator starved of the processor.
inline constexpr int BusyMachineReplyTimeoutMs = 5000;

// The device simulator (build/bin/devicesim) running for one test: started with
// the given options (see devicesim --help), serving a pseudo-terminal at
// portPath(), stopped when this object goes. Its memory can be read and
// preset through the simulator's control requests.
class DeviceSimulator {
public:
    explicit DeviceSimulator(const QStringList& arguments = {});
    ~DeviceSimulator();
    DeviceSimulator(const DeviceSimulator&) = delete;
    DeviceSimulator& operator=(const DeviceSimulator&) = delete;

    // The reply time-out a link to this simulator runs with. Beside a busy
    // machine the simulator may answer later than the device's half second;
    // the link would send the command again and the test would see what a
    // user's device never causes. A simulator told to stay silent or to spoil
    // a reply shows the time-out itself, so it keeps the device's own. One
    // that restarts after a reset keeps the busy machine's: the test of the
    // restart sets the device's own for the version read it is about.
    int LinkReplyTimeout() const { return timeOutShown_ ? ReplyTimeoutMs : BusyMachineReplyTimeoutMs; }

    // False when the simulator did not start or has ended.
    bool isRunning() const;
    // The serial port to open (e.g. "/dev/pts/7"); empty when it did not start.
    QString portPath() const { return portPath_; }

    // Every block the simulator holds, keyed "STEM SEL": "IM1 0" holds the data
    // of the last CIM1 with selector '0' (without code and selector), "AMX -"
    // that of CAMX, "AST -" the status reply as RAST returns it.
    QMap<QString, QByteArray> state();
    // One block of state(); empty when the simulator holds none.
    QByteArray block(const QString& stem, char selector = '0');
    // Presets one block; false when the simulator has no such block or length.
    bool setBlock(const QString& stem, char selector, const QByteArray& data);

    // From now on the simulator answers no command with this four-letter code.
    bool silence(const QByteArray& code);
    // The next count commands, after those of the requests before, are
    // refused ('N' CR), or get no answer at all.
    bool refuse(int count);
    bool ignore(int count);
    // Recalls scene (1 to 20) as the device's panel does: the program's
    // recall command's copy, then the status reports the scene.
    bool recall(int scene);
    // The same once the device takes the next command that begins with
    // start (one refused or unanswered is not taken): just before it carries
    // the command out, or just after.
    bool recallBefore(int scene, const QByteArray& start);
    bool recallAfter(int scene, const QByteArray& start);
    // Pulls the cable now: the simulator closes its pty and exits. True once it has.
    bool pullCable();
    // Waits for the simulator to end by itself (--close-after); true when it did.
    bool waitForExit(int msecs = 20000);

private:
    QByteArray readLine(int msecs);
    // Sends one control request; true when the simulator answered "ok".
    bool request(const QByteArray& line);

    QProcess process_;
    QString portPath_;
    bool timeOutShown_ = false;
};

// Points link at device, as the program finds its port, with the device's
// reply time-out; InitLink opens it.
void AttachLink(LinkController& link, const DeviceSimulator& device);

} // namespace kdm::test
