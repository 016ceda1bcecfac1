#include "app/startup.h"

#include "model/comm_tables.h"
#include "model/default_image.h"
#include "model/scene_sections.h"
#include "platform/port_discovery.h"

#include <QDir>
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

QString StartupFilePath(const QString& programDir)
{
    return QDir(programDir).filePath(QString::fromLatin1(StartupFileName));
}

// The start-up file describes a saved state, not this run: whether a port is
// open, the device on line or a screen shown is this run's own business.
std::optional<FileError> LoadStartupFile(LinkSession& session, EquipmentTables& tables, const QString& path)
{
    SystemStatus& status = session.Store.Image.SystemStatus;
    const Boolean onLine = status.OnLineFlag;
    const Boolean portOpen = status.PortOpenFlag;
    const Integer screen = status.CurrentScreen;
    auto error = LoadParameterFile(session.Store, CodeTables{tables, QByteArray()}, false, path);
    status.OnLineFlag = onLine;
    status.PortOpenFlag = portOpen;
    status.CurrentScreen = screen;
    RecallCurrentScene(session.Store.Image);
    return error;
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

    // What the start-up file does not bring (missing, damaged or skipped), the
    // factory settings hold: an all-zero image holds values that no file or
    // device could take back.
    ParameterImage& image = session.Store.Image;
    const SystemStatus running = image.SystemStatus;
    image = DefaultImage();
    image.SystemStatus = running;

    if (request.LoadStartupFile)
        outcome.StartupFileError = LoadStartupFile(session, session.Tables, StartupFilePath(programDir));

    SystemStatus& status = session.Store.Image.SystemStatus;
    status.StartFileFlag = toBoolean(request.StartFileFlag);
    // The settings are the start-up file's until the connection loads the named one.
    session.Match.MatchFreshStart();
    session.Flags.CommandLineFile = request.FileName;
    session.Flags.DebugMode = request.DebugMode;
    session.Log.DebugMode = request.DebugMode;
    session.Flags.ForceFirstPort = request.ForceFirstPort;

    status.LanguageCode = languageCode;

    // The start-up file was read before the tables were built, so any code it
    // brought leaves no trace in their last rows.
    InitCommTables(session.Store);
    SetProjectorTable(session.Tables.ProjectorTable);
    InitMachineTypeTable(session.Tables.MachineTypeTable);

    session.Replies.StartupPending = True;
    ResetLevels(session);

    session.Link.SetPortPath(PortPathToOpen(devicePort, request.ForceFirstPort));
    session.Link.State().MaxRetries = NormalMaxRetries;
    return outcome;
}

std::optional<FileError> LoadSkippedStartupFile(LinkSession& session, const QString& programDir)
{
    SystemStatus& status = session.Store.Image.SystemStatus;
    const Integer language = status.LanguageCode;
    // The tables are built by now; a copy takes whatever code the file brings,
    // so that, as at start-up, the file leaves no trace in their last rows.
    EquipmentTables tables = session.Tables;
    auto error = LoadStartupFile(session, tables, StartupFilePath(programDir));
    status.StartFileFlag = False;
    session.Match.MatchFreshStart();
    status.LanguageCode = language;
    ResetLevels(session);
    return error;
}

} // namespace kdm
