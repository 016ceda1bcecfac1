/*
 * Drives the link through a fake port and checks how it assembles answers, and what it does when
 * an answer or the port fails. A command is placed and sent, bytes arrive in one piece or singly,
 * and the outcome is read from the reply record, the protocol's list of stored replies, Timer1,
 * the messages and the on-line flag. An answer is an acknowledgement 'A', the data and a carriage
 * return, and it completes only at the expected count. Incomplete answers are left to the
 * time-out, while a vanished port or a byte out of range takes the link off line.
 */
#include "link/link_fixture.h"

namespace kdm::test {
namespace {

using ReceiveFrameTest = LinkTest;

struct AnswerCase {
    const char* Name;
    bool StatusRead; // else a write
    QByteArray Bytes;
    bool Completes;
};

class AnswerAssembly : public LinkTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerAssembly, CompletesOnlyOnExactlyTheExpectedBytes)
{
    const auto& c = GetParam();
    if (c.StatusRead)
        SendStatusRead();
    else
        SendWrite();

    port.Arrive(c.Bytes);

    // An incomplete write already has Active false, so it is the zero Status and the running timer
    // that tell it from a finished one.
    EXPECT_EQ(isTrue(reply().Active), !c.Completes && c.StatusRead);
    EXPECT_EQ(reply().Status, c.Completes ? FrameComplete : 0);
    EXPECT_EQ(protocol.Stored.size(), c.Completes ? 1u : 0u);
    EXPECT_EQ(link.Timer1.isActive(), !c.Completes); // a time-out still watches an incomplete answer
}

// A status reply is 74 data bytes and a carriage return. The noise case needs its explicit length
// of 3, or the array would end before the zero byte; the bytes before the 'A' are skipped.
// "WriteAckWithData" fails because a write expects the carriage return directly after the
// acknowledgement.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerAssembly,
    ::testing::Values(AnswerCase{"WriteAcknowledged", false, "A\r", true},
                      AnswerCase{"StatusReply", true, Answer(StatusData), true},
                      AnswerCase{"NoiseBeforeTheAnswer", true, QByteArray("x\r\0", 3) + Answer(StatusData), true},
                      AnswerCase{"SurplusByteBeforeCarriageReturn", true, Answer(StatusData + "0"), false},
                      AnswerCase{"LastByteNotCarriageReturn", true, "A" + StatusData + "0", false},
                      AnswerCase{"StatusReplyOneShort", true, Answer(StatusData.left(73)), false},
                      AnswerCase{"WriteAckWithData", false, "A0\r", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ReceiveFrameTest, StatusReplyCompletesOnlyAtItsSeventyFifthByteAfterTheAck)
{
    SendStatusRead();
    const QByteArray answer = Answer(StatusData);

    // Feeds all bytes but the last one by one: the answer is 1 + 74 + 1 = 76 bytes, and after 75
    // of them the reply must still be awaited.
    for (int i = 0; i < answer.size() - 1; ++i) {
        port.Arrive(answer.mid(i, 1));
        ASSERT_TRUE(isTrue(reply().Active)) << "completed early at byte " << i;
    }
    port.Arrive(answer.right(1));

    EXPECT_FALSE(isTrue(reply().Active));
    // The length and the receive buffer cover the data only, without the acknowledgement and the
    // carriage return.
    EXPECT_EQ(reply().Length, 74);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(state().RxBuf.data()), 74), StatusData);
    EXPECT_EQ(protocol.Stored, (std::vector<std::pair<Integer, Integer>>{{1, 0}}));
    EXPECT_TRUE(isTrue(image.SystemStatus.OnLineFlag));
}

TEST_F(ReceiveFrameTest, WriteAcknowledgementLeavesNoDataAndEmptiesTheInput)
{
    SendWrite();
    port.Arrive("A\r");

    EXPECT_EQ(reply().Length, 0);
    EXPECT_EQ(reply().Kind, 0);
    EXPECT_EQ(port.Input.size(), 0);
    // The flag has to be cleared with the answer, so that the next one starts by looking for its
    // own acknowledgement.
    EXPECT_FALSE(isTrue(state().AckSeen));
}

TEST_F(ReceiveFrameTest, SurplusByteIsRetransmittedByTheTimeOut)
{
    SendStatusRead();
    port.Arrive(Answer(StatusData + "0"));
    // The time-out sends the same command again, and the overlong answer is never stored.
    link.ReplyTimeout();

    EXPECT_EQ(port.Frames(), (QList<QByteArray>{"RAST", "RAST"}));
    EXPECT_TRUE(protocol.Stored.empty());
}

TEST_F(ReceiveFrameTest, BytesWithNothingAwaitedAreLeftAlone)
{
    port.Arrive("A\r");
    // The bytes stay in the port's input instead of being read and thrown away.
    EXPECT_EQ(port.Input, "A\r");
    EXPECT_TRUE(protocol.Stored.empty());
}

