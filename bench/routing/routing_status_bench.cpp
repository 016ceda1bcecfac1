// The whole editor on line against the device simulator, showing ROUTING.
// Prints the mean cost of one status reply on the screen: the decoding into
// the image, the recolouring of the 160 cross-point cells and the repaint of
// the cells that changed. Every other reply turns every cross-point over.
// Usage: routing_status_bench [--devicesim PATH]

#include "screens/on_line_editor.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>

#include <cstdio>

namespace {

constexpr int Replies = 2000;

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

    kdm::bench::OnLineEditor program(parser.value(simulatorPath), {QStringLiteral("--version"), QStringLiteral("1.30")});
    if (!program.Ready())
        return 1;
    program.Editor().Navigator().ShowScreen(kdm::ScreenRouting);
    kdm::bench::RunUntil([] { return false; }, 500);

    program.TakeOverStatus();
    const QByteArray reply = QByteArray(24, '0') + QByteArray(16, '@') + QByteArray(24, '0') + QByteArray(6, '@') + "00@0";
    auto& matrix = program.Session().Store.Image.RoutingMatrix;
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
        program.StoreStatus(reply);
        QCoreApplication::processEvents(); // the repaint of what changed
        spent += clock.nsecsElapsed();
    }
    const double perReplyMs = static_cast<double>(spent) / 1e6 / Replies;
    std::printf("status reply on ROUTING, 160 cells recoloured: %.3f ms (mean of %d; aim < 1 ms)\n", perReplyMs,
                Replies);
    return 0;
}
