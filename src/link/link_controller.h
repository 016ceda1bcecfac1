#pragma once

// The link window's logic: the serial port, the four link timers, the frames
// on the wire and the handlers that decide what happens to every byte the
// device sends, to every refused or unanswered command, and when the device's
// status is read. It lives from start-up to the end of the program.

#include "link/comm_log.h"
#include "link/lent_working_records.h"
#include "link/link_hooks.h"
#include "link/link_state.h"
#include "model/parameter_image.h"
#include "platform/serial_control.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <span>

namespace kdm {

// Results of SendFrame and ReceiveFrame.
inline constexpr Integer FrameSent = 0;
inline constexpr Integer FrameIncomplete = 0;
inline constexpr Integer FrameComplete = -1;
inline constexpr Integer FrameRefused = -2;
inline constexpr Integer FramePortError = -9;

// Reply record Status after a give-up.
inline constexpr Integer ReplyGivenUp = -3;

inline constexpr int ReplyTimeoutMs = 500;
inline constexpr int ProgressTickMs = 50;
inline constexpr int StatusPollMs = 50;
// Refusals in a row that are retransmitted; the next one ends the link.
inline constexpr Integer MaxRefusals = 64;
inline constexpr Integer ProgressFullTicks = 40;
inline constexpr Integer LinkFailureMessage = 1;

class LinkController : public QObject {
    Q_OBJECT
public:
    LinkController(ParameterImage& image, SerialControl& port, CommLog& log, LinkEvents& events,
                   OffLineSwitch& offLine, LinkProtocol& protocol, QObject* parent = nullptr);

    LinkState& State() { return state_; }
    const LinkState& State() const { return state_; }

    // The device path OpenCommPort opens; empty when none was found.
    void SetPortPath(const QString& path) { portPath_ = path; }
    const QString& PortPath() const { return portPath_; }
    // Why the last attempt to open the port failed, with the port's path (a
    // missing permission, another program holding the port, no port there),
    // for message 1 to tell; empty after an open that worked.
    const QString& PortOpenFailure() const { return portOpenFailure_; }

    // How long a command waits for its reply before it is sent again. The
    // device answers within milliseconds; only the whole-program tests
    // lengthen it, since their simulator shares a busy machine and a late
    // reply there is not a lost one. It holds from the next command on.
    void SetReplyTimeout(int ms)
    {
        replyTimeoutMs_ = ms;
        Timer1.setInterval(ms);
    }

    QTimer Timer1; // reply time-out, from a command's carriage return
    QTimer Timer2; // progress tick while the device restarts after a reset
    QTimer Timer4; // one-shot pause of the bulk writes

    // The window's load: resets the link and opens the port. The connect
    // sequence (StartLink) runs after it.
    void InitLink();
    // The window's unload, which is the program's end: the port is closed,
    // every wait returns and programEnd is emitted.
    void EndLink();

    // The serial port's events and the system notification.
    void OnByteReceived();
    void OnLineEvent(SerialLineEvent event);
    void OnSystemEvent();

    // The timer ticks.
    void ReplyTimeout();
    void ProgressTick();
    void StatusPoll();
    void OneShotTimer();

    // The port and the frames on it.
    bool OpenCommPort();
    void CloseCommPort();
    bool IsCommPortAlive() const;
    // 0 when the frame went out (also when SendAbort stopped it), -9 when the
    // port is not open or no longer exists.
    Integer SendFrame(std::span<const std::uint8_t> frame);
    // One receive step: -1 a complete answer (data in RxBuf, expected reduced
    // to the data length), 0 more bytes needed, -2 refused, -9 port error.
    Integer ReceiveFrame(Integer& expected);
    // Places a command for SendCommand: the frame without its carriage
    // return, the read kind (0 for a write) and sub, the count of bytes the
    // device sends after its 'A' (1 for a write), and where its answer goes.
    // Its exchange begins. False, with nothing changed, while another command
    // is placed.
    bool PlaceCommand(std::span<const std::uint8_t> frame, Integer kind, Integer sub, Integer replyCount,
                      ReplyInto into = ReplyInto::EditorAndShadow);
    // Transmits the command in SendBuffer when the send record is Active;
    // its exchange, which the sender keeps to learn the outcome (NotSent
    // when nothing was placed).
    Exchange SendCommand();

    // What a transfer lends out of the working records; going off line,
    // which shows the screen off line, takes it back first.
    LentWorkingRecords& Lent() { return lent_; }

    // The link failed: off line at once, message 1, pending edits forgotten.
    void CommOffLine();
    // The link's part of the user's way off line (GoOffLine): the time-out and
    // the poll stop, the port closes, OnLineFlag and AckSeen/NakSeen clear.
    void DisconnectForOffLine();

