// The link window's handlers: the receive event, line events, the system
// notification and the ticks of the four timers.

#include "link/going_off_line.h"
#include "link/link_controller.h"
#include "model/reply_check.h"

namespace kdm {

void LinkController::OnByteReceived() { ReceiveStep(); }

void LinkController::OnLineEvent(SerialLineEvent event)
{
    switch (event) {
    case SerialLineEvent::PortGone:
        // An awaited answer can no longer come: the receive step meets the
        // closed port and takes the link off line. With nothing awaited, the
        // next transmission finds the port gone.
        ReceiveStep();
        break;
    case SerialLineEvent::LineError:
        LineLoss();
        break;
    }
}

void LinkController::ReceiveStep()
{
    auto& reply = state_.Reply();
    if (!isTrue(reply.Active))
        return;
    switch (ReceiveFrame(reply.Length)) {
    case FramePortError:
        reply.Status = FramePortError;
        reply.Active = False;
        state_.InFlight.Settle(ExchangeOutcome::Lost);
        break;
    case FrameRefused:
        RetransmitAfterRefusal();
        break;
    case FrameComplete:
        AcceptReply();
        break;
    default:
        break;
    }
    ResumePollAfterReply();
}

void LinkController::RetransmitAfterRefusal()
{
    auto& reply = state_.Reply();
    reply.Status = FrameRefused;
    reply.Active = False;
    state_.Send().Active = True;
    ++state_.NakCount;
    state_.NakRecovery = True;
    if (state_.NakCount > MaxRefusals) {
        // The device did not take the command: its sender can tell that from
        // a command the link lost, which the device may have taken.
        state_.InFlight.Settle(ExchangeOutcome::Refused);
        if (!SendBufferHoldsReset()) {
            CommOffLine();
            return;
        }
        // The reset's sender says that the device did not take it, and that
        // the link is lost with it: one message for one outcome.
        FailLink();
        state_.LossTold = True;
        return;
    }
    Timer1.stop();
    state_.AckSeen = False;
    state_.NakSeen = False;
    SendCommand();
}

void LinkController::AcceptReply()
{
    auto& reply = state_.Reply();
    const auto data = std::span<const std::uint8_t>(state_.RxBuf).first(static_cast<std::size_t>(reply.Length));
    const ReplyVerdict verdict = CheckReply(reply.Kind, reply.Sub, data);
    if (BreaksLink(verdict)) {
        // A byte out of range means the line is garbling: the link is broken.
        LogEvent({SentHexList, SentTextList}, QString::fromLatin1(ReplyErrorText(verdict)));
        CommOffLine();
        return;
    }
    if (verdict != ReplyVerdict::Valid) {
        // Dropped, and not sent again: the record stays inactive with Status 0.
        state_.InFlight.Settle(ExchangeOutcome::Lost);
    } else {
        reply.Status = FrameComplete;
        reply.Retries = 0;
        // Settled before anything the reply sets off can place the next command.
        state_.InFlight.Settle(ExchangeOutcome::Answered);
        image_.SystemStatus.OnLineFlag = True;
        protocol_.StoreReply(reply.Kind, reply.Sub);
    }
    // The device answered: the refused command has ended either way, and
    // nothing else is left on the line whose answer could end the refusals.
    if (isTrue(state_.NakRecovery))
        EndRefusalSeries();
}

void LinkController::ForgetRefusals()
{
    state_.NakCount = 0;
    state_.NakRecovery = False;
}

void LinkController::EndRefusalSeries()
{
    ForgetRefusals();
    // A poll held when the refusals began (by a pause, by a wait for the
    // device, or not yet started by a connection) stays as its holder left it:
    // a status read must not slip into that wait.
    if (pollBeforeRefusals_ && isTrue(image_.SystemStatus.OnLineFlag) && !Timer3.isActive())
        StartStatusPoll();
    // Edits made during the refusals found the judgment closed and are still
    // marked; without this they would wait for the next edit to be sent.
    if (AnyEditPending(state_))
        protocol_.WriteJudgment();
}

void LinkController::LineLoss()
{
    auto& status = image_.SystemStatus;
    if (!isTrue(status.OnLineFlag))
        return;
    EndConnection();
    // The device no longer takes what is sent: as with a vanished port, the
    // screen shows the image without the device's readings, and then the user is told.
    events_.MarkActiveEditorOffLine();
    ClearDeviceReadings(image_, LampClearing::LinkFailure);
    events_.RedrawActiveEditor();
    TellLinkLost();
}

void LinkController::OnSystemEvent()
{
    if (!isTrue(image_.SystemStatus.OnLineFlag))
        return;
    Timer3.stop();
    Timer1.stop();
    state_.SendAbort = True;
    offLine_.GoOffLine(EditorWindowOfScreen(image_.SystemStatus.CurrentScreen));
}

void LinkController::ReplyTimeout()
{
    if (!IsCommPortAlive()) {
        CommOffLine();
        return;
    }
    if (isTrue(state_.WriteHold))
        return; // the next tick counts this time-out
    Timer1.stop();
    auto& reply = state_.Reply();
    auto& send = state_.Send();
    ++reply.Retries;
    port_.ClearInput();
    reply.Active = False;
    state_.AckSeen = False;
    state_.NakSeen = False;
    if (reply.Retries < state_.MaxRetries) {
        send.Active = True;
        if (log_.DebugMode)
            LogEvent({SentHexList, SentTextList}, QStringLiteral("TIMEOUT ERROR") + QString::number(reply.Retries));
        SendCommand();
        return;
    }

    reply.Status = ReplyGivenUp;
    reply.Retries = 0;
    send.Active = False;
    state_.InFlight.Settle(ExchangeOutcome::GivenUp);
    if (state_.MaxRetries >= NormalMaxRetries)
        state_.MaxRetries = NormalMaxRetries;
    if (log_.DebugMode)
        LogEvent({SentHexList, SentTextList}, QStringLiteral("TIMEOUT ERROR"));
    auto& status = image_.SystemStatus;
    if (port_.IsOpen())
        port_.Close();
    status.PortOpenFlag = toBoolean(OpenCommPort());
    // A port that cannot be opened again has lost the link, also under a transfer.
    const bool linkLost = !isTrue(status.PortOpenFlag) && isTrue(status.OnLineFlag);
    if (linkLost)
        state_.BulkBusy = False;
    else if (isTrue(state_.BulkBusy) && isTrue(status.PortOpenFlag))
        ++state_.BulkGiveUps; // the transfer goes on without this command
    if (log_.DebugMode)
        log_.SetEndTimeLabel(QStringLiteral("END TIME: ") + LogTimeStamp());
    // A bulk transfer sees the give-up in the command's exchange and goes on.
    if (!isTrue(state_.BulkBusy)) {
        const bool wasOnLine = isTrue(status.OnLineFlag);
        offLine_.GoOffLine(EditorWindowOfScreen(status.CurrentScreen));
        // Told once the screen shows the program off line. A user who keeps
        // the connection at the question of going off line has not lost it,
        // and the box's wait must not meet a poll of the link being left; a
        // port that is gone is lost whatever the answer.
        if (linkLost || (wasOnLine && !isTrue(status.OnLineFlag)))
            TellLinkLost();
    }
    if (!isTrue(status.OnLineFlag)) {
        Timer1.stop();
        Timer3.stop();
        if (log_.DebugMode)
            LogEvent({SentHexList}, QStringLiteral("I can't find the base"));
    }
    ResumePollAfterReply();
    // Nothing is left on the line whose answer could end the refusals. Kept
    // on line, the link would otherwise never poll again and put off every
    // later edit. Going off line has ended them already: nothing sends the
    // edits still marked, and the next connection, whose transfer carries the
    // whole settings one way or the other, forgets them.
    if (isTrue(state_.NakRecovery))
        EndRefusalSeries();
}

void LinkController::StatusPoll()
{
    if (Timer3.isActive() && Timer3.interval() != StatusPollMs)
        RestartPollTimer(); // back on its grid after a held reply
    if (!LinkFree(state_) || isTrue(state_.WriteHold) || isTrue(state_.BulkBusy))
        return;
    if (!protocol_.PlaceStatusRead())
        return;
    SendCommand();
    if (Timer3.isActive() && isTrue(state_.Reply().Active))
        HoldPollForReply();
}

void LinkController::ProgressTick()
{
    events_.SetProgress(static_cast<Single>(state_.ProgressTicks) / ProgressFullTicks * 100.0f);
    if (state_.ProgressTicks < ProgressFullTicks)
        ++state_.ProgressTicks;
    else
        restartWaitOver_ = true; // the bar shows 100 now
}

void LinkController::OneShotTimer() { Timer4.stop(); }

} // namespace kdm
