/*
 * Drives a feedback reducer set-up run tick by tick against a fake link and asserts its state, the
 * device image and the dirty marks along the way. A channel goes from FbrState 0 (to be started)
 * through 1 (progress awaited) and 2 (read-back due) to 3 (reply awaited), and the next channel
 * begins at 0 again. The tests play the device: they write FbrProgress into the image, settle the
 * read-back's exchange or run an event inside a wait. The order matters, since a progress of 0
 * ends a channel only after a non-zero one.
 */
#include "eq/feedback_setup.h"

#include "link/dirty_categories.h"
#include "link/link_controller.h"
#include "screens/screen_fixture.h"

#include <deque>

namespace kdm {
namespace {

using Outcome = FeedbackSetupRun::Outcome;

// The link as the run sees it: read-backs are recorded, and each wait may
// run an event, the device's answer to a read-back among them.
struct FakeFeedbackLink : FeedbackSetupLink {
    std::vector<Integer> ReadBacks;
    ExchangeSlot ReadBack; // the exchange of the last read-back sent
    bool Connected = true;
    bool Busy = false; // another command is placed
    bool Freed = true; // the wait for a free link ends with the link up
    std::function<void()> DuringWait;

    // The event runs before the outcome is read, so an event that settles the exchange decides
    // what this same wait returns.
    ExchangeOutcome WaitFor(const Exchange& exchange) override
    {
        RunDuringWait();
        return exchange.Outcome();
    }
    bool WaitForFreeLink() override
    {
        RunDuringWait();
        return Freed;
    }
    // With another command placed, the caller gets an empty exchange and nothing is recorded, so
    // ReadBacks lists only the read-backs that were sent.
    Exchange SendReadBack(Integer channel) override
    {
        if (Busy)
            return {};
        ReadBacks.push_back(channel);
        return ReadBack.Open();
    }
    bool OnLine() const override { return Connected; }

    void RunDuringWait()
    {
        // The handler is taken out before it is called, so it runs once; a wait entered from
        // inside the event finds DuringWait empty and cannot recurse.
        if (auto event = std::exchange(DuringWait, {}))
            event();
    }
};

class FeedbackSetupTest : public test::ScreenFixture {
protected:
    // The member initialisers build run before this body executes, so the 3 is not there yet at
    // its construction. Both fields hold 3 because the tests expect InputEqChannel to be back at 3
    // once a run ends.
    FeedbackSetupTest()
    {
        session.Flags.EqScreenInput = 3;
        image().SystemStatus.InputEqChannel = 3;
    }
    // Selects zero-based channels for the run, whereas run.Tick() advances the run by one step.
    void Tick(std::initializer_list<int> channels)
    {
        for (int channel : channels)
            session.Flags.FbrChannelSelected[static_cast<std::size_t>(channel)] = True;
    }
    // Runs MIC 1 alone from its start to where its read-back is to be sent.
    void ReachMicOnesReadBack()
    {
        Tick({0});
        run.Tick();
        // A non-zero report has to be seen by a tick first; with 0 alone the run would stay in
        // state 1.
        image().SystemStatus.FbrProgress = 4;
        run.Tick();
        image().SystemStatus.FbrProgress = 0;
        run.Tick();
        ASSERT_EQ(run.FbrState, 2);
    }
    // Runs one channel from its start to its read-back's reply.
    void RunChannel()
    {
        ASSERT_EQ(run.FbrState, 0);
        run.Tick(); // CFRS
        ASSERT_EQ(run.FbrState, 1);
        image().SystemStatus.FbrProgress = 16;
        run.Tick();
        image().SystemStatus.FbrProgress = 0;
        run.Tick();
        ASSERT_EQ(run.FbrState, 2);
        run.Tick(); // the read-back
        ASSERT_EQ(run.FbrState, 3);
        link.ReadBack.Settle(ExchangeOutcome::Answered);
        run.Tick(); // its reply
    }

