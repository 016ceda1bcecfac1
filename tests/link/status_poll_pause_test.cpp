#include "link/status_poll_pause.h"

#include "link/link_fixture.h"

#include <optional>
#include <ostream>

namespace kdm::test {
namespace {

using StatusPollPauseTest = LinkTest;

TEST_F(StatusPollPauseTest, StopsThePollForItsScopeAndRestartsItOnLine)
{
    link.StartStatusPoll();
    {
        const StatusPollPause pause{link};
        EXPECT_FALSE(link.StatusPollRunning());
    }
    EXPECT_TRUE(link.StatusPollRunning());
}

TEST_F(StatusPollPauseTest, OffLineTheDefaultPauseLeavesThePollStopped)
{
    link.StartStatusPoll();
    {
        const StatusPollPause pause{link};
        image.SystemStatus.OnLineFlag = False; // the link went down meanwhile
    }
    EXPECT_FALSE(link.StatusPollRunning());
}

TEST_F(StatusPollPauseTest, AlwaysRestartsEvenOffLine)
{
    image.SystemStatus.OnLineFlag = False;
    { const StatusPollPause pause{link, PollRestart::Always}; }
    EXPECT_TRUE(link.StatusPollRunning());
}

TEST_F(StatusPollPauseTest, OnlyTheOutermostEndRestarts)
{
    link.StartStatusPoll();
    {
        const StatusPollPause outer{link};
        {
            const StatusPollPause inner{link, PollRestart::Always};
        }
        EXPECT_FALSE(link.StatusPollRunning()) << "the outer pause is still alive";
        link.StartStatusPoll(); // the write judgment turning the poll on waits too
        EXPECT_FALSE(link.StatusPollRunning());
    }
    EXPECT_TRUE(link.StatusPollRunning());
}

TEST_F(StatusPollPauseTest, NeverLeavesThePollOffAfterAFailedScope)
{
    link.StartStatusPoll();
    {
        StatusPollPause pause{link};
        pause.SetRestart(PollRestart::Never);
    }
    EXPECT_FALSE(link.StatusPollRunning());
}

struct PauseEnd {
    const char* Name;
    PollRestart Start;
    std::optional<PollRestart> Decided; // what the operation decides at its end
    bool LineLost;                      // the link went down meanwhile
    bool PollRuns;
};

void PrintTo(const PauseEnd& end, std::ostream* os) { *os << end.Name; }

class PauseEndAfterRefusals : public LinkTest, public ::testing::WithParamInterface<PauseEnd> {};

// A valid reply that ends a refusal series leaves a paused poll paused; the
// pause's end leaves it as the operation decided.
TEST_P(PauseEndAfterRefusals, EndsAsTheOperationDecided)
{
    const PauseEnd& c = GetParam();
    link.StartStatusPoll();
    {
        StatusPollPause pause{link, c.Start};
        SendWrite();
        port.Arrive("N");
        port.Arrive("A\r");
        ASSERT_FALSE(link.StatusPollRunning()) << "the end of the refusals switched the poll on";
        if (c.LineLost)
            emit port.lineEvent(SerialLineEvent::LineError);
        if (c.Decided)
            pause.SetRestart(*c.Decided);
    }
    EXPECT_EQ(link.StatusPollRunning(), c.PollRuns);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseEndAfterRefusals,
    ::testing::Values(PauseEnd{"FailedConnect", PollRestart::Never, std::nullopt, false, false},
                      PauseEnd{"OperationGivesUp", PollRestart::WhenOnLine, PollRestart::Never, false, false},
                      PauseEnd{"LinkLostMeanwhile", PollRestart::WhenOnLine, std::nullopt, true, false},
                      PauseEnd{"StillOnLine", PollRestart::WhenOnLine, std::nullopt, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A tick that reads the status holds the poll until the reply is in: ticks
// meanwhile would only find the line busy. The test's reply time-out is long,
// so that a held poll's next tick lies far beyond the poll's period, and a
// running poll's within twice the period (a coarse timer may tick a little late).
class StatusPollHoldTest : public LinkTest {
protected:
    StatusPollHoldTest()
    {
        link.SetReplyTimeout(5000);
        link.StartStatusPoll();
    }
    // The poll timer's tick.
    void Tick() { link.StatusPoll(); }
    bool Held() const { return link.NextStatusPollMs() > 2 * StatusPollMs; }
};

TEST_F(StatusPollHoldTest, WaitsForItsReplyThenGoesOnWithinAPeriod)
{
    Tick();
    EXPECT_EQ(port.Frames(), QList<QByteArray>{"RAST"});
    EXPECT_TRUE(Held());

    port.Arrive(Answer(StatusData));

    EXPECT_EQ(protocol.Stored.size(), 1u);
    EXPECT_TRUE(link.StatusPollRunning());
    EXPECT_FALSE(Held());
    EXPECT_GE(link.NextStatusPollMs(), 0);
}

TEST_F(StatusPollHoldTest, RetransmissionAfterATimeOutKeepsHolding)
{
    Tick();
    link.ReplyTimeout();
    EXPECT_EQ(port.Frames().size(), 2);
    EXPECT_TRUE(Held());

    port.Arrive(Answer(StatusData));

    EXPECT_FALSE(Held());
}

TEST_F(StatusPollHoldTest, LongTickWhileTheReplyIsStillAwaitedReturnsToThePeriod)
{
    Tick();
    Tick(); // the held poll's own tick: the reply is overdue
    EXPECT_EQ(port.Frames().size(), 1);
    EXPECT_FALSE(Held());
    EXPECT_TRUE(link.StatusPollRunning());
}

TEST_F(StatusPollHoldTest, APollStoppedMeanwhileStaysStopped)
{
    Tick();
    link.StopStatusPoll();
    port.Arrive(Answer(StatusData));
    EXPECT_FALSE(link.StatusPollRunning());
}

TEST_F(StatusPollHoldTest, APauseEndedMeanwhileRestartsThePeriod)
{
    Tick();
    { const StatusPollPause pause{link}; }
    EXPECT_FALSE(Held());
    port.Arrive(Answer(StatusData));
    EXPECT_FALSE(Held());
    EXPECT_TRUE(link.StatusPollRunning());
}

TEST_F(StatusPollHoldTest, AWriteIsNotHeldFor)
{
    SendWrite();
    Tick(); // finds the line busy
    EXPECT_EQ(port.Frames().size(), 1);
    EXPECT_FALSE(Held());
}

} // namespace
} // namespace kdm::test
