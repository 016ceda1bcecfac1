/*
 * Runs the feedback set-up channel by channel as a state machine that moves on with each Tick.
 * Each ticked channel goes through start, progress, read-back and wait, with exchange_ holding the
 * command whose result decides whether the run goes on. Waits handle events, so Cancel can run
 * inside a Tick; outcome_ is therefore tested again after each wait. Close is the single place
 * where a run ends.
 */
#include "eq/feedback_setup.h"

#include "app/messages.h"
#include "link/dirty_categories.h"
#include "link/feedback_stop.h"

namespace kdm {

namespace {

constexpr Integer FullProgress = 16;
constexpr Integer StartMode = 1;
constexpr Integer StopMode = 0;

// Clears ticking while the tick runs, whichever way it returns.
class TickGuard {
public:
    explicit TickGuard(bool& ticking) : ticking_(ticking) { ticking_ = true; }
    ~TickGuard() { ticking_ = false; }
    // A copy would clear the flag when it went, while the tick was still running.
    TickGuard(const TickGuard&) = delete;
    TickGuard& operator=(const TickGuard&) = delete;

private:
    bool& ticking_;
};

} // namespace

QString FeedbackChannelName(int channel)
{
    static const char* const Names[FeedbackChannels] = {"MIC 1/WL 1", "MIC 2/WL 2", "MIC 3",
                                                        "MIC 4",      "MIC 5/LINE1", "MIC 6/LINE2"};
    return channel >= 0 && channel < FeedbackChannels ? QString::fromLatin1(Names[channel]) : QString();
}

FeedbackSetupRun::FeedbackSetupRun(LinkSession& session, FeedbackSetupLink& link, std::function<void()> refreshInputEq)
    : session_(session), link_(link), refreshInputEq_(std::move(refreshInputEq))
{
}

bool FeedbackSetupRun::Broken() const
{
    return exchange_.Failed() || !link_.OnLine();
}

FeedbackSetupRun::Outcome FeedbackSetupRun::Tick()
{
    if (ticking_ || outcome_ != Outcome::Running)
        return outcome_;
    const TickGuard guard(ticking_);
    SystemStatus& status = session_.Store.Image.SystemStatus;

    // An unticked channel costs one tick and sends nothing. After channel 5 Close sets the index
    // back to 0, so this lookup does not see 6.
    if (!isTrue(session_.Flags.FbrChannelSelected[static_cast<std::size_t>(FbrChannel)])) {
        if (++FbrChannel == FeedbackChannels)
            Close(Outcome::Finished);
        return outcome_;
    }
    status.InputEqChannel = FbrChannel;
    if (Broken()) {
        Fail();
        return outcome_;
    }
    label_ = FeedbackChannelName(FbrChannel);

    switch (FbrState) {
    case 0:
        exchange_ = Step(true);
        // If the run was cancelled during the send, the state must not move on.
        if (outcome_ == Outcome::Running)
            FbrState = 1;
        break;
    case 1: {
        const Integer progress = status.FbrProgress;
        if (progress >= 1)
            FbrStarted = true;
        if (!FbrStarted)
            break; // the device has not begun yet
        // Zero means the end only after progress was seen: 0, 4, 16, 0 gives no start yet, 25
        // percent, 100 percent, then the read-back.
        if (progress != 0) {
            bar_ = static_cast<Single>(progress) / FullProgress * 100.0F;
        } else {
            bar_ = 0;
            FbrStarted = false;
            FbrState = 2;
        }
        break;
    }
    case 2: {
        const bool free = link_.WaitForFreeLink();
        if (outcome_ != Outcome::Running)
            break; // cancelled meanwhile
        if (!free || Broken()) {
            Fail();
            break;
        }
        const Exchange readBack = link_.SendReadBack(FbrChannel);
        // When nothing was sent, state 2 stays and the next tick tries again; exchange_ keeps the
        // start command.
        if (readBack.Outcome() != ExchangeOutcome::NotSent) {
            exchange_ = readBack;
            FbrState = 3;
        }
        break;
    }
    case 3:
        link_.WaitFor(exchange_);
        if (outcome_ != Outcome::Running)
            break;
        if (!exchange_.Answered() || !link_.OnLine()) {
            Fail(); // the channel's notches did not arrive
            break;
        }
        // The next channel need not be ticked, as the test at the top of Tick skips it.
        if (FbrChannel < FeedbackChannels - 1) {
            FbrState = 0;
            ++FbrChannel;
        } else {
            Close(Outcome::Finished);
        }
        break;
    default:
        break;
    }
    return outcome_;
}

// The mode, the progress and the owed stop are all set before the commit, which may wait and let
// other code see them.
Exchange FeedbackSetupRun::Step(bool start)
{
    SystemStatus& status = session_.Store.Image.SystemStatus;
    status.FbrSetupMode = start ? StartMode : StopMode;
    status.FbrProgress = start ? Integer{0} : FullProgress;
    bar_ = 0;
    // The stop is owed until the device takes it; a start replaces it.
    OwedFeedbackStop& owed = session_.Protocol.FeedbackStop;
    if (start)
        owed.Forget();
    else
        owed.Owe();
    return session_.CommitEdit(DirtyFeedbackSetup);
}

void FeedbackSetupRun::Cancel()
{
    if (outcome_ != Outcome::Running)
        return;
    Close(Outcome::Cancelled); // first, so that a tick waiting below ends
    Step(false);
}

void FeedbackSetupRun::Fail()
{
    // The device may have run the set-up and hold notches the image lacks.
    const QString channel = FeedbackChannelName(FbrChannel);
    Cancel();
    ShowMessage(session_.Box, Message::FeedbackSetupIncomplete, channel, session_.OnLine());
}

void FeedbackSetupRun::Close(Outcome outcome)
{
    outcome_ = outcome;
    FbrStarted = false;
    FbrChannel = 0;
    // The run borrowed InputEqChannel for its own channel. It is given back before the refresh
    // below, which would otherwise show the run's last channel.
    session_.Store.Image.SystemStatus.InputEqChannel = session_.Flags.EqScreenInput;
    label_.clear();
    if (outcome == Outcome::Finished && refreshInputEq_)
        refreshInputEq_();
}

} // namespace kdm
