/*
 * Drives the reply time-out by calling ReplyTimeout directly, so that no test waits for a real
 * timer to run down. A command goes out through the fixture, time-outs follow, and the frames on
 * the fake port, the reply record and the recorded events show whether the link sent again, gave
 * up or went off line. What a test sets beforehand, such as BulkBusy, WriteHold or the port's next
 * open answer, decides which of these happens. The table at the end checks the mapping from
 * screens to editor windows by itself.
 */
#include "link/link_fixture.h"

namespace kdm::test {
namespace {

class TimeoutTest : public LinkTest {
protected:
    void TimeOut(int times)
    {
        for (int i = 0; i < times; ++i)
            link.ReplyTimeout();
    }
};

TEST_F(TimeoutTest, SilentDeviceIsGivenUpAfterThreeTransmissions)
{
    image.SystemStatus.CurrentScreen = ScreenInput;
    SendWrite("CLCK1");
    // Each of these two time-outs sends the command again, which makes 1 + 2 = 3 frames. The third
    // time-out finds the allowance used up, so the count stays at 3.
    TimeOut(2);
    EXPECT_EQ(port.Frames().size(), 3);
    EXPECT_TRUE(offLine.Windows.empty());

    link.ReplyTimeout();

    EXPECT_EQ(port.Frames().size(), 3);
    EXPECT_EQ(reply().Status, ReplyGivenUp);
    EXPECT_EQ(reply().Retries, 0);
    EXPECT_FALSE(isTrue(reply().Active));
    EXPECT_FALSE(isTrue(state().Send().Active));
    EXPECT_EQ(port.OpenedPaths.size(), 2); // reopened
    EXPECT_EQ(offLine.Windows, std::vector<Integer>{ScreenInput});
    // The port is already open again when the window is handed over, so the order is reopen first,
    // then go off line.
    EXPECT_EQ(offLine.PortOpenAtCall, std::vector<bool>{true});
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
    EXPECT_FALSE(link.Timer1.isActive());
    // Off line by itself: the user is told.
    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
}

TEST_F(TimeoutTest, ALossIsToldOnceUntilTheNextConnection)
{
    SendWrite();
    TimeOut(3);
    ASSERT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});

    // The port found gone afterwards is the same loss.
    link.CommOffLine();
    EXPECT_EQ(events.Messages.size(), 1u);

    // A new connection's loss is news.
    ResetLinkState(state());
    link.CommOffLine();
    EXPECT_EQ(events.Messages.size(), 2u);
}

TEST_F(TimeoutTest, AfterAResetTenTransmissionsAreAllowedThenThreeAgain)
{
    state().MaxRetries = ResetMaxRetries;
    SendWrite();
    // The first send and nine repeats make ten transmissions; only the tenth time-out gives up.
    TimeOut(9);
    EXPECT_EQ(port.Frames().size(), 10);
    EXPECT_EQ(reply().Status, 0);

    link.ReplyTimeout();

    EXPECT_EQ(reply().Status, ReplyGivenUp);
    // One give-up ends the longer allowance, so the next command gets three transmissions again.
    EXPECT_EQ(state().MaxRetries, NormalMaxRetries);
}

TEST_F(TimeoutTest, TickDuringWriteHoldIsNeitherCountedNorActedOn)
{
    SendWrite();
    // The hold leaves the timer running and the count at 0, so the first tick after it is lifted
    // is retry 1 and sends the second frame.
    state().WriteHold = True;
    link.ReplyTimeout();
    EXPECT_EQ(reply().Retries, 0);
    EXPECT_EQ(port.Frames().size(), 1);
    EXPECT_TRUE(link.Timer1.isActive());

    state().WriteHold = False;
    link.ReplyTimeout();
    EXPECT_EQ(reply().Retries, 1);
    EXPECT_EQ(port.Frames().size(), 2);
}

TEST_F(TimeoutTest, PortGoneAtATickTakesTheLinkOffLine)
{
    SendWrite();
    // With the port dead one tick is enough: the loss is told at once, without the usual repeats.
    port.Alive = false;

    link.ReplyTimeout();

    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
    EXPECT_FALSE(isTrue(reply().Active));
    EXPECT_EQ(port.Frames().size(), 1);
}

TEST_F(TimeoutTest, GiveUpDuringABulkTransferStaysOnLineWithThePortReopened)
{
    // This flag alone separates the case from the silent device above, where the same three
    // time-outs end off line.
    state().BulkBusy = True;
    SendWrite();
    TimeOut(3);

    EXPECT_EQ(reply().Status, ReplyGivenUp);
    EXPECT_TRUE(offLine.Windows.empty());
    EXPECT_TRUE(isTrue(image.SystemStatus.OnLineFlag));
    EXPECT_TRUE(isTrue(image.SystemStatus.PortOpenFlag));
    // Its caller tells how many it went on past.
    EXPECT_EQ(state().BulkGiveUps, 1);
    EXPECT_TRUE(events.Messages.empty());
}

TEST_F(TimeoutTest, PortThatCannotBeReopenedEndsTheBulkTransferWithMessageOne)
{
    state().BulkBusy = True;
    SendWrite();
    TimeOut(2);
    // Changed only after two time-outs, so the reopening at the give-up is the one that fails.
    port.OpenAnswer = SerialOpenResult::Failed;

    link.ReplyTimeout();

    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
    EXPECT_FALSE(isTrue(state().BulkBusy));
    EXPECT_EQ(offLine.Windows.size(), 1u);
    // Message 1 is the whole truth: no command is counted as one the transfer went on past.
    EXPECT_EQ(state().BulkGiveUps, 0);
}

// Told once, in message 1, which carries the reason.
TEST_F(TimeoutTest, PortRefusedForPermissionsSaysSoInMessageOne)
{
    SendWrite();
    TimeOut(2);
    port.OpenAnswer = SerialOpenResult::PermissionDenied;
    port.OpenError = QStringLiteral("no permission");

    link.ReplyTimeout();

    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
    EXPECT_EQ(link.PortOpenFailure(), QStringLiteral("no permission"));
}

TEST_F(TimeoutTest, DebugLogNamesEachTimeOutAndTheGiveUp)
{
    log.DebugMode = true;
    SendWrite("CLCK1");
    TimeOut(3);

    // The first two time-outs are numbered and followed by the frame sent again; the last has no
    // number, and no frame follows it.
    EXPECT_EQ(log.List(SentTextList), (QStringList{"CLCK1", "TIMEOUT ERROR1", "CLCK1", "TIMEOUT ERROR2", "CLCK1",
                                                   "TIMEOUT ERROR"}));
    EXPECT_EQ(log.List(SentHexList).last(), "I can't find the base");
    EXPECT_TRUE(log.EndTimeLabel().startsWith("END TIME: "));
}

struct WindowCase {
    Integer Screen;
    Integer Window;
};

class EditorWindowOfScreenTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(EditorWindowOfScreenTest, MapsScreensToTheirWindows)
{
    EXPECT_EQ(EditorWindowOfScreen(GetParam().Screen), GetParam().Window);
}

INSTANTIATE_TEST_SUITE_P(Screens, EditorWindowOfScreenTest,
                         ::testing::Values(WindowCase{ScreenBlock, ScreenBlock}, WindowCase{ScreenAutomix, ScreenRouting},
                                           WindowCase{ScreenScene, ScreenScene}, WindowCase{10, NoEditorWindow},
                                           WindowCase{-1, NoEditorWindow}),
                         [](const auto& info) { return "Screen" + std::to_string(info.index); });

} // namespace
} // namespace kdm::test
