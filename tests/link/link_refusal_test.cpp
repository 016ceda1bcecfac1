#include "link/link_fixture.h"
#include "link/read_commands.h"
#include "link/status_poll_pause.h"
#include "model/reply_check.h"

#include <optional>
#include <ostream>

namespace kdm::test {
namespace {

class RefusalTest : public LinkTest {
protected:
    void Refuse(int times)
    {
        for (int i = 0; i < times; ++i)
            port.Arrive("N");
    }
};

TEST_F(RefusalTest, RefusalIsRetransmittedAtOnceWithThePollStopped)
{
    link.StartStatusPoll();
    SendWrite("CLCK1");

    port.Arrive("N");

    EXPECT_EQ(port.Frames(), (QList<QByteArray>{"CLCK1", "CLCK1"}));
    EXPECT_TRUE(isTrue(reply().Active));
    EXPECT_TRUE(isTrue(state().NakRecovery));
    EXPECT_FALSE(link.StatusPollRunning());
    EXPECT_TRUE(link.Timer1.isActive()); // restarted at the new carriage return
}

TEST_F(RefusalTest, SixtyFourRefusalsAreSurvivedAndTheSixtyFifthEndsTheLink)
{
    SendWrite();
    Refuse(64);
    EXPECT_EQ(port.Frames().size(), 65);
    EXPECT_TRUE(isTrue(image.SystemStatus.OnLineFlag));
    EXPECT_TRUE(events.Messages.empty());

    port.Arrive("N");

    EXPECT_EQ(port.Frames().size(), 65);
    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
    EXPECT_FALSE(isTrue(image.SystemStatus.PortOpenFlag));
    EXPECT_EQ(state().NakCount, 0);
    EXPECT_FALSE(isTrue(state().NakRecovery));
}

TEST_F(RefusalTest, ValidReplyEndsTheSeriesSoSixtyFourMoreAreTolerated)
{
    SendWrite();
    Refuse(30);
    port.Arrive("A\r");
    EXPECT_EQ(state().NakCount, 0);
    EXPECT_FALSE(isTrue(state().NakRecovery));

    SendWrite();
    Refuse(64);

    EXPECT_TRUE(events.Messages.empty());
    EXPECT_TRUE(isTrue(image.SystemStatus.OnLineFlag));
}

struct PollCase {
    const char* Name;
    bool PollRanBefore;
    bool PausedMeanwhile; // an operation pauses the poll while the refusals go on
    bool PollRuns;
};

void PrintTo(const PollCase& c, std::ostream* os) { *os << c.Name; }

class PollAfterRefusals : public LinkTest, public ::testing::WithParamInterface<PollCase> {};

// The refusals stop the poll; their end switches it back on, but not one that
// something holds (a wait for the device, a connection not yet polled, a
// pause): a status read would slip into that hold.
TEST_P(PollAfterRefusals, ValidReplyGivesThePollBackAsTheRefusalsFoundIt)
{
    const PollCase& c = GetParam();
    if (c.PollRanBefore)
        link.StartStatusPoll();
    SendWrite();
    port.Arrive("N");
    ASSERT_FALSE(link.StatusPollRunning());
    std::optional<StatusPollPause> pause;
    if (c.PausedMeanwhile)
        pause.emplace(link);

    port.Arrive("A\r");

    EXPECT_EQ(link.StatusPollRunning(), c.PollRuns);
}

INSTANTIATE_TEST_SUITE_P(Cases, PollAfterRefusals,
                         ::testing::Values(PollCase{"PollRan", true, false, true},
                                           PollCase{"PollHeld", false, false, false},
                                           PollCase{"PausedMeanwhile", true, true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RefusalTest, ValidReplyWithoutRefusalLeavesThePollAlone)
{
    SendWrite();
    port.Arrive("A\r");
    EXPECT_FALSE(link.StatusPollRunning());
}

struct JudgmentCase {
    const char* Name;
    bool Refused;
    bool EditPending;
    int Judgments;
};

class JudgmentAfterRefusals : public LinkTest, public ::testing::WithParamInterface<JudgmentCase> {};

// An edit made while refusals were retransmitted found the write judgment
// closed; the end of the series must send it, once.
TEST_P(JudgmentAfterRefusals, RunsOnceWhenARefusalSeriesEndsWithAnEditPending)
{
    const auto& c = GetParam();
    SendWrite();
    if (c.Refused)
        port.Arrive("NN");
    state().DirtyFlags[1] = toBoolean(c.EditPending);

    port.Arrive("A\r");

    EXPECT_EQ(protocol.Judgments, c.Judgments);
}

INSTANTIATE_TEST_SUITE_P(Cases, JudgmentAfterRefusals,
                         ::testing::Values(JudgmentCase{"RefusedWithEditPending", true, true, 1},
                                           JudgmentCase{"RefusedNothingPending", true, false, 0},
                                           JudgmentCase{"NotRefusedEditPending", false, true, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct GiveUpCase {
    const char* Name;
    bool KeepsConnection;
    bool PollRuns;
    int Judgments;
};

void PrintTo(const GiveUpCase& c, std::ostream* os) { *os << c.Name; }

class GiveUpAfterRefusals : public LinkTest, public ::testing::WithParamInterface<GiveUpCase> {};

// A refused command whose repetitions go unanswered is given up: nothing is
// left whose answer could end the refusals, so the give-up ends them. A user
// who keeps the connection has the poll again and the edit made meanwhile
// judged; off line the poll stays stopped and nothing judges the edit.
TEST_P(GiveUpAfterRefusals, EndsTheSeries)
{
    const GiveUpCase& c = GetParam();
    offLine.KeepsConnection = c.KeepsConnection;
    link.StartStatusPoll();
    SendWrite();
    port.Arrive("N");
    state().DirtyFlags[1] = True;
    for (int tick = 0; tick < NormalMaxRetries; ++tick)
        link.ReplyTimeout();
    ASSERT_EQ(reply().Status, ReplyGivenUp);
    ASSERT_EQ(isTrue(image.SystemStatus.OnLineFlag), c.KeepsConnection);

    EXPECT_FALSE(isTrue(state().NakRecovery));
    EXPECT_EQ(state().NakCount, 0);
    EXPECT_EQ(link.StatusPollRunning(), c.PollRuns);
    EXPECT_EQ(protocol.Judgments, c.Judgments);
}

INSTANTIATE_TEST_SUITE_P(Cases, GiveUpAfterRefusals,
                         ::testing::Values(GiveUpCase{"ConnectionKept", true, true, 1},
                                           GiveUpCase{"OffLine", false, false, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The machine ports' reply within every byte's range, with a port of a type
// that does not exist: a further check drops it.
QByteArray MachinePortsFailingTheirCheck()
{
    const ReplyCheckRecord& record = ReplyCheckTable[10];
    QByteArray data(reinterpret_cast<const char*>(record.Min.data()), record.Length);
    data[1] = 'O'; // type 7
    return data;
}

enum class Ending {
    AnswerFailingItsCheck, // the device answers the repetition
    LinkFailure,
    LineLoss,
    OffLineCommand,
};

struct SeriesEnd {
    const char* Name;
    Ending How;
    bool OnLine; // after the end
};

void PrintTo(const SeriesEnd& c, std::ostream* os) { *os << c.Name; }

class RefusedCommandEnds : public RefusalTest, public ::testing::WithParamInterface<SeriesEnd> {};

// However the refused command ends, nothing is left on the line whose answer
// could end its refusals: its end ends them. On line, the poll goes on and the
// edit put off goes; off line, the next connection starts without them, and
// its first answer starts no poll that the connection holds back.
TEST_P(RefusedCommandEnds, EndsTheSeries)
{
    const SeriesEnd& c = GetParam();
    link.StartStatusPoll();
    const QByteArray answer = MachinePortsFailingTheirCheck();
    link.PlaceCommand(Bytes("RSIO"), ReadKind::MachinePorts, 0, static_cast<Integer>(answer.size() + 1));
    link.SendCommand();
    port.Arrive("N");
    state().DirtyFlags[1] = True;

    switch (c.How) {
    case Ending::AnswerFailingItsCheck: port.Arrive(Answer(answer)); break;
    case Ending::LinkFailure: link.CommOffLine(); break;
    case Ending::LineLoss: link.OnLineEvent(SerialLineEvent::LineError); break;
    case Ending::OffLineCommand: link.DisconnectForOffLine(); break;
    }

    ASSERT_EQ(isTrue(image.SystemStatus.OnLineFlag), c.OnLine);
    EXPECT_FALSE(isTrue(state().NakRecovery));
    EXPECT_EQ(state().NakCount, 0);
    if (c.OnLine) {
        EXPECT_TRUE(link.StatusPollRunning());
        EXPECT_EQ(protocol.Judgments, 1);
        return;
    }
    image.SystemStatus.PortOpenFlag = toBoolean(link.OpenCommPort());
    ResetLinkState(state());
    image.SystemStatus.OnLineFlag = True;
    SendStatusRead();
    port.Arrive(Answer(StatusData));
    EXPECT_FALSE(link.StatusPollRunning()) << "the poll went on in the middle of the connection";
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedCommandEnds,
                         ::testing::Values(SeriesEnd{"AnswerFailingItsCheck", Ending::AnswerFailingItsCheck, true},
                                           SeriesEnd{"LinkFailure", Ending::LinkFailure, false},
                                           SeriesEnd{"LineLoss", Ending::LineLoss, false},
                                           SeriesEnd{"OffLineCommand", Ending::OffLineCommand, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RefusalTest, RefusalIsLoggedInDebugMode)
{
    log.DebugMode = true;
    SendWrite();
    port.Arrive("N");

    EXPECT_EQ(log.List(ReceivedHexList), QStringList{"NAK_NAK"});
    EXPECT_EQ(log.List(ReceivedTextList), QStringList{"NAK_NAK"});
}

} // namespace
} // namespace kdm::test
