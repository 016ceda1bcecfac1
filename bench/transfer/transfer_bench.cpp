// Times a whole Upload (TransmitAll) and a whole Download (read everything)
// of an image with all twenty scenes stored against the device simulator
// pacing its line at 9600 baud 8O1, and prints each beside the time the same
// bytes need on such a line plus the pauses the transfer must make.
//
// Usage: transfer_bench [--version d.dd] [--devicesim PATH]

#include "transfer/bench_session.h"
#include "counting_port.h"

#include "app/link_session.h"
#include "app/parameter_file.h"
#include "app/startup.h"
#include "link/bulk_sync.h"
#include "link/read_commands.h"
#include "link/read_protocol.h"
#include "model/scene_sections.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace kdm::bench {

namespace {

constexpr double BitsPerByte = 11; // start, eight data, parity, stop
// At 11 bits a byte takes 11 / 9600 s, about 1.146 ms.
constexpr double Baud = 9600;

// Name is not copied, so it must outlive the run, as the string literals passed here do.
struct Run {
    const char* Name;
    CountingPort::Counts Counts;
    double PrescribedWaits = 0; // seconds
    double Measured = 0;        // seconds

    // The least time the line allows, with both directions summed as if they never overlap. For
    // example, 4800 bytes out and 4800 in give 9600 * 11 / 9600 = 11 s, and the waits come on top.
    double Bound() const { return static_cast<double>(Counts.Sent + Counts.Received) * BitsPerByte / Baud + PrescribedWaits; }
};

// Returns the exit code, so that RunBench can report and leave in one statement.
int Fail(const QString& why)
{
    std::fprintf(stderr, "transfer_bench: %s\n", qPrintable(why));
    return 1;
}

// The factory parameters with every scene memory stored under its own name.
bool LoadFullImage(LinkSession& session, const QString& programDir)
{
    const QString path = QDir(programDir).filePath(QString::fromLatin1(FactoryFileName));
    if (const auto error = LoadParameterFile(session.Store, CodeTables{session.Tables, {}}, true, path)) {
        Fail(error->Description);
        return false;
    }
    ParameterImage& image = session.Store.Image;
    RecallCurrentScene(image);
    // False marks a memory as stored. RunBench counts these flags after the download to see that
    // the scenes came back.
    image.SceneEmpty.fill(False);
    for (int s = 0; s < SceneCount; ++s) {
        const QByteArray name = QByteArray("SCENE ") + QByteArray::number(s + 1);
        auto& stored = image.SceneHeader.SceneTable[static_cast<std::size_t>(s)].Name;
        // Blanks first, because the names differ in length ("SCENE 1" has 7 characters, "SCENE 20"
        // has 8) and must leave nothing of an older name behind.
        stored.fill(' ');
        std::copy(name.begin(), name.end(), stored.begin());
    }
    return true;
}

// Counts from earlier traffic are dropped first, so the version exchange and the previous transfer
// stay out of the figures. The transfer has to be finished when its call returns, since the counts
// are copied right then. The waits are only stored for Bound() and do not change the measured
// time.
template <typename Transfer>
Run Measure(const char* name, CountingPort& port, double waits, Transfer transfer)
{
    port.ResetCounts();
    QElapsedTimer clock;
    clock.start();
    transfer();
    Run run{name, port.Counted(), waits, static_cast<double>(clock.nsecsElapsed()) / 1e9};
    return run;
}

void Print(const QString& firmware, const std::vector<Run>& runs)
{
    std::printf("Whole-image transfers, firmware %s, %d scenes stored, %g baud, %g bits a byte\n",
                qPrintable(firmware), SceneCount, Baud, BitsPerByte);
    std::printf("%-9s %9s %10s %9s %8s %9s %11s %7s\n", "transfer", "commands", "bytes out", "bytes in", "waits s",
                "bound s", "measured s", "ratio");
    // The ratio is measured time over bound: 1.0000 is the limit of the line, and 1.0500 means
    // five per cent slower.
    for (const Run& r : runs) {
        std::printf("%-9s %9lld %10lld %9lld %8.3f %9.3f %11.3f %7.4f\n", r.Name,
                    static_cast<long long>(r.Counts.Commands), static_cast<long long>(r.Counts.Sent),
                    static_cast<long long>(r.Counts.Received), r.PrescribedWaits, r.Bound(), r.Measured,
                    r.Measured / r.Bound());
    }
}

int RunBench(const QString& firmware, const QString& simulator, const QString& programDir)
{
    // Declared first and therefore destroyed last, so the simulator outlives the session and the
    // port.
    SimulatorProcess sim(simulator, {QStringLiteral("--pace"), QStringLiteral("--version"), firmware});
    if (sim.PortPath().isEmpty())
        return Fail(QStringLiteral("the device simulator %1 did not start").arg(simulator));

    CountingPort port;
    ConsoleMessageBox box;
    ConsoleLinkEvents events;
    LinkSession session(port, box, events);
    NoDisplay display;
    BulkSync sync(session.Parts(), display);
    // Nothing in this program runs the editor's start-up, so the pending flag is cleared by hand.
    session.Replies.StartupPending = False;
    session.Link.SetPortPath(sim.PortPath());
    session.Link.InitLink();
    if (!isTrue(session.Store.Image.SystemStatus.PortOpenFlag))
        return Fail(session.Link.PortOpenFailure());
    // Asked before either transfer, because the download below is given DeviceVersion. It also
    // proves that the simulator answers before anything is timed.
    if (!PlaceReadCommand(session.Link, ReadKind::Version, 0))
        return Fail(QStringLiteral("the version read could not be placed"));
    session.Link.SendCommand();
    if (session.Link.WaitForReply() != ExchangeOutcome::Answered)
        return Fail(QStringLiteral("the simulator does not answer on %1").arg(sim.PortPath()));
    if (!LoadFullImage(session, programDir))
        return 1;

    std::vector<Run> runs;
    // The pause is turned from milliseconds into seconds and becomes part of the bound; otherwise
    // the ratio would count a required wait as lost time.
    runs.push_back(Measure("Upload", port, SceneHeaderPauseMs / 1000.0,
                           [&] { sync.TransmitAll(TransmitMode::Everything); }));
    // Measure gives a time even for a transfer that broke off, so the link is checked before the
    // figure is used.
    if (!session.OnLine())
        return Fail(QStringLiteral("the link was lost during the upload"));

    // Read into an image that holds nothing of what was sent.
    const SystemStatus running = session.Store.Image.SystemStatus;
    // The device shadow is emptied along with the image, but the system status is put back,
    // because it holds the state of the running link, PortOpenFlag included.
    session.Store.Image = {};
    session.Store.Image.SystemStatus = running;
    session.Store.DeviceShadow = {};
    runs.push_back(Measure("Download", port, 0, [&] {
        SyncWholeImage(sync, session.Replies.DeviceVersion, SyncOp::ReadEverything);
    }));
    // A download cut short would show too good a time, so the table is printed only when the link
    // still stands and exactly SceneCount flags are False.
    const auto& empty = session.Store.Image.SceneEmpty;
    if (!session.OnLine() || std::ranges::count(empty, False) != SceneCount)
        return Fail(QStringLiteral("the download did not bring back all %1 scenes").arg(SceneCount));

    Print(firmware, runs);
    return 0;
}

} // namespace

} // namespace kdm::bench

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times whole-image transfers against the paced device simulator."));
    parser.addHelpOption();
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Firmware the simulator reports."),
                                     QStringLiteral("d.dd"), QStringLiteral("1.30"));
    const QCommandLineOption simulator(QStringLiteral("devicesim"), QStringLiteral("The device simulator."),
                                       QStringLiteral("path"), QCoreApplication::applicationDirPath() + "/devicesim");
    parser.addOption(version);
    parser.addOption(simulator);
    // Ends the program itself on --help or an unknown option, so RunBench is not reached then.
    parser.process(app);
    return kdm::bench::RunBench(parser.value(version), parser.value(simulator), QCoreApplication::applicationDirPath());
}
