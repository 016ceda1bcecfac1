/*
 * Runs the link controller against the fixture's fake port and checks opening and closing it, the
 * status poll, the progress bar, the ways off line and the waits for a reply or a free link. Most
 * tests prepare the link through the fixture or by setting flags, call one controller method, and
 * then compare the parameter image, the link state, the port's frames and the recorded events. The
 * wait tests queue the awaited event on a zero timer before they start to wait, because the wait
 * holds up the caller while the event loop runs. The last two tests call the clearing functions
 * directly, without a link.
 */
#include "link/link_fixture.h"

#include "link/going_off_line.h"

#include <QTimer>

namespace kdm::test {
namespace {

using LinkWindowTest = LinkTest;

TEST_F(LinkWindowTest, LoadOpensThePortAndForgetsPendingEdits)
{
    // A pending edit and an old log line are left from before, and loading must drop both.
    state().DirtyFlags[3] = True;
    log.AddLine(SentHexList, "old");

    link.InitLink();

    EXPECT_TRUE(isTrue(image.SystemStatus.PortOpenFlag));
    EXPECT_EQ(port.OpenedPaths.last(), "/dev/ttyFAKE0");
    EXPECT_FALSE(AnyEditPending(state()));
    EXPECT_TRUE(log.List(SentHexList).isEmpty());
    EXPECT_EQ(link.Timer1.interval(), ReplyTimeoutMs);
}

TEST_F(LinkWindowTest, LoadWithoutAPortLeavesItClosed)
{
    // An empty path is the case of no port chosen: InitLink still returns, and the open flag stays
    // false.
    link.SetPortPath({});
    link.InitLink();
    EXPECT_FALSE(isTrue(image.SystemStatus.PortOpenFlag));
}

// Each row but the idle one sets exactly one reason for the poll to stand aside, so a condition
// dropped from StatusPoll fails the row named after it.
struct PollCase {
    const char* Name;
    bool SendActive;
    bool ReplyActive;
    bool WriteHold;
    bool BulkBusy;
    bool Sends;
};

class StatusPollTest : public LinkTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(StatusPollTest, ReadsTheStatusOnlyWhenTheLineIsIdle)
{
    const auto& c = GetParam();
    // The write is placed but not sent, so the frames compared below are only those the poll
    // itself caused.
    if (c.SendActive)
        PlaceWrite();
    state().Reply().Active = toBoolean(c.ReplyActive);
    state().WriteHold = toBoolean(c.WriteHold);
    state().BulkBusy = toBoolean(c.BulkBusy);

    link.StatusPoll();

