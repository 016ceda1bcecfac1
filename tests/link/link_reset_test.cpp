// The device reset is the link's to await: a device resetting itself hears
// nothing until it is back and answers its reset, if at all, then. No
// time-out runs on that answer, whether the reset went first or again after
// a refusal, and the link is not free meanwhile: nothing waits for the
// answer, and nothing else goes. The device restarts from the reset it takes:
// a refused reset goes again, and the restart wait counts afresh from it. The
// version read that follows once the device should be back may meet the
// acknowledgement, which is the reset's, not the read's answer. A reset
// refused until the link gives up is told of by its sender alone.

#include "link/link_fixture.h"
#include "link/read_commands.h"

#include <QCoreApplication>
#include <QTimer>

#include <vector>

namespace kdm::test {
namespace {

struct ResetSend {
    const char* Name;
    int Refusals; // before the device takes the reset
};

void PrintTo(const ResetSend& row, std::ostream* os) { *os << row.Name; }

class ResetAwaitedTest : public LinkTest, public ::testing::WithParamInterface<ResetSend> {};

TEST_P(ResetAwaitedTest, RunsNoTimeOutAndKeepsTheLinkBusy)
{
    const ResetSend& row = GetParam();
    link.StartStatusPoll();
    SendWrite("CRST");
    for (int refusal = 0; refusal < row.Refusals; ++refusal)
        port.Arrive("N");

    EXPECT_EQ(port.Frames(), QList<QByteArray>(row.Refusals + 1, "CRST"));
    EXPECT_TRUE(isTrue(reply().Active));
    EXPECT_FALSE(link.Timer1.isActive()) << "a time-out would send the reset to a device that took it";
    // Were it waited for, the acknowledgement would end the wait.
    QTimer::singleShot(0, &link, [this] { port.Arrive("A\r"); });
    EXPECT_FALSE(link.WaitForFreeLink());
    EXPECT_EQ(port.Frames().size(), row.Refusals + 1) << "something went to the restarting device";
    QCoreApplication::processEvents();
    EXPECT_FALSE(isTrue(reply().Active)) << "the acknowledgement came";
}

INSTANTIATE_TEST_SUITE_P(Cases, ResetAwaitedTest,
                         ::testing::Values(ResetSend{"FirstSend", 0}, ResetSend{"AfterARefusal", 1},
                                           ResetSend{"AfterTwoRefusals", 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct RestartCount {
    const char* Name;
    int TicksBeforeTheRefusal; // 0: no refusal
};

void PrintTo(const RestartCount& row, std::ostream* os) { *os << row.Name; }

class RestartWaitTest : public LinkTest, public ::testing::WithParamInterface<RestartCount> {};

TEST_P(RestartWaitTest, CountsTwoSecondsFromTheResetSentLast)
{
    const RestartCount& row = GetParam();
    SendWrite("CRST");
    const Exchange reset = state().InFlight.Current();
    link.StartRestartWait();
    if (row.TicksBeforeTheRefusal > 0) {
        for (int tick = 0; tick < row.TicksBeforeTheRefusal; ++tick)
            link.ProgressTick();
        port.Arrive("N");
        ASSERT_EQ(port.Frames(), (QList<QByteArray>{"CRST", "CRST"})) << "the refused reset went again";
    }
    events.Progress.clear();
    // The bar reaches 100 on the 41st tick after the reset went, and the wait is over then.
    for (int tick = 1; tick <= ProgressFullTicks; ++tick) {
        link.ProgressTick();
        ASSERT_FALSE(link.RestartWaitOver()) << "over after " << tick << " ticks";
    }
    link.ProgressTick();
    EXPECT_TRUE(link.RestartWaitOver());
    EXPECT_EQ(events.Progress.front(), 0.0f);
    EXPECT_EQ(events.Progress.back(), 100.0f);
    EXPECT_TRUE(reset.Awaited());
}

INSTANTIATE_TEST_SUITE_P(Cases, RestartWaitTest,
                         ::testing::Values(RestartCount{"ResetTakenAtOnce", 0},
                                           RestartCount{"RefusedAfterOneSecond", 20},
                                           RestartCount{"RefusedAsTheWaitEnds", ProgressFullTicks}),
                         [](const auto& info) { return std::string(info.param.Name); });

constexpr char Version[] = "1.30   0";

struct AfterTheReset {
    const char* Name;
    QByteArray Arrives; // while the version read awaits its answer; empty: nothing comes
    ExchangeOutcome Reset;
    ExchangeOutcome Read;
};

void PrintTo(const AfterTheReset& row, std::ostream* os) { *os << row.Name; }

class VersionReadAfterTheReset : public LinkTest, public ::testing::WithParamInterface<AfterTheReset> {};

TEST_P(VersionReadAfterTheReset, TellsTheResetsAcknowledgementFromTheReadsAnswer)
{
    const AfterTheReset& row = GetParam();
    SendWrite("CRST");
    const Exchange reset = state().InFlight.Current();
    // The reply count is the data and the carriage return.
    ASSERT_TRUE(link.PlaceCommand(Bytes("RVER"), ReadKind::Version, 0, sizeof Version));
    const Exchange read = link.SendCommand();
    EXPECT_TRUE(reset.Awaited()) << "the read's command cannot answer the reset";

    if (row.Arrives.isEmpty()) {
        for (int tick = 0; tick < NormalMaxRetries; ++tick)
            link.ReplyTimeout();
    } else {
        port.Arrive(row.Arrives);
    }

    EXPECT_EQ(reset.Outcome(), row.Reset);
    EXPECT_EQ(read.Outcome(), row.Read);
    if (row.Read == ExchangeOutcome::Answered)
        EXPECT_EQ(protocol.Stored, (std::vector<std::pair<Integer, Integer>>{{ReadKind::Version, 0}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VersionReadAfterTheReset,
    ::testing::Values(
        AfterTheReset{"AcknowledgedBeforeTheReadsAnswer", "A\r" + Answer(Version), ExchangeOutcome::Answered,
                      ExchangeOutcome::Answered},
        AfterTheReset{"AcknowledgedAloneSoFar", "A\r", ExchangeOutcome::Answered, ExchangeOutcome::Awaited},
        AfterTheReset{"NeverAcknowledged", Answer(Version), ExchangeOutcome::Lost, ExchangeOutcome::Answered},
        AfterTheReset{"DeviceNeverBack", {}, ExchangeOutcome::Lost, ExchangeOutcome::GivenUp}),
    [](const auto& info) { return std::string(info.param.Name); });

struct RefusedToTheEnd {
    const char* Name;
    QByteArray Command;
    std::vector<Integer> Told; // by the link
};

void PrintTo(const RefusedToTheEnd& row, std::ostream* os) { *os << row.Name; }

class RefusedToTheEndTest : public LinkTest, public ::testing::WithParamInterface<RefusedToTheEnd> {};

// The refusals end the link either way. The reset's sender learns from its
// exchange that the device did not take it, and says so with the loss: the
// link tells nothing of its own.
TEST_P(RefusedToTheEndTest, TheLinkTellsTheLossUnlessTheRefusedCommandIsTheReset)
{
    const RefusedToTheEnd& row = GetParam();
    SendWrite(row.Command);
    const Exchange sent = state().InFlight.Current();
    for (int refusal = 0; refusal <= MaxRefusals; ++refusal)
        port.Arrive("N");

    EXPECT_EQ(sent.Outcome(), ExchangeOutcome::Refused);
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
    EXPECT_FALSE(isTrue(image.SystemStatus.PortOpenFlag));
    EXPECT_EQ(events.MarkedOffLine, 1);
    EXPECT_EQ(events.Redraws, 1) << "the screen shows the program off line";
    EXPECT_EQ(events.Messages, row.Told);
    EXPECT_TRUE(isTrue(state().LossTold)) << "the loss would be told again";
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedToTheEndTest,
                         ::testing::Values(RefusedToTheEnd{"DeviceReset", "CRST", {}},
                                           RefusedToTheEnd{"Write", "CLCK1", {LinkFailureMessage}}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm::test
