#include "link/link_controller.h"

#include "platform/event_wait.h"

#include <QCoreApplication>

namespace kdm {

LinkController::LinkController(ParameterImage& image, SerialControl& port, CommLog& log, LinkEvents& events,
                               OffLineSwitch& offLine, LinkProtocol& protocol, QObject* parent)
    : QObject(parent)
    , image_(image)
    , port_(port)
    , log_(log)
    , events_(events)
    , offLine_(offLine)
    , protocol_(protocol)
{
    Timer1.setInterval(ReplyTimeoutMs);
    Timer1.setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5 % early
    Timer2.setInterval(ProgressTickMs);
    Timer2.setTimerType(Qt::PreciseTimer); // the restarting device has its two seconds in full
    Timer3.setInterval(StatusPollMs);
    // Timer4 stays stopped until a bulk write sets its pause: a Qt timer of
    // interval 0 would tick continuously.
    connect(&Timer1, &QTimer::timeout, this, &LinkController::ReplyTimeout);
    connect(&Timer2, &QTimer::timeout, this, &LinkController::ProgressTick);
    connect(&Timer3, &QTimer::timeout, this, &LinkController::StatusPoll);
    connect(&Timer4, &QTimer::timeout, this, &LinkController::OneShotTimer);
    connect(&port_, &SerialControl::byteReceived, this, &LinkController::OnByteReceived);
    connect(&port_, &SerialControl::lineEvent, this, &LinkController::OnLineEvent);
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { ending_ = true; });
}

void LinkController::InitLink()
{
    log_.ClearLists();
    ResetLinkState(state_);
    port_.Close();
    image_.SystemStatus.PortOpenFlag = toBoolean(OpenCommPort());
    Timer1.setInterval(replyTimeoutMs_);
    port_.ClearInput();
}

void LinkController::StartStatusPoll()
{
    if (pollPauses_ == 0)
        RestartPollTimer();
}

void LinkController::RestartPollTimer()
{
    pollHeld_ = false;
    Timer3.start(StatusPollMs);
}

// While a status reply comes in, the poll's ticks would find the line busy and
// do nothing but wake the program, a good part of its wake-ups when the
// converter hands bytes over in batches. The poll waits instead and goes on
// on its grid when the exchange ends. Should an exchange end on a path that
// does not resume it, the long tick still reads the status again.
void LinkController::HoldPollForReply()
{
    pollHeld_ = true;
    pollSent_.start();
    Timer3.start(replyTimeoutMs_ + StatusPollMs);
}

void LinkController::ResumePollAfterReply()
{
    if (!pollHeld_ || isTrue(state_.Reply().Active))
        return;
    pollHeld_ = false;
    if (!Timer3.isActive())
        return; // stopped meanwhile: whoever starts it again sets its pace
    Timer3.start(StatusPollMs - static_cast<int>(pollSent_.elapsed() % StatusPollMs));
}

void LinkController::EndLink()
{
    ending_ = true;
    state_.InFlight.Settle(ExchangeOutcome::Lost);
    for (QTimer* timer : {&Timer1, &Timer2, &Timer3, &Timer4})
        timer->stop();
    if (isTrue(image_.SystemStatus.PortOpenFlag))
        port_.Close();
    emit programEnd();
}

void LinkController::EndConnection()
{
    lent_.TakeBack();
    auto& status = image_.SystemStatus;
    if (isTrue(status.PortOpenFlag)) {
        status.PortOpenFlag = False;
        port_.Close();
    }
    status.OnLineFlag = False;
    state_.AckSeen = False;
    state_.NakSeen = False;
    state_.InFlight.Settle(ExchangeOutcome::Lost);
    ForgetRefusals();
}

void LinkController::DisconnectForOffLine()
{
    Timer1.stop();
    Timer3.stop();
    // The reply stays recorded as awaited, but with the port closed nothing can answer it.
    EndConnection();
}

ExchangeOutcome LinkController::WaitFor(const Exchange& exchange)
{
    return WaitWhile(exchange, &Exchange::Pending);
}

ExchangeOutcome LinkController::WaitUntilSent(const Exchange& exchange)
{
    return WaitWhile(exchange, &Exchange::PutOff);
}

ExchangeOutcome LinkController::WaitWhile(const Exchange& exchange, bool (Exchange::*pending)() const)
{
    const auto& status = image_.SystemStatus;
    const bool wasOnLine = isTrue(status.OnLineFlag);
    // A refusal series ends when the refused command does, and what it put
    // off goes then; put off on a free link, a command has nothing left that
    // could send it.
    const auto stalled = [&] { return exchange.PutOff() && LinkFree(state_); };
    ProcessEventsUntil([&] {
        return !(exchange.*pending)() || stalled() || !isTrue(status.PortOpenFlag)
            || (wasOnLine && !isTrue(status.OnLineFlag)) || ending_;
    });
    return exchange.Outcome();
}

bool LinkController::WaitForFreeLink()
{
    if (ResetAwaited())
        return false;
    const auto& status = image_.SystemStatus;
    const bool wasOnLine = isTrue(status.OnLineFlag);
    // Only an awaited answer ends by itself. A command placed and not yet
    // sent is its placer's to send; nothing in this wait sends it.
    if (isTrue(state_.Reply().Active)) {
        // The poll reads the status whenever it finds the line idle, also in
        // the batch of events that ended the wait: it waits with the caller.
        const bool polling = Timer3.isActive();
        Timer3.stop();
        while (isTrue(state_.Reply().Active)) {
            const Exchange awaited = state_.InFlight.Current();
            // Recorded as awaited, but nothing can answer it any more.
            if (!awaited.Awaited() || WaitFor(awaited) == ExchangeOutcome::Awaited)
                break;
        }
        if (polling)
            StartStatusPoll();
    }
    return LinkFree(state_) && isTrue(status.PortOpenFlag) && !(wasOnLine && !isTrue(status.OnLineFlag))
        && !ending_;
}

void LinkController::StartRestartWait()
{
    state_.ProgressTicks = 0;
    restartWaitOver_ = false;
    Timer2.start();
}

ExchangeOutcome LinkController::ReadStatusNow()
{
    if (!WaitForFreeLink() || !protocol_.PlaceStatusRead())
        return ExchangeOutcome::NotSent;
    return WaitFor(SendCommand());
}

void LinkController::RunOneShot(int ms)
{
    Timer4.setInterval(ms);
    Timer4.start();
    ProcessEventsUntil([this] { return !Timer4.isActive() || ending_; });
    Timer4.stop();
}

void LinkController::LogEvent(std::initializer_list<int> lists, const QString& line)
{
    for (const int list : lists)
        log_.AddLine(list, line);
}

} // namespace kdm