// A device slower than the time-out answers a command twice, once for each
// transmission; the first answer completes it, the second comes with nothing
// awaited and must not be taken for the next command's answer.
TEST_F(ReceiveFrameTest, ALateSecondAnswerDoesNotSpoilTheNextCommand)
{
    SendStatusRead();
    link.ReplyTimeout();
    port.Arrive(Answer(StatusData));
    ASSERT_EQ(protocol.Stored.size(), 1U);
    // These bytes also begin with 'A' and could pass for the start of the write's answer if they
    // were still considered once the write is sent.
    port.Arrive(Answer(StatusData));

    SendWrite();
    // Taken while the write is in flight, because Current() refers to the exchange under way; its
    // outcome is read after the answer.
    const Exchange write = state().InFlight.Current();
    port.Arrive("A\r");

    EXPECT_EQ(write.Outcome(), ExchangeOutcome::Answered);
    EXPECT_EQ(port.Frames(), (QList<QByteArray>{"RAST", "RAST", "CLCK0"}));
}

TEST_F(ReceiveFrameTest, SendingWithThePortClosedWritesNothing)
{
    image.SystemStatus.PortOpenFlag = False;
    PlaceWrite();
    // Copied after placing and before sending, so the comparison below shows that the failed send
    // itself leaves the reply record alone.
    const CommRecord replyBefore = reply();

    link.SendCommand();

    EXPECT_TRUE(port.Written.isEmpty());
    EXPECT_EQ(state().Send().Status, FramePortError);
    EXPECT_FALSE(isTrue(state().Send().Active));
    EXPECT_EQ(reply(), replyBefore);
    EXPECT_TRUE(events.Messages.empty());
}

TEST_F(ReceiveFrameTest, PortThatVanishedBeforeSendingTakesTheLinkOffLine)
{
    // The port is gone while PortOpenFlag still says open, so the loss is found only when the
    // frame is to be written.
    port.Alive = false;
    // An edit still waiting to be sent; going off line must drop it, which AnyEditPending checks
    // below.
    state().DirtyFlags[4] = True;

    SendWrite();

    EXPECT_TRUE(port.Written.isEmpty());
    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
    EXPECT_FALSE(isTrue(image.SystemStatus.PortOpenFlag));
    EXPECT_FALSE(AnyEditPending(state()));
    EXPECT_FALSE(isTrue(reply().Active));
}

TEST_F(ReceiveFrameTest, PortGoneWhileAnAnswerIsAwaitedEndsTheWaitAsAPortError)
{
    SendStatusRead();
    // The acknowledgement and one data byte, so the port is lost in the middle of an answer. The
    // wait ends at once, without the time-out being called.
    port.Arrive("A0");

    port.Vanish();

    EXPECT_EQ(reply().Status, FramePortError);
    EXPECT_FALSE(isTrue(reply().Active));
    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
}

TEST_F(ReceiveFrameTest, PortGoneWithNothingAwaitedIsFoundByTheNextTransmission)
{
    port.Vanish();
    // Losing the port raises no message by itself when no reply is awaited; the next poll tries to
    // transmit and reports it.
    EXPECT_TRUE(events.Messages.empty());

    link.StatusPoll();

    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
}

TEST_F(ReceiveFrameTest, SendAbortStopsTheFrameButLeavesTheReplyAwaited)
{
    state().SendAbort = True;
    SendWrite();

    EXPECT_TRUE(port.Written.isEmpty());
    // An aborted frame still counts as sent although nothing was written. The reply stays awaited
    // with Timer1 stopped, so no time-out is running for it.
    EXPECT_EQ(state().Send().Status, FrameSent);
    EXPECT_TRUE(isTrue(reply().Active));
    EXPECT_FALSE(link.Timer1.isActive());
}

struct BadByteCase {
    const char* Name;
    char FirstByte;
    const char* LogLine;
};

class ReplyOutOfRange : public LinkTest, public ::testing::WithParamInterface<BadByteCase> {};

TEST_P(ReplyOutOfRange, IsLoggedAndTakesTheLinkOffLine)
{
    SendStatusRead();
    QByteArray data = StatusData;
    // Only the first data byte is changed, so the answer has the right length and fails on its
    // value alone; '/' is the character just below '0'.
    data[0] = GetParam().FirstByte;

    port.Arrive(Answer(data));

    EXPECT_EQ(log.List(SentHexList), QStringList{GetParam().LogLine});
    EXPECT_EQ(log.List(SentTextList), QStringList{GetParam().LogLine});
    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
    // Status goes back to 0, unlike the loss of a port, which leaves FramePortError.
    EXPECT_EQ(reply().Status, 0);
    EXPECT_TRUE(protocol.Stored.empty());
}

INSTANTIATE_TEST_SUITE_P(Bytes, ReplyOutOfRange,
                         ::testing::Values(BadByteCase{"BelowMinimum", '/', "SMALL ERROR"},
                                           BadByteCase{"AboveMaximum", 'A', "BIG ERROR"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ReceiveFrameTest, ReplyOfTheWrongLengthIsDroppedSilently)
{
    // With 74 expected, 73 data bytes and the carriage return complete the assembly, and the reply
    // then fails the check of its length. It is dropped without a message and the link stays on
    // line, unlike a reply with a byte out of range.
    link.PlaceCommand(Bytes("RAST"), 1, 0, 74); // one byte short of the status reply
    link.SendCommand();

    port.Arrive(Answer(StatusData.left(73)));

    EXPECT_EQ(reply().Status, 0);
    EXPECT_FALSE(isTrue(reply().Active));
    EXPECT_TRUE(protocol.Stored.empty());
    EXPECT_TRUE(events.Messages.empty());
    EXPECT_TRUE(isTrue(image.SystemStatus.OnLineFlag));
}

} // namespace
} // namespace kdm::test