    // Waits until exchange has ended and returns its outcome; one put off is
    // waited for until its command has gone and been answered. The wait also
    // ends when the port closes, when the system goes off line and when the
    // program ends, and for a command put off when nothing is left to end
    // the refusal series; nothing can answer the command then, and an
    // exchange still pending is no answer.
    ExchangeOutcome WaitFor(const Exchange& exchange);
    // The same for the exchange under way now, whoever began it.
    ExchangeOutcome WaitForReply() { return WaitFor(state_.InFlight.Current()); }
    // Waits while exchange is put off, until its command has gone (or ends as
    // WaitFor does): for a routine whose next step must follow that command.
    ExchangeOutcome WaitUntilSent(const Exchange& exchange);
    // Waits until no answer is awaited, so that the caller's command goes
    // alone; true when it can be placed now. Never waits on a device reset's
    // answer, which a restarting device may never give: the reset's sender
    // learns when the device is back.
    bool WaitForFreeLink();
    // The restart wait of a device reset, counted by the progress tick
    // (Timer2, which this starts) from the reset the device last heard: a
    // reset sent again after a refusal counts afresh, since only the one the
    // device takes restarts it.
    void StartRestartWait();
    // The tick has shown the full bar since the reset's last transmission.
    bool RestartWaitOver() const { return restartWaitOver_; }
    // Asks the device for its status now, as the poll does, and waits for the
    // answer: for a routine that must know whether the device still answers.
    // Given up, the read takes the link off line as any give-up does.
    ExchangeOutcome ReadStatusNow();
    // Pauses for ms through Timer4, handling events meanwhile.
    void RunOneShot(int ms);
    bool IsEnding() const { return ending_; }

    // The idle status poll. A start waits while a StatusPollPause is alive:
    // the pause's end decides whether the poll runs again.
    void StartStatusPoll();
    void StopStatusPoll() { Timer3.stop(); }
    bool StatusPollRunning() const { return Timer3.isActive(); }
    // Milliseconds until the poll's next tick; -1 while it is stopped.
    int NextStatusPollMs() const { return Timer3.remainingTime(); }

signals:
    // The link window has been unloaded: the program ends.
    void programEnd();

private:
    // Waits while pending(exchange) holds, or until nothing can end it.
    ExchangeOutcome WaitWhile(const Exchange& exchange, bool (Exchange::*pending)() const);
    // The answer awaited is that of the device reset, whatever sent it. A
    // device resetting itself hears nothing until it is back and answers its
    // reset, if at all, then: no time-out runs on that answer, which would
    // send the reset again to a device that has taken it.
    bool ResetAwaited() const;
    // The command placed or sent last is the device reset.
    bool SendBufferHoldsReset() const;
    void ReceiveStep();
    void RetransmitAfterRefusal();
    void AcceptReply();
    // The refused command has ended, answered (whatever its answer's checks
    // decide) or given up: its series ends. The poll its first refusal
    // stopped goes on, edits put off meanwhile go.
    void EndRefusalSeries();
    // No refusal series goes on.
    void ForgetRefusals();
    // Every way off line passes here (the link failure, the line's loss and
    // the user's way off line): what the transfers lent comes back, the port
    // closes, the system is off line, and the command under way is lost with
    // any answer begun to it. A refusal series ends with the connection it
    // held up: nothing is left to answer, and the next connection starts afresh.
    void EndConnection();
    void LineLoss();
    // CommOffLine without its message: off line, the screen redrawn so.
    void FailLink();
    // Message 1, unless this connection's loss has been told already.
    void TellLinkLost();
    void LogEvent(std::initializer_list<int> lists, const QString& line);
    void RestartPollTimer();
    void HoldPollForReply();
    void ResumePollAfterReply();

    ParameterImage& image_;
    SerialControl& port_;
    CommLog& log_;
    LinkEvents& events_;
    OffLineSwitch& offLine_;
    LinkProtocol& protocol_;
    LinkState state_;
    LentWorkingRecords lent_;
    QString portPath_;
    QString portOpenFailure_;
    int replyTimeoutMs_ = ReplyTimeoutMs;
    bool ending_ = false;
    bool restartWaitOver_ = false;
    QTimer Timer3; // idle status poll
    int pollPauses_ = 0; // StatusPollPause scopes alive
    bool pollHeld_ = false; // the poll waits for the status reply it asked for
    bool pollBeforeRefusals_ = false; // the poll ran when the refusal series began
    QElapsedTimer pollSent_; // since the held poll's status read went out

    friend class StatusPollPause;
};

} // namespace kdm