    FakeFeedbackLink link;
    int refreshes = 0;
    FeedbackSetupRun run{session, link, [this] { ++refreshes; }};
};

TEST_F(FeedbackSetupTest, OnlyMicSixSkipsFiveTicksThenRunsAndRefreshesInputEq)
{
    Tick({5});
    // An unselected channel costs one tick: channels 0 to 4 pass without a start or a mark, and
    // the sixth tick starts channel 5.
    for (int skip = 0; skip < 5; ++skip) {
        EXPECT_EQ(run.Tick(), Outcome::Running);
        EXPECT_EQ(run.FbrState, 0);
        EXPECT_FALSE(Marked(DirtyFeedbackSetup));
    }
    EXPECT_EQ(run.FbrChannel, 5);
    run.Tick();
    EXPECT_EQ(image().SystemStatus.InputEqChannel, 5); // the CFRS addresses it
    EXPECT_EQ(image().SystemStatus.FbrSetupMode, 1);
    EXPECT_TRUE(Marked(DirtyFeedbackSetup));
    EXPECT_EQ(run.ChannelText(), QStringLiteral("MIC 6/LINE2"));
    image().SystemStatus.FbrProgress = 9;
    run.Tick();
    image().SystemStatus.FbrProgress = 0;
    run.Tick();
    run.Tick();
    EXPECT_EQ(link.ReadBacks, std::vector<Integer>{5});
    link.ReadBack.Settle(ExchangeOutcome::Answered);
    EXPECT_EQ(run.Tick(), Outcome::Finished);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(image().SystemStatus.InputEqChannel, 3);
    EXPECT_TRUE(run.ChannelText().isEmpty());
}

TEST_F(FeedbackSetupTest, MicOneAndThreeThenThreeSkipsEndTheRun)
{
    Tick({0, 2});
    RunChannel();
    EXPECT_EQ(run.FbrChannel, 1);
    run.Tick(); // channel 1 skipped
    RunChannel();
    EXPECT_EQ(link.ReadBacks, (std::vector<Integer>{0, 2}));
    // Channels 3, 4 and 5 take one tick each, and the tick that skips the last one already returns
    // Finished.
    EXPECT_EQ(run.Tick(), Outcome::Running);
    EXPECT_EQ(run.Tick(), Outcome::Running);
    EXPECT_EQ(run.Tick(), Outcome::Finished);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(FeedbackSetupTest, TheBarFollowsTheReportsAndAZeroCountsOnlyAfterAStart)
{
    Tick({1});
    run.Tick();
    run.Tick(); // channel 1 starts
    // The bar is the progress in sixteenths as a percentage: 3 gives 3 / 16 * 100 = 18.75. The two
    // leading zeros come before the device has begun and must not end the channel; the zero after
    // 16 does, and takes the run to state 2.
    const std::pair<Integer, Single> reports[] = {{0, 0}, {0, 0}, {3, 18.75F}, {8, 50}, {16, 100}, {0, 0}};
    for (const auto& [progress, bar] : reports) {
        image().SystemStatus.FbrProgress = progress;
        run.Tick();
        EXPECT_EQ(run.Bar(), bar) << progress;
    }
    EXPECT_EQ(run.FbrState, 2);
    EXPECT_TRUE(link.ReadBacks.empty());
    run.Tick();
    EXPECT_EQ(link.ReadBacks, std::vector<Integer>{1});
}

TEST_F(FeedbackSetupTest, ABusyLinkPutsTheReadBackOffToTheNextTick)
{
    ASSERT_NO_FATAL_FAILURE(ReachMicOnesReadBack());
    link.Busy = true;
    run.Tick();
    EXPECT_EQ(run.FbrState, 2);
    link.Busy = false;
    run.Tick();
    EXPECT_EQ(run.FbrState, 3);
}

TEST_F(FeedbackSetupTest, CancelStopsTheDeviceAndRestoresTheChannel)
{
    Tick({2});
    run.Tick();
    run.Tick();
    run.Tick(); // channel 2 runs
    image().SystemStatus.FbrProgress = 5;
    run.Tick();
    run.Cancel();
    EXPECT_EQ(run.Result(), Outcome::Cancelled);
    EXPECT_EQ(image().SystemStatus.FbrSetupMode, 0); // CFRS '7'
    EXPECT_EQ(image().SystemStatus.FbrProgress, 16);
    EXPECT_TRUE(Marked(DirtyFeedbackSetup));
    EXPECT_EQ(image().SystemStatus.InputEqChannel, 3);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(run.Tick(), Outcome::Cancelled); // nothing more
}

TEST_F(FeedbackSetupTest, AFailedReadBackEndsTheRunAsCancelDoesAndSaysWhichChannelDidNotFinish)
{
    Tick({0, 1});
    run.Tick();
    image().SystemStatus.FbrProgress = 4;
    run.Tick();
    image().SystemStatus.FbrProgress = 0;
    run.Tick();
    run.Tick(); // read-back sent
    session.Link.State().DirtyFlags.fill(False); // the start's mark, to see what follows
    // The failure arrives inside the wait for the reply, in state 3, so the very tick that waited
    // must end the run.
    link.DuringWait = [&] { link.ReadBack.Settle(ExchangeOutcome::GivenUp); };
    EXPECT_EQ(run.Tick(), Outcome::Cancelled);
    // The stop, CFRS '7', is queued as Cancel queues it; no other read-back follows.
    EXPECT_EQ(image().SystemStatus.FbrSetupMode, 0);
    EXPECT_TRUE(Marked(DirtyFeedbackSetup));
    EXPECT_EQ(image().SystemStatus.InputEqChannel, 3);
    EXPECT_EQ(link.ReadBacks.size(), 1u);
    EXPECT_EQ(refreshes, 0);
    ASSERT_EQ(box.History.size(), 1u);
    const QString prompt = box.History[0].Prompt;
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("The feedback reducer set-up of MIC 1/WL 1 did not finish.")))
        << prompt.toStdString();
    EXPECT_EQ(run.Tick(), Outcome::Cancelled); // nothing more
    EXPECT_EQ(link.ReadBacks.size(), 1u);
}

TEST_F(FeedbackSetupTest, ALinkLostBetweenTicksEndsTheRun)
{
    Tick({4});
    // Four ticks skip channels 0 to 3 and the fifth starts channel 4, so the 3 expected below is a
    // restored value and not an untouched one.
    for (int t = 0; t < 5; ++t)
        run.Tick();
    link.Connected = false;
    EXPECT_EQ(run.Tick(), Outcome::Cancelled);
    EXPECT_EQ(image().SystemStatus.InputEqChannel, 3);
}

TEST_F(FeedbackSetupTest, ALinkThatGoesDownWhileTheReadBackWaitsForItEndsTheRunUnsent)
{
    ASSERT_NO_FATAL_FAILURE(ReachMicOnesReadBack());
    link.Freed = false;
    EXPECT_EQ(run.Tick(), Outcome::Cancelled);
    EXPECT_TRUE(link.ReadBacks.empty());
    EXPECT_EQ(image().SystemStatus.InputEqChannel, 3);
}

TEST_F(FeedbackSetupTest, ATickDuringAWaitDoesNothingAndCancelInsideAWaitEndsIt)
{
    ASSERT_NO_FATAL_FAILURE(ReachMicOnesReadBack());
    // Events run during a wait, so a timer tick can re-enter the run. The inner tick must leave
    // state 2 as it is, and the outer one must notice the cancellation when its wait returns,
    // before it sends anything.
    link.DuringWait = [&] {
        EXPECT_EQ(run.Tick(), Outcome::Running);
        EXPECT_EQ(run.FbrState, 2);
        run.Cancel();
    };
    EXPECT_EQ(run.Tick(), Outcome::Cancelled);
    EXPECT_TRUE(link.ReadBacks.empty()); // the tick did nothing after its wait
}

} // namespace
} // namespace kdm
