/*
 * Runs the device simulator as a child process and sends the link's messages to standard error.
 * The constructor blocks until the child has printed its terminal's path; a failure leaves that
 * path empty. The destructor lets the child end by itself before killing it.
 */
#include "bench_session.h"

#include <cstdio>

namespace kdm::bench {

namespace {

constexpr int StartTimeoutMs = 10000;

void PrintError(const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); }

} // namespace

SimulatorProcess::SimulatorProcess(const QString& program, const QStringList& arguments)
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(program, arguments);
    if (!process_.waitForStarted(StartTimeoutMs))
        return;
    // The first line it prints is the terminal to open.
    while (!process_.canReadLine()) {
        // The limit applies to each wait for output, not to the loop as a whole.
        if (!process_.waitForReadyRead(StartTimeoutMs))
            return;
    }
    portPath_ = QString::fromLocal8Bit(process_.readLine().trimmed());
}

SimulatorProcess::~SimulatorProcess()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.closeWriteChannel(); // the simulator ends with its standard input
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(3000);
    }
}

Integer ConsoleMessageBox::Show(const QString& prompt, MessageStyle, const QString&)
{
    // A carriage return would make a terminal write over the line.
    PrintError(QStringLiteral("message: ") + QString(prompt).replace(u'\r', u' '));
    return MsgOk;
}

void ConsoleLinkEvents::ShowMessage(Integer index) { PrintError(QStringLiteral("link message %1").arg(index)); }

} // namespace kdm::bench