    EXPECT_EQ(port.Frames(), c.Sends ? QList<QByteArray>{"RAST"} : QList<QByteArray>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusPollTest,
                         ::testing::Values(PollCase{"Idle", false, false, false, false, true},
                                           PollCase{"CommandPlaced", true, false, false, false, false},
                                           PollCase{"ReplyAwaited", false, true, false, false, false},
                                           PollCase{"ScreenFilling", false, false, true, false, false},
                                           PollCase{"BulkTransfer", false, false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The port may spare the program the answer's bytes until the whole exchange
// can have crossed the line: the frame, its carriage return, the 'A' and the
// bytes the command expects after it.
TEST_F(LinkWindowTest, EachTransmissionTellsThePortHowLongItsExchangeIsOnTheLine)
{
    SendStatusRead(); // RAST, 75 bytes after the 'A'
    // The repeat is a full exchange on the line again and is announced like the first, which is
    // why statusRead is expected twice.
    link.ReplyTimeout(); // sent again
    port.Arrive(Answer(StatusData));
    SendWrite("CLCK1"); // a write's answer is the 'A' and its carriage return

    // The first number counts the bytes going out, the second those coming back. RAST gives 5 and
    // 76; CLCK1 with its bare acknowledgement gives 6 and 2.
    const std::pair<int, int> statusRead{4 + 1, 1 + 75};
    EXPECT_EQ(port.AwaitedAnswers, (std::vector<std::pair<int, int>>{statusRead, statusRead, {5 + 1, 1 + 1}}));
}

TEST_F(LinkWindowTest, ProgressFillsInFortyTicksAndStaysFull)
{
    // A tick reports the bar before advancing it, by 100 / 40 = 2.5 each time: the first reports
    // 0, the 40th 97.5 and the 41st 100. The two ticks beyond that check that the bar stops at
    // 100.
    for (int tick = 0; tick < 43; ++tick)
        link.ProgressTick();

    ASSERT_EQ(events.Progress.size(), 43u);
    EXPECT_FLOAT_EQ(events.Progress[0], 0.0f);
    EXPECT_FLOAT_EQ(events.Progress[1], 2.5f);
    EXPECT_FLOAT_EQ(events.Progress[39], 97.5f);
    EXPECT_FLOAT_EQ(events.Progress[40], 100.0f);
    EXPECT_FLOAT_EQ(events.Progress[42], 100.0f);
}

TEST_F(LinkWindowTest, OneShotPauseEndsWhenTheTimerTicks)
{
    // The call comes back only when the pause is over, so the timer can be checked straight after
    // it.
    link.RunOneShot(1);
    EXPECT_FALSE(link.Timer4.isActive());
}

TEST_F(LinkWindowTest, SystemNotificationStopsTransmissionsAndGoesOffLine)
{
    // The automix screen belongs to the routing window, so ScreenRouting is the window expected
    // below.
    image.SystemStatus.CurrentScreen = ScreenAutomix;
    link.StartStatusPoll();
    SendWrite();

    link.OnSystemEvent();

    EXPECT_TRUE(isTrue(state().SendAbort));
    EXPECT_FALSE(link.Timer1.isActive());
    EXPECT_FALSE(link.StatusPollRunning());
    EXPECT_EQ(offLine.Windows, std::vector<Integer>{ScreenRouting});
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
    // This way off line sends no message, unlike a line error or a link failure.
    EXPECT_TRUE(events.Messages.empty());
}

TEST_F(LinkWindowTest, SystemNotificationOffLineDoesNothing)
{
    image.SystemStatus.OnLineFlag = False;
    link.OnSystemEvent();
    EXPECT_FALSE(isTrue(state().SendAbort));
    EXPECT_TRUE(offLine.Windows.empty());
}

TEST_F(LinkWindowTest, LineErrorOnLineClosesThePortTellsTheUserAndRedrawsTheWindow)
{
    image.InputBlock.Channel[MIC1].Meter[0] = -10.0f;
    link.StartStatusPoll();
    // The error is raised as the port's own signal, so the test also covers the controller's
    // connection to that signal, which a direct call of OnLineEvent would skip.
    emit port.lineEvent(SerialLineEvent::LineError);

    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(isTrue(image.SystemStatus.PortOpenFlag));
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
    EXPECT_EQ(events.MarkedOffLine, 1);
    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
    EXPECT_EQ(image.InputBlock.Channel[MIC1].Meter[0], OffLineMeterReading);
    EXPECT_EQ(events.Redraws, 1);
    EXPECT_TRUE(link.StatusPollRunning()); // nothing else is reset
}

TEST_F(LinkWindowTest, LineErrorOffLineDoesNothing)
{
    image.SystemStatus.OnLineFlag = False;
    emit port.lineEvent(SerialLineEvent::LineError);
    // Off line the event is dropped whole: even the port, which the same error closes on line,
    // stays open.
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(events.MarkedOffLine, 0);
    EXPECT_TRUE(events.Messages.empty());
}

TEST_F(LinkWindowTest, LinkFailureClearsTheLinkTheReadingsAndTellsTheUser)
{
    auto& in = image.InputBlock.Channel;
    // Values are planted in each group the failure has to clear: input meters, an output meter,
    // input lamps, a speaker and the output block's own state. A clearing that misses one of these
    // groups fails its own check below.
    in[MIC1].Meter[0] = -10.0f;
    in[LINE4A].Meter[5] = -3.0f;
    image.OutputBlock.Channel[9].Meter = -20.0f;
    in[MIC3].State[InStateLampRed] = True;
    in[MIC5].State[LineMode] = True;
    in[MIC1].State[InStateLampGreen] = True;
    image.OutputBlock.Speaker[1].State[0] = True;
    image.OutputBlock.State = True;
    state().DirtyFlags[7] = True;
    SendWrite();

    link.CommOffLine();

    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
    EXPECT_EQ(events.MarkedOffLine, 1);
    EXPECT_EQ(events.Redraws, 1);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(isTrue(image.SystemStatus.PortOpenFlag));
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
    EXPECT_FALSE(AnyEditPending(state()));
    // The whole record is compared, not just Active, so the status and the counters of the awaited
    // reply must be gone too.
    EXPECT_EQ(reply(), CommRecord{});
    EXPECT_FALSE(link.Timer1.isActive());
    EXPECT_EQ(in[MIC1].Meter[0], OffLineMeterReading);
    EXPECT_EQ(in[LINE4A].Meter[5], OffLineMeterReading);
    EXPECT_EQ(image.OutputBlock.Channel[9].Meter, OffLineMeterReading);
    EXPECT_FALSE(isTrue(in[MIC3].State[InStateLampRed]));
    EXPECT_FALSE(isTrue(in[MIC5].State[LineMode]));
    EXPECT_TRUE(isTrue(in[MIC1].State[InStateLampGreen])); // only the menu's way off line clears it
    EXPECT_FALSE(isTrue(image.OutputBlock.Speaker[1].State[0]));
    EXPECT_FALSE(isTrue(image.OutputBlock.State));
}

TEST_F(LinkWindowTest, LinkFailureWhileOffLineStillTellsTheUser)
{
    // Both flags are already false, yet the message must still go out. A line error and a system
    // notification do nothing in this state, so the check they make must not be copied into
    // CommOffLine.
    image.SystemStatus.OnLineFlag = False;
    image.SystemStatus.PortOpenFlag = False;
    link.CommOffLine();
    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
}

// An answer begun when the link goes off line belongs to that connection,
// whichever way it went: the next connection reads its first answer whole.
enum class WayOffLine { LinkFailure, LineLoss, OffLineCommand };

struct OffLineCase {
    const char* Name;
    WayOffLine Way;
};

void PrintTo(const OffLineCase& c, std::ostream* os) { *os << c.Name; }

class AnswerBegunOffLine : public LinkTest, public ::testing::WithParamInterface<OffLineCase> {};

TEST_P(AnswerBegunOffLine, IsNotTheNextConnectionsAnswer)
{
    SendStatusRead();
    // Only the acknowledgement arrives, so the answer stops halfway: AckSeen is set and the 75
    // data bytes are still to come. If that survived into the next connection, the new answer
    // would be read from the wrong point.
    port.Arrive("A");
    ASSERT_TRUE(isTrue(state().AckSeen));
    switch (GetParam().Way) {
    case WayOffLine::LinkFailure: link.CommOffLine(); break;
    case WayOffLine::LineLoss: link.OnLineEvent(SerialLineEvent::LineError); break;
    case WayOffLine::OffLineCommand: link.DisconnectForOffLine(); break;
    }
    ASSERT_FALSE(isTrue(image.SystemStatus.OnLineFlag));

    // Each of the three ways has closed the port, so the test connects again by hand: port opened,
    // link state reset, on-line flag raised, and only then a command sent.
    image.SystemStatus.PortOpenFlag = toBoolean(link.OpenCommPort());
    ResetLinkState(state());
    image.SystemStatus.OnLineFlag = True;
    SendStatusRead();
    port.Arrive(Answer(StatusData));

    // Exactly one store is expected, under the 1 and 0 that a status read is placed with.
    EXPECT_EQ(protocol.Stored, (std::vector<std::pair<Integer, Integer>>{{1, 0}}));
    EXPECT_FALSE(isTrue(reply().Active));
}

INSTANTIATE_TEST_SUITE_P(Ways, AnswerBegunOffLine,
                         ::testing::Values(OffLineCase{"LinkFailure", WayOffLine::LinkFailure},
                                           OffLineCase{"LineLoss", WayOffLine::LineLoss},
                                           OffLineCase{"OffLineCommand", WayOffLine::OffLineCommand}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LinkWindowTest, MenuWayOffLineKeepsTheAwaitedReply)
{
    SendWrite();
    // Set by hand, as if an answer had begun. The menu's way off line must drop that beginning but
    // keep the reply record active, whereas a link failure clears the record as well.
    state().AckSeen = True;

    link.DisconnectForOffLine();

    EXPECT_TRUE(isTrue(reply().Active));
    EXPECT_FALSE(isTrue(state().AckSeen));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
    // With the reply still marked as awaited, a running timer would go on to time it out and send
    // on a closed port.
    EXPECT_FALSE(link.Timer1.isActive());
    EXPECT_TRUE(events.Messages.empty());
}

TEST_F(LinkWindowTest, UnloadClosesThePortAndEndsTheProgram)
{
    bool ended = false;
    QObject::connect(&link, &LinkController::programEnd, [&] { ended = true; });
    // The poll is started first, since otherwise its being stopped at the end would prove nothing.
    link.StartStatusPoll();

    link.EndLink();

    EXPECT_TRUE(ended);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(link.StatusPollRunning());
}

// The poll reads the status whenever it finds the line idle, also in the
// batch of events that ends a wait for the line: a command placed then would
// go while that status reply comes in. The wait goes on until the line is
// free, the poll standing aside meanwhile and going on afterwards.
TEST_F(LinkWindowTest, FreeLinkWaitsForAStatusReadTakenAsTheLastAnswerCame)
{
    link.StartStatusPoll();
    SendWrite();
    Exchange status;
    // Starts as true so that the test also fails if the hook below never runs.
    bool pollRanMeanwhile = true;
    // The hook runs while the write's answer is being handled, before the wait can find the line
    // free. It sends a status read in the poll's place and queues the answer for a later turn of
    // the event loop, so a wait that looked only at the write would return too early.
    protocol.AfterStore = [&] {
        pollRanMeanwhile = link.StatusPollRunning();
        SendStatusRead();
        status = link.State().InFlight.Current();
        QTimer::singleShot(0, &link, [this] { port.Arrive(Answer(StatusData)); });
    };
    // Queued before the wait begins, because the lines after WaitForFreeLink do not run until it
    // has returned.
    QTimer::singleShot(0, &link, [this] { port.Arrive("A\r"); });

    link.WaitForFreeLink();

    EXPECT_TRUE(status.Answered());
    EXPECT_FALSE(isTrue(reply().Active));
    EXPECT_FALSE(pollRanMeanwhile);
    EXPECT_TRUE(link.StatusPollRunning());
}

// The wait for a free link and the caller's command agree: free, the
// command can be placed; not free, nothing may be. A command placed and not
// yet sent holds the link as an awaited answer does, but no wait sends it:
// its placer does.
enum class LinkHeld { Not, ByAnAnswerThatComes, ByACommandPlaced };

struct FreeLinkCase {
    const char* Name;
    LinkHeld Held;
    bool Free;
};

void PrintTo(const FreeLinkCase& c, std::ostream* os) { *os << c.Name; }

class FreeLinkWait : public LinkTest, public ::testing::WithParamInterface<FreeLinkCase> {};

TEST_P(FreeLinkWait, AnswersWhatTheCallersCommandFinds)
{
    const FreeLinkCase& c = GetParam();
    bool watchdogFired = false;
    // After five seconds the link is ended, so a wait that hangs fails the test instead of
    // blocking the whole run.
    QTimer::singleShot(5000, &link, [&] {
        watchdogFired = true;
        link.EndLink();
    });
    switch (c.Held) {
    case LinkHeld::Not:
        break;
    case LinkHeld::ByAnAnswerThatComes:
        SendWrite();
        QTimer::singleShot(0, &link, [this] { port.Arrive("A\r"); });
        break;
    case LinkHeld::ByACommandPlaced:
        // Nobody sends this command, so no answer can come to free the link; the wait has to
        // return false rather than go on.
        PlaceWrite();
        break;
    }
    // Counted after the setup, because the case with an awaited answer has already sent its write
    // by now.
    const auto sent = port.Frames().size();

    const bool free = link.WaitForFreeLink();

    EXPECT_FALSE(watchdogFired);
    EXPECT_EQ(free, c.Free);
    EXPECT_EQ(port.Frames().size(), sent) << "the wait sent a command";
    // PlaceCommand must accept exactly when the wait reported a free link. It comes last because a
    // command it accepts holds the link itself.
    EXPECT_EQ(link.PlaceCommand(Bytes("RAST"), 1, 0, 75), free) << "the caller's command and the wait disagree";
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeLinkWait,
                         ::testing::Values(FreeLinkCase{"Idle", LinkHeld::Not, true},
                                           FreeLinkCase{"AnswerComesMeanwhile", LinkHeld::ByAnAnswerThatComes, true},
                                           FreeLinkCase{"CommandPlacedNotSent", LinkHeld::ByACommandPlaced, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each way a wait for a reply can end. A watchdog ends the link after a
// while, so a wait that would hang fails instead.
struct WaitCase {
    const char* Name;
    // Called from the event loop once the wait is under way; it acts on the port or on the link,
    // whichever ends the wait in that row.
    std::function<void(FakeSerialPort&, LinkController&)> Act;
    ExchangeOutcome Outcome;
};

class ReplyWait : public LinkTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(ReplyWait, EndsInsteadOfWaitingForever)
{
    // The flag is needed besides the outcome: the watchdog ends the link, which gives Lost, and
    // that is also what three of the rows expect. Without the flag a hang in those rows would
    // pass.
    bool watchdogFired = false;
    QTimer::singleShot(5000, &link, [&] {
        watchdogFired = true;
        link.EndLink();
    });
    SendWrite();
    QTimer::singleShot(0, &link, [this] { GetParam().Act(port, link); });

    const ExchangeOutcome outcome = link.WaitForReply();

    EXPECT_FALSE(watchdogFired);
    EXPECT_EQ(outcome, GetParam().Outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ReplyWait,
    ::testing::Values(
        WaitCase{"ReplyArrives", [](FakeSerialPort& port, LinkController&) { port.Arrive("A\r"); }, ExchangeOutcome::Answered},
        // The stopped command stays awaited; the closed port ends the wait, and its exchange.
        WaitCase{"SystemGoesToSleep", [](FakeSerialPort&, LinkController& link) { link.OnSystemEvent(); },
                 ExchangeOutcome::Lost},
        WaitCase{"LineErrorClosesThePort",
                 [](FakeSerialPort& port, LinkController&) { emit port.lineEvent(SerialLineEvent::LineError); },
                 ExchangeOutcome::Lost},
        WaitCase{"ProgramEnds", [](FakeSerialPort&, LinkController& link) { link.EndLink(); }, ExchangeOutcome::Lost}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ResetMetersTest, ModeZeroTurnsEveryPresentLevelOffAndOtherModesNothing)
{
    std::array<Single, 14> in{};
    std::array<Single, 10> out{};
    in.fill(-5.0f);
    out.fill(-5.0f);

    // Mode 1 goes first on the same arrays, so the -5 levels it has to leave alone are still there
    // for mode 0 to turn off.
    ResetMeters(in, out, 1);
    EXPECT_EQ(in[13], -5.0f);
    EXPECT_EQ(out[0], -5.0f);

    ResetMeters(in, out, 0);
    EXPECT_TRUE(std::ranges::all_of(in, [](Single v) { return v == LevelOff; }));
    EXPECT_TRUE(std::ranges::all_of(out, [](Single v) { return v == LevelOff; }));
}

TEST(ClearDeviceReadingsTest, MenuWayOffLineAlsoClearsTheSecondLampOfMic1AndMic2)
{
    ParameterImage image;
    // The lamp is lit on each input channel, so MIC3 keeping it shows that the clearing stops at
    // the first two microphones. In the link failure test above, MIC1 keeps this lamp, so the
    // LampClearing argument makes the difference.
    for (auto& channel : image.InputBlock.Channel)
        channel.State[InStateLampGreen] = True;

    ClearDeviceReadings(image, LampClearing::OffLineSwitch);

    EXPECT_FALSE(isTrue(image.InputBlock.Channel[MIC1].State[InStateLampGreen]));
    EXPECT_FALSE(isTrue(image.InputBlock.Channel[MIC2].State[InStateLampGreen]));
    EXPECT_TRUE(isTrue(image.InputBlock.Channel[MIC3].State[InStateLampGreen]));
}

} // namespace
} // namespace kdm::test
