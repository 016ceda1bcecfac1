#include "link/status_poll_pause.h"

#include "link/link_fixture.h"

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

} // namespace
} // namespace kdm::test
