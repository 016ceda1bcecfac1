// The whole editor on line against the paced device simulator, showing BLOCK.
// Prints the mean cost of one status reply on the screen (decoding into the
// image, the screen's renewal, the repaint of the controls it changed) and
// the share of one core the program uses while it idles on line, with the
// number of times a second it is woken meanwhile.
// Usage: screen_status_bench [--idle SECONDS] [--devicesim PATH]

#include "screens/on_line_editor.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTimer>

#include <array>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int Replies = 2000;

struct Usage {
    double cpuSeconds;
    long wakeUps; // the times the program slept and was woken
};

Usage ProcessUsage()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
            usage.ru_nvcsw};
}

// Two status replies that differ in every meter, level and lamp the screen shows.
std::array<QByteArray, 2> AlternatingReplies()
{
    const QByteArray quiet = QByteArray(24, '0') + QByteArray(16, '@') + QByteArray(24, '0') + QByteArray(6, '@') + "00@0";
    QByteArray loud = quiet;
    for (int k = 0; k < 24; ++k)
        loud[k] = '8';
    for (int k = 40; k < 64; ++k)
        loud[k] = '5';
    for (int k = 24; k < 40; ++k)
        loud[k] = 'C';
    return {quiet, loud};
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QCommandLineParser parser;
    const QCommandLineOption idle(QStringLiteral("idle"), QStringLiteral("Seconds of idling."), QStringLiteral("s"),
                                  QStringLiteral("30"));
    const QCommandLineOption simulatorPath(QStringLiteral("devicesim"), QStringLiteral("The device simulator."),
                                           QStringLiteral("path"), QCoreApplication::applicationDirPath() + "/devicesim");
    parser.addOptions({idle, simulatorPath});
    parser.process(app);

    kdm::bench::OnLineEditor program(parser.value(simulatorPath), {QStringLiteral("--version"), QStringLiteral("1.30"),
                                                                   QStringLiteral("--pace")});
    if (!program.Ready())
        return 1;

    const int idleSeconds = parser.value(idle).toInt();
    const Usage before = ProcessUsage();
    QEventLoop idling; // the program's own event loop, as a user leaves it
    QTimer::singleShot(idleSeconds * 1000, &idling, &QEventLoop::quit);
    idling.exec();
    const Usage after = ProcessUsage();
    const double idleShare = (after.cpuSeconds - before.cpuSeconds) / idleSeconds * 100.0;
    // Nearly all of the idle cost is waking up: once for every batch of bytes
    // the line delivers, which at 9600 baud can be every byte.
    const long wakeUpsPerSecond = (after.wakeUps - before.wakeUps) / idleSeconds;

    program.TakeOverStatus();
    const auto replies = AlternatingReplies();
    QElapsedTimer clock;
    clock.start();
    for (int r = 0; r < Replies; ++r) {
        program.StoreStatus(replies[static_cast<std::size_t>(r % 2)]);
        QCoreApplication::processEvents(); // the repaint of what changed
    }
    const double perReplyMs = static_cast<double>(clock.nsecsElapsed()) / 1e6 / Replies;

    std::printf("status reply on BLOCK: %.3f ms (mean of %d; aim < 1 ms)\n", perReplyMs, Replies);
    std::printf("idle on line at 9600 baud: %.2f %% of one core over %d s, %ld wake-ups a second (aim < 3 %%)\n",
                idleShare, idleSeconds, wakeUpsPerSecond);
    return 0;
}
