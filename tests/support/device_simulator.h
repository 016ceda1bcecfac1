#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kdm::test {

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

    // Pulls the cable now: the simulator closes its pty and exits. True once it has.
    bool pullCable();
    // Waits for the simulator to end by itself (--close-after); true when it did.
    bool waitForExit(int msecs = 5000);

private:
    QByteArray readLine(int msecs);

    QProcess process_;
    QString portPath_;
};

} // namespace kdm::test
