// The whole editor on line against the device simulator, showing ROUTING.
// Prints the mean cost of one status reply on the screen: the decoding into
// the image, the recolouring of the 160 cross-point cells and the repaint of
// the cells that changed. Every other reply turns every cross-point over.
// Usage: routing_status_bench [--devicesim PATH]

#include "link/read_commands.h"
#include "link/reply_decoder.h"
#include "program/editor_application.h"
#include "transfer/bench_session.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Replies = 2000;

bool RunUntil(const std::function<bool()>& condition, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QCommandLineParser parser;
    const QCommandLineOption simulatorPath(QStringLiteral("devicesim"), QStringLiteral("The device simulator."),
                                           QStringLiteral("path"), QCoreApplication::applicationDirPath() + "/devicesim");
    parser.addOption(simulatorPath);
    parser.process(app);

    kdm::bench::SimulatorProcess simulator(parser.value(simulatorPath), {QStringLiteral("--version"), QStringLiteral("1.30")});
    if (simulator.PortPath().isEmpty()) {
        std::fprintf(stderr, "the device simulator did not start\n");
        return 1;
    }
    qputenv("KDM_Q410T_PORT", simulator.PortPath().toLocal8Bit());
    QTemporaryDir lock;
    kdm::EditorApplication editor(QApplication::applicationDirPath(), lock.path());
    if (!editor.Start({}))
        return 1;
    kdm::LinkSession& session = editor.Session();
    if (!RunUntil([&] { return session.OnLine() && !kdm::isTrue(session.Replies.StartupPending); }, 120000)) {
        std::fprintf(stderr, "the editor did not go on line\n");
        return 1;
    }
    editor.Navigator().ShowScreen(kdm::ScreenRouting);
    RunUntil([] { return false; }, 500);

    // The replies come from here now, not from the device.
    session.Link.StopStatusPoll();
    RunUntil([&] { return !kdm::isTrue(session.Link.State().Reply().Active); }, 2000);
    const QByteArray reply = QByteArray(24, '0') + QByteArray(16, '@') + QByteArray(24, '0') + QByteArray(6, '@') + "00@0";
    kdm::ReplyTargets targets{session.Store, session.Tables, session.Replies, session.Link.State(),
                              session.Protocol.RefreshFromStatus};
    auto& matrix = session.Store.Image.RoutingMatrix;
    QElapsedTimer clock;
    qint64 spent = 0;
    for (int r = 0; r < Replies; ++r) {
        // Outside the timing: the cross-points change as a scene recall would change them.
        for (auto& row : matrix)
            for (std::size_t c = 0; c < row.On.size(); ++c) {
                row.On[c] = r % 2 ? kdm::True : kdm::False;
                row.Att[c] = static_cast<kdm::Integer>(c % 2 ? -6 : 0);
            }
        clock.start();
        kdm::StoreReply(kdm::ReadKind::Status, 0,
                        kdm::ReplyBytes(reinterpret_cast<const std::uint8_t*>(reply.constData()),
                                        static_cast<std::size_t>(reply.size())),
                        targets);
        QCoreApplication::processEvents(); // the repaint of what changed
        spent += clock.nsecsElapsed();
    }
    const double perReplyMs = static_cast<double>(spent) / 1e6 / Replies;
    std::printf("status reply on ROUTING, 160 cells recoloured: %.3f ms (mean of %d; aim < 1 ms)\n", perReplyMs,
                Replies);
    session.Link.EndLink();
    return 0;
}
