// The whole editor on line against the paced device simulator.
// Prints, for each screen that the status reply renews, the mean cost of one
// reply in its worst case (decoding into the image, the screen's renewal, the
// repaint of the controls it changed), and the share of one core the program
// uses while it idles on line on BLOCK, with the number of times a second it
// is woken meanwhile: once with the simulator handing over each byte as it
// comes off the wire, once in the batches of a USB-serial converter.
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

using namespace kdm;

constexpr int Replies = 2000;
// The latency timer that USB-serial converters ship with.
constexpr int ConverterLatencyMs = 16;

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

// Two status replies that differ in every meter, level and lamp a screen shows.
std::array<QByteArray, 2> AlternatingReplies()
{
    const QByteArray quiet = QByteArray(24, '0') + QByteArray(16, '@') + QByteArray(24, '0') + QByteArray(6, '@') + "00@0";
    QByteArray loud = quiet;
    for (int k = 0; k < 24; ++k)
        loud[k] = '8';
    for (int k = 24; k < 40; ++k)
        loud[k] = 'C';
    for (int k = 40; k < 64; ++k)
        loud[k] = '5';
    return {quiet, loud};
}

struct ScreenRow {
    const char* Name;
    Integer Id;
    // What changes besides the reply in the screen's worst case: ROUTING's
    // cross-points all turn over, as a scene recalled on the device turns them.
    bool FlipsCrossPoints;
};

const ScreenRow Screens[] = {
    {"BLOCK", ScreenBlock, false},        {"INPUT", ScreenInput, false},
    {"OUTPUT", ScreenOutput, false},      {"ROUTING", ScreenRouting, true},
    {"GROUP FADER", ScreenGroupFader, false}, {"REMOTE", ScreenRemote, false},
};

double MeanReplyMs(bench::OnLineEditor& program, const ScreenRow& screen)
{
    program.Editor().Navigator().ShowScreen(screen.Id);
    bench::RunUntil([] { return false; }, 500);
    program.TakeOverStatus();
    const auto replies = AlternatingReplies();
    auto& matrix = program.Session().Store.Image.RoutingMatrix;
    QElapsedTimer clock;
    qint64 spent = 0;
    for (int r = 0; r < Replies; ++r) {
        if (screen.FlipsCrossPoints) {
            for (auto& row : matrix)
                for (std::size_t c = 0; c < row.On.size(); ++c) {
                    row.On[c] = r % 2 ? True : False;
                    row.Att[c] = static_cast<Integer>(c % 2 ? -6 : 0);
                }
        }
        clock.start();
        program.StoreStatus(replies[static_cast<std::size_t>(r % 2)]);
        QCoreApplication::processEvents(); // the repaint of what changed
        spent += clock.nsecsElapsed();
    }
    program.Session().Link.StartStatusPoll();
    return static_cast<double>(spent) / 1e6 / Replies;
}

struct Idle {
    double share; // % of one core
    long wakeUpsPerSecond;
};

Idle IdleOnLine(const QString& simulator, const QStringList& lineOptions, int seconds)
{
    bench::OnLineEditor program(simulator, QStringList{QStringLiteral("--version"), QStringLiteral("1.30"),
                                                       QStringLiteral("--pace")} + lineOptions);
    if (!program.Ready())
        return {-1, -1};
    const Usage before = ProcessUsage();
    QEventLoop idling; // the program's own event loop, as a user leaves it
    QTimer::singleShot(seconds * 1000, &idling, &QEventLoop::quit);
    idling.exec();
    const Usage after = ProcessUsage();
    return {(after.cpuSeconds - before.cpuSeconds) / seconds * 100.0, (after.wakeUps - before.wakeUps) / seconds};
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
    const QString simulator = parser.value(simulatorPath);
    const int idleSeconds = parser.value(idle).toInt();

    {
        bench::OnLineEditor program(simulator, {QStringLiteral("--version"), QStringLiteral("1.30"), QStringLiteral("--pace")});
        if (!program.Ready())
            return 1;
        for (const ScreenRow& screen : Screens)
            std::printf("status reply on %-12s %.3f ms (mean of %d; aim < 1 ms)\n", screen.Name,
                        MeanReplyMs(program, screen), Replies);
    }

    const Idle byteByByte = IdleOnLine(simulator, {}, idleSeconds);
    const Idle batched =
        IdleOnLine(simulator, {QStringLiteral("--latency"), QString::number(ConverterLatencyMs)}, idleSeconds);
    if (byteByByte.share < 0 || batched.share < 0)
        return 1;
    // Nearly all of the idle cost is waking up, which the wake-ups a second
    // show beside the share.
    std::printf("idle on line at 9600 baud, byte by byte: %.2f %% of one core over %d s, %ld wake-ups a second "
                "(aim < 3 %%)\n",
                byteByByte.share, idleSeconds, byteByByte.wakeUpsPerSecond);
    std::printf("idle on line at 9600 baud, %d ms batches: %.2f %% of one core over %d s, %ld wake-ups a second "
                "(aim < 1 %%)\n",
                ConverterLatencyMs, batched.share, idleSeconds, batched.wakeUpsPerSecond);
    return 0;
}
