#include "app/connection_sequence.h"

#include "app/messages.h"
#include "app/parameter_file.h"
#include "app/projector_protocol.h"
#include "app/transfer_report.h"
#include "link/feedback_stop.h"
#include "link/firmware_generation.h"
#include "link/going_off_line.h"
#include "link/read_commands.h"
#include "link/read_protocol.h"
#include "link/status_poll_pause.h"
#include "model/firmware_gates.h"
#include "model/scene_sections.h"

#include <algorithm>
#include <optional>

namespace kdm {

namespace {

constexpr Integer PresentLevelsOff = 0;

template <typename Hook, typename... Args>
void Call(const Hook& hook, Args... args)
{
    if (hook)
        hook(args...);
}

void Show(LinkSession& session, Message message)
{
    ShowMessage(session.Box, message, QString(), session.OnLine());
}

// Message 1, unless the link has told of this loss already.
void ShowCannotConnect(LinkSession& session)
{
    Boolean& told = session.Link.State().LossTold;
    if (isTrue(told))
        return;
    told = True;
    kdm::ShowCannotConnect(session.Box, session.Link.PortOpenFailure(), session.OnLine());
}

void ResetPresentLevels(LinkSession& session)
{
    ResetMeters(session.Replies.PresentLevelIn, session.Replies.PresentLevelOut, PresentLevelsOff);
}

enum class ReadOutcome {
    Stored,  // a valid reply was stored
    GivenUp, // unanswered after the retries
    NoReply, // the reply failed its check, the link went down, or nothing could be sent
    Ended,   // the program is ending
};

// The one way the connection asks the device: places the read, transmits it
// and, while the port is open, waits for its end with the reply time-out
// running. The wait always ends: the link closes the reply record or the port
// on every outcome.
ReadOutcome ReadFromDevice(LinkSession& session, int kind)
{
    LinkController& link = session.Link;
    // A status read may still be awaited; its bytes must not be taken for this reply.
    if (!link.WaitForFreeLink())
        return link.IsEnding() ? ReadOutcome::Ended : ReadOutcome::NoReply;
    Exchange read;
    if (PlaceReadCommand(link, kind, 0))
        read = link.SendCommand();
    link.WaitFor(read);
    if (link.IsEnding())
        return ReadOutcome::Ended;
    switch (read.Outcome()) {
    case ExchangeOutcome::Answered:
        return ReadOutcome::Stored;
    case ExchangeOutcome::GivenUp:
        return ReadOutcome::GivenUp;
    default:
        return ReadOutcome::NoReply;
    }
}

void WarnOfFaderReset(LinkSession& session)
{
    if (session.FirmwareVersion() <= FaderResetFirmware && session.Replies.FaderResetPending == '1')
        Show(session, Message::FadersResetNotice);
}

// Sends the whole image to the device.
void SendEverything(LinkSession& session)
{
    RunReportingGiveUps(session, [&session] { session.Transfers->TransmitAll(TransmitMode::Everything); });
}

Integer MachineTypeLimitOf(const LinkSession& session)
{
    return MachineTypeLimitFor(session.FirmwareVersion(), session.Replies.MachineTypeLimit);
}

bool MachineTypeAboveLimit(const MachinePort& port, Integer limit) { return port.Type > limit; }

// The command-line file replaces the image; this run's SystemStatus stays.
// A file that cannot be loaded changes nothing of the image, which keeps the
// start-up file's settings; false then.
bool LoadCommandLineFile(LinkSession& session, const ConnectionHooks& hooks)
{
    const auto& version = session.Replies.DeviceVersion;
    const CodeTables codes{session.Tables,
                           QByteArray(reinterpret_cast<const char*>(version.data()), static_cast<qsizetype>(version.size()))};
    const QString& path = session.Flags.CommandLineFile;
    if (const auto error = LoadParameterFile(session.Store, codes, true, path)) {
        session.Box.Show(error->text(), MessageStyle{MessageButtons::Ok, MessageIcon::None}, QString());
        Call(hooks.LoadSkippedStartupFile);
        session.Store.Image.SystemStatus.StartFileFlag = False;
        return false;
    }
    RecallCurrentScene(session.Store.Image);
    session.Match.MatchFile(path);
    return true;
}

// The link window goes off line; the user is asked first (message 2), and
// may keep the system on line.
void RejectAtStart(LinkSession& session)
{
    session.Flags.ConfirmOffLine = True;
    session.OnLineControl.GoOffLine(nullptr);
}

// Sends the loaded command-line file, unless the device's firmware cannot
// take its projector protocol or machine types.
void SendCommandLineFile(LinkSession& session)
{
    RunFlags& flags = session.Flags;
    const RemoteSetup& remote = session.Store.Image.RemoteSetup;
    const double firmware = session.FirmwareVersion();

    flags.VersionRejected = False;
    if (session.OnLine() && remote.Projector.Code == UserDefineProtocol && firmware < UserDefineFirmware) {
        Show(session, Message::ProjectorNotSupported);
        flags.VersionRejected = True;
        ResetPresentLevels(session);
        RejectAtStart(session);
    }

    flags.VersionRejected = False;
    flags.ProjectorRejected = False;
    if (session.OnLine()) {
        const Integer limit = MachineTypeLimitOf(session);
        // Each port is reported, also once the first has taken the system off line.
        for (const MachinePort& port : remote.Machine.Port) {
            if (!MachineTypeAboveLimit(port, limit))
                continue;
            Show(session, Message::MachineTypeNotSupported);
            flags.ProjectorRejected = True;
            RejectAtStart(session);
        }
    }

    flags.ProjectorRejected = False;
    if (!session.OnLine())
        return;
    bool supported = true;
    if (firmware >= UserDefineFirmware) {
        // A failed read sends nothing either: the device's protocols are unknown.
        supported = CheckProjectorSupport(session.Store.Image, session.Replies, *session.Protocol.Link(),
                                          session.Box) == ProjectorSupport::Supported;
    } else if (remote.Projector.Code > EarlyProtocolLimit) {
        Show(session, Message::ProjectorNotSupported);
        session.Replies.DeviceVersion.fill(' ');
        supported = false;
    }
    if (!supported) {
        flags.VersionRejected = True;
        ResetPresentLevels(session);
        RejectAtStart(session);
        return;
    }
    Show(session, Message::LargeSoundWarning);
    SendEverything(session);
}

} // namespace

void StartLink(LinkSession& session, const ConnectionHooks& hooks)
{
    Call(hooks.ShowLinkWindow, session.Flags.DebugMode);
    if (ReadFromDevice(session, ReadKind::Version) == ReadOutcome::Ended)
        return;
    if (session.FirmwareVersion() >= MachineTypeLimitFirmware
        && ReadFromDevice(session, ReadKind::MachineTypeLimit) == ReadOutcome::Ended)
        return;

    SystemStatus& status = session.Store.Image.SystemStatus;
    if (!session.OnLine()) {
        ShowCannotConnect(session);
        ResetPresentLevels(session);
        if (isTrue(status.StartFileFlag))
            LoadCommandLineFile(session, hooks);
        status.StartOnLine = False;
    } else {
        // A file that could not be loaded is not sent: the device's own
        // settings are read as if no file had been named.
        if (isTrue(status.StartFileFlag) && LoadCommandLineFile(session, hooks)) {
            SendCommandLineFile(session);
        } else {
            WarnOfFaderReset(session);
            ReadWholeDevice(session, *session.Transfers);
        }
        status.StartOnLine = status.OnLineFlag;
    }

    Call(hooks.ShowBlockScreen);
    if (session.OnLine())
        session.Link.StartStatusPoll();
}

namespace {

// Ends a click whose read failed as after a give-up: message 1, and the
// dialog stays hidden with ConnectResult unchanged.
void EndFailedRead(LinkSession& session, const ConnectionHooks& hooks, ReadOutcome outcome)
{
    Call(hooks.SetBusyPointer, false);
    if (outcome == ReadOutcome::Ended)
        return;
    // A give-up has already taken the link off line where it was on line. A
    // reply that failed its check leaves the link as it was, so the click
    // does what the give-up would have: "Unable to connect" is never shown
    // over a system that stays on line.
    if (outcome == ReadOutcome::NoReply)
        session.Store.Image.SystemStatus.OnLineFlag = False;
    ShowCannotConnect(session);
    session.Link.State().BulkBusy = False;
}

// Reads for the connect dialog; false when the click has ended.
bool DialogRead(LinkSession& session, const ConnectionHooks& hooks, int kind)
{
    const ReadOutcome outcome = ReadFromDevice(session, kind);
    if (outcome == ReadOutcome::Stored)
        return true;
    EndFailedRead(session, hooks, outcome);
    return false;
}

// A feedback-reducer set-up that ended while the device did not answer is
// stopped on the device first: its transfer must not meet a device still
// busy with the set-up. False when the click has ended.
bool SendOwedFeedbackStop(LinkSession& session, const ConnectionHooks& hooks)
{
    OwedFeedbackStop& stop = session.Protocol.FeedbackStop;
    LinkController& link = session.Link;
    if (!stop.Owed())
        return true;
    Exchange sent;
    if (stop.Place(link.State()))
        sent = link.SendCommand();
    link.WaitFor(sent);
    if (!stop.Owed())
        return true;
    const bool givenUp = sent.Outcome() == ExchangeOutcome::GivenUp;
    EndFailedRead(session, hooks,
                  link.IsEnding() ? ReadOutcome::Ended : givenUp ? ReadOutcome::GivenUp : ReadOutcome::NoReply);
    return false;
}

// An Upload the device cannot take: the system is off line, the port stays open.
ConnectDialogEnd RejectUpload(LinkSession& session, const ConnectionHooks& hooks)
{
    session.Store.Image.SystemStatus.OnLineFlag = False;
    session.Link.StopStatusPoll();
    Call(hooks.SetBusyPointer, false);
    return ConnectDialogEnd::Unload;
}

// The checks before an Upload; nothing when the parameters may go out.
std::optional<ConnectDialogEnd> CheckUpload(LinkSession& session, const ConnectionHooks& hooks)
{
    const RemoteSetup& remote = session.Store.Image.RemoteSetup;
    const double firmware = session.FirmwareVersion();
    if (firmware >= UserDefineFirmware) {
        // Shows message 17 itself when it refuses.
        switch (CheckProjectorSupport(session.Store.Image, session.Replies, *session.Protocol.Link(), session.Box)) {
        case ProjectorSupport::Supported:
            break;
        case ProjectorSupport::NotSupported:
            return RejectUpload(session, hooks);
        case ProjectorSupport::ReadFailed:
            EndFailedRead(session, hooks, session.Link.IsEnding() ? ReadOutcome::Ended : ReadOutcome::NoReply);
            return ConnectDialogEnd::StayHidden;
        }
    } else if (remote.Projector.Code > EarlyProtocolLimit) {
        Show(session, Message::ProjectorNotSupported);
        return RejectUpload(session, hooks);
    }

    if (firmware >= MachineTypeLimitFirmware && !DialogRead(session, hooks, ReadKind::MachineTypeLimit))
        return ConnectDialogEnd::StayHidden;
    const Integer limit = MachineTypeLimitOf(session);
    const auto& ports = remote.Machine.Port;
    // One message however many ports use an unknown type.
    if (std::ranges::any_of(ports, [limit](const MachinePort& port) { return MachineTypeAboveLimit(port, limit); })) {
        Show(session, Message::MachineTypeNotSupported);
        return RejectUpload(session, hooks);
    }

    Show(session, Message::LargeSoundWarning);
    return std::nullopt;
}

} // namespace

ConnectDialogEnd ConnectDialogClick(LinkSession& session, const ConnectionHooks& hooks, Integer index,
                                    const std::function<void()>& hideDialog)
{
    const bool upload = index == UploadButton;
    const bool download = index == DownloadButton;
    CommandOnWork work(upload ? UserCommand::Upload : download ? UserCommand::Download : UserCommand::ConnectCancel,
                       hooks.TypedText ? hooks.TypedText() : nullptr);
    // A box that refused its text, or changed settings the user keeps from
    // going, ends the click as Cancel does: nothing has happened.
    if (!session.Work.Start(work) || (!upload && !download)) {
        session.Flags.ConnectResult = CancelButton;
        session.Flags.ConnectEndedEarly = false;
        Call(hooks.SetBusyPointer, false);
        return ConnectDialogEnd::Unload;
    }
    session.Flags.ConnectEndedEarly = true; // until the transfer has run
    LinkController& link = session.Link;
    SystemStatus& status = session.Store.Image.SystemStatus;

    if (session.Flags.DebugMode) {
        session.Log.SetStartTimeLabel(QStringLiteral("START TIME: ") + LogTimeStamp());
        session.Log.SetEndTimeLabel(QString());
    }
    Call(hideDialog);
    Call(hooks.SetBusyPointer, true);
    ResetLinkState(link.State());
    session.Protocol.Judge()->NewConnection();

    if (!isTrue(status.PortOpenFlag)) {
        link.CloseCommPort();
        status.PortOpenFlag = toBoolean(link.OpenCommPort());
        if (!isTrue(status.PortOpenFlag)) {
            ShowCannotConnect(session);
            Call(hooks.SetBusyPointer, false);
            return ConnectDialogEnd::StayHidden;
        }
    }
    // The user chose to connect: a read given up from here on takes the
    // system off line without asking whether to disconnect.
    session.Flags.ConfirmOffLine = False;

    // Off until the click is done: the reads below wait alone. A click that
    // ends early leaves it off; otherwise it runs again whatever the
    // transfer's outcome.
    StatusPollPause pause{link, PollRestart::Never};
    if (!DialogRead(session, hooks, ReadKind::Version) || !SendOwedFeedbackStop(session, hooks))
        return ConnectDialogEnd::StayHidden;
    if (download)
        WarnOfFaderReset(session);
    if (CheckUserDefineVersion(index, session.Store.Image, session.Replies, session.Box) == 0) {
        Call(hooks.SetBusyPointer, false);
        return ConnectDialogEnd::Unload;
    }

    if (download) {
        ReadWholeDevice(session, *session.Transfers);
        work.Replaced();
    } else {
        if (const auto end = CheckUpload(session, hooks))
            return *end;
        SendEverything(session);
    }

    pause.SetRestart(PollRestart::Always);
    session.Flags.ConnectResult = index;
    session.Flags.ConnectEndedEarly = false;
    Call(hooks.SetBusyPointer, false);
    return ConnectDialogEnd::Unload;
}

} // namespace kdm
