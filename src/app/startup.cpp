#include "app/startup.h"

#include "model/comm_tables.h"
#include "model/scene_sections.h"
#include "platform/port_discovery.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace kdm {

Integer GetLanguageCode()
{
    return QLocale().language() == QLocale::Japanese ? 81 : 1;
}

AppFontChoice AppFontFor(Integer languageCode)
{
    if (languageCode == 81)
        return {QString::fromUtf8("ＭＳ Ｐゴシック"), 9};
    return {QStringLiteral("Arial"), 8};
}

namespace {

// The start-up file describes a saved state, not this run: whether a port is
// open, the device on line or a screen shown is this run's own business.
void LoadStartupFile(LinkSession& session, const QString& path, StartupOutcome& outcome)
{
    SystemStatus& status = session.Store.Image.SystemStatus;
    const Boolean onLine = status.OnLineFlag;
    const Boolean portOpen = status.PortOpenFlag;
    const Integer screen = status.CurrentScreen;
    outcome.StartupFileError = LoadParameterFile(session.Store, CodeTables{session.Tables, QByteArray()}, false, path);
    status.OnLineFlag = onLine;
    status.PortOpenFlag = portOpen;
    status.CurrentScreen = screen;
    RecallCurrentScene(session.Store.Image);
}

// The levels the device reports anew once connected start from 0 dB, and
// every cross-point from no attenuation.
void ResetLevels(LinkSession& session)
{
    ParameterImage& image = session.Store.Image;
    for (RoutingRow& row : image.RoutingMatrix)
        row.Att.fill(0);
    for (int k = 0; k < 8; ++k) {
        session.Replies.PresentLevelIn[k] = 0;
        session.Replies.PresentLevelOut[k] = 0;
        image.InputBlock.Channel[k].Fader = 0;
        image.OutputBlock.Channel[k].Fader = 0;
        image.GroupTable[k].Level = 0;
    }
}

} // namespace

StartupOutcome PrepareStartup(LinkSession& session, const QString& programDir, const QStringList& arguments,
                              const QString& devicePort, Integer languageCode)
{
    StartupOutcome outcome;
    const CommandLine line = ParseCommandLine(RawCommandLine(arguments));
    outcome.Request = InterpretCommandLine(line);
    const StartupRequest& request = outcome.Request;

    if (request.LoadStartupFile)
        LoadStartupFile(session, QDir(programDir).filePath(QString::fromLatin1(StartupFileName)), outcome);

    SystemStatus& status = session.Store.Image.SystemStatus;
    status.StartFileFlag = toBoolean(request.StartFileFlag);
    status.CurrentFileName = QFile::encodeName(request.CurrentFileName);
    session.Flags.DebugMode = request.DebugMode;
    session.Log.DebugMode = request.DebugMode;
    session.Flags.ForceFirstPort = request.ForceFirstPort;
    const QFileInfo file(request.CurrentFileName);
    session.Flags.CurrentFileTitle = !request.CurrentFileName.isEmpty() && file.exists() ? file.fileName() : QString();

    status.LanguageCode = languageCode;

    // The start-up file was read before the tables were built, so any code it
    // brought leaves no trace in their last rows.
    InitCommTables(session.Store);
    SetProjectorTable(session.Tables.ProjectorTable);
    InitMachineTypeTable(session.Tables.MachineTypeTable);

    session.Replies.StartupPending = True;
    session.Marking.ParamChanged = False;
    ResetLevels(session);

    session.Link.SetPortPath(PortPathToOpen(devicePort, request.ForceFirstPort));
    session.Link.State().MaxRetries = NormalMaxRetries;
    return outcome;
}

} // namespace kdm
