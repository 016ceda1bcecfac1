#pragma once

// The feedback-reducer set-up run over the ticked microphone channels, one
// 100 ms tick at a time: start the device's set-up on a channel (CFRS),
// follow the progress its status replies report, read the channel back so
// its notches reach the image, go on to the next channel. Plain logic over a
// link seam; the progress window drives it with its timer.

#include "app/link_session.h"

#include <QString>

#include <functional>

namespace kdm {

inline constexpr int FeedbackChannels = 6; // MIC 1/WL 1 .. MIC 6/LINE 2

// What the run needs of the link.
class FeedbackSetupLink {
public:
    virtual ~FeedbackSetupLink() = default;
    // Waits, handling events, until exchange has ended or the link has gone
    // down; its outcome then.
    virtual ExchangeOutcome WaitFor(const Exchange& exchange) = 0;
    // Waits, handling events, while another command's answer is awaited.
    // False when nothing can be sent then (the link went down).
    virtual bool WaitForFreeLink() = 0;
    // Places and sends the read of input channel's present settings; its
    // exchange, NotSent while another command is placed.
    virtual Exchange SendReadBack(Integer channel) = 0;
    virtual bool OnLine() const = 0;
};

class FeedbackSetupRun {
public:
    enum class Outcome { Running, Finished, Cancelled };

    // refreshInputEq: the INPUT EQ screen's whole refresh, at a normal end.
    FeedbackSetupRun(LinkSession& session, FeedbackSetupLink& link, std::function<void()> refreshInputEq);

    // One step of the run; a tick that comes while another waits does nothing.
    Outcome Tick();
    // Cancel or the close box: the device's set-up is stopped.
    void Cancel();

    Outcome Result() const { return outcome_; }
    Single Bar() const { return bar_; }           // percent of the channel's run
    const QString& ChannelText() const { return label_; }

    // 0 start, 1 follow the progress, 2 send the read-back, 3 wait for it.
    Integer FbrState = 0;
    Integer FbrChannel = 0; // 6: past the last
    bool FbrStarted = false;

private:
    // Sends CFRS: the set-up's start on the channel, or its stop.
    Exchange Step(bool start);
    void Close(Outcome outcome);
    // Its own command unanswered or the link lost: the run is cancelled, its
    // stop queued as Cancel queues it, and the user told which channel did
    // not finish.
    void Fail();
    bool Broken() const;

    LinkSession& session_;
    FeedbackSetupLink& link_;
    std::function<void()> refreshInputEq_;
    Outcome outcome_ = Outcome::Running;
    Single bar_ = 0;
    QString label_;
    bool ticking_ = false;
    // The run's last command on the device: the start, then the read-back.
    Exchange exchange_;
};

// The name the progress window shows for input channel 0..5.
QString FeedbackChannelName(int channel);

} // namespace kdm
