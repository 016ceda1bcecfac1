/*
 * Runs the simulator as a child process and talks to it in text lines over its standard input and
 * output. The first line it prints is the port path; after that each request goes out as one line
 * and the call blocks until the answer or the time-out.
 */
#include "support/device_simulator.h"

#include <QDeadlineTimer>

namespace kdm::test {

namespace {

// Generous for a machine kept busy by other work; only a failure waits this long.
constexpr int StartTimeoutMs = 20000;
constexpr int RequestTimeoutMs = 20000;

} // namespace

DeviceSimulator::DeviceSimulator(const QStringList& arguments)
    : timeOutShown_(arguments.contains(QStringLiteral("--silent")) || arguments.contains(QStringLiteral("--surplus-byte")))
{
    // Error output goes straight to the test's own, so it never mixes with the reply lines read
    // from standard output.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(KDM_BIN_DIR "/devicesim"), arguments);
    if (process_.waitForStarted(StartTimeoutMs))
        portPath_ = QString::fromLocal8Bit(readLine(StartTimeoutMs));
}

DeviceSimulator::~DeviceSimulator()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

bool DeviceSimulator::isRunning() const
{
    // A process can run without having printed its port line, so both are asked.
    return process_.state() == QProcess::Running && !portPath_.isEmpty();
}

QByteArray DeviceSimulator::readLine(int msecs)
{
    // One deadline covers the whole wait, because a wake-up may bring only part of a line.
    const QDeadlineTimer deadline(msecs);
    while (!process_.canReadLine()) {
        if (deadline.hasExpired() || !process_.waitForReadyRead(int(deadline.remainingTime())))
            return {};
    }
    return process_.readLine().trimmed();
}

QMap<QString, QByteArray> DeviceSimulator::state()
{
    QMap<QString, QByteArray> blocks;
    if (!isRunning())
        return blocks;
    process_.write("dump\n");
    // An empty line also stands for a time-out, so the loop cannot hang; the blocks read up to
    // then are returned.
    for (QByteArray line = readLine(RequestTimeoutMs); !line.isEmpty() && line != "end";
         line = readLine(RequestTimeoutMs)) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3)
            blocks.insert(QString::fromLatin1(words[0] + ' ' + words[1]), QByteArray::fromHex(words[2]));
    }
    return blocks;
}

QByteArray DeviceSimulator::block(const QString& stem, char selector)
{
    return state().value(stem + QLatin1Char(' ') + QLatin1Char(selector));
}

bool DeviceSimulator::setBlock(const QString& stem, char selector, const QByteArray& data)
{
    if (!isRunning())
        return false;
    // The data travels as hex, so a byte such as a line feed or a blank cannot break up the
    // request line.
    process_.write("set " + stem.toLatin1() + ' ' + selector + ' ' + data.toHex() + '\n');
    return readLine(RequestTimeoutMs) == "ok";
}

bool DeviceSimulator::request(const QByteArray& line)
{
    if (!isRunning())
        return false;
    process_.write(line + '\n');
    return readLine(RequestTimeoutMs) == "ok";
}

bool DeviceSimulator::silence(const QByteArray& code) { return request("silence " + code); }

bool DeviceSimulator::refuse(int count) { return request("refuse " + QByteArray::number(count)); }

bool DeviceSimulator::ignore(int count) { return request("ignore " + QByteArray::number(count)); }

bool DeviceSimulator::recall(int scene) { return request("recall " + QByteArray::number(scene)); }

bool DeviceSimulator::recallBefore(int scene, const QByteArray& start)
{
    return request("recall " + QByteArray::number(scene) + " before " + start);
}

bool DeviceSimulator::recallAfter(int scene, const QByteArray& start)
{
    return request("recall " + QByteArray::number(scene) + " after " + start);
}

bool DeviceSimulator::pullCable()
{
    if (!isRunning())
        return false;
    process_.write("pull\n");
    return readLine(RequestTimeoutMs) == "ok" && waitForExit(RequestTimeoutMs);
}

bool DeviceSimulator::waitForExit(int msecs)
{
    // waitForFinished returns false for a process that has already ended, hence the look at the
    // state first.
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(msecs);
}

void AttachLink(LinkController& link, const DeviceSimulator& device)
{
    link.SetPortPath(device.portPath());
    link.SetReplyTimeout(device.LinkReplyTimeout());
}

} // namespace kdm::test
