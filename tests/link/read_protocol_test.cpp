// The link's receive path with the real protocol layer behind it: a read is
// placed and sent, the device answers, and the checked reply is decoded.

#include "link/link_fixture.h"
#include "link/read_commands.h"
#include "link/read_protocol.h"

namespace kdm::test {
namespace {

// Runs the real ReadProtocol but replaces its WriteJudgment by a counter.
struct ProtocolUnderTest : ReadProtocol {
    using ReadProtocol::ReadProtocol;
    int Judgments = 0;
    void WriteJudgment() override { ++Judgments; }
};

class ReadProtocolTest : public ::testing::Test {
protected:
    ReadProtocolTest()
    {
        SetProjectorTable(tables.ProjectorTable);
        InitMachineTypeTable(tables.MachineTypeTable);
        state.StartupPending = False;
        // The link takes the protocol in its constructor, so the protocol can be given the link
        // only afterwards, and before the first exchange.
        protocol.Attach(link);
        protocol.RefreshFromStatus = [this](int kind) { refreshed.push_back(kind); };
        offLine.Link = &link;
        offLine.Image = &store.Image;
        link.SetPortPath(QStringLiteral("/dev/ttyFAKE0"));
        link.InitLink();
        store.Image.SystemStatus.OnLineFlag = True;
    }

    // The device answers the command placed and sent.
    void Exchange(const QByteArray& data)
    {
        // The order matters: bytes that arrive while no reply is awaited are left in the input.
        // Answer() puts the acknowledgement before the data and the carriage return after it.
        link.SendCommand();
        port.Arrive(Answer(data));
    }

    ImageStore store;
    EquipmentTables tables;
    ReplyState state;
    std::vector<int> refreshed;
    FakeSerialPort port;
    CommLog log;
    RecordingEvents events;
    RecordingOffLine offLine;
    ProtocolUnderTest protocol{store, tables, state};
    // Must stay below the members it is built from, since members are constructed in the order of
    // declaration.
    LinkController link{store.Image, port, log, events, offLine, protocol};
};

TEST_F(ReadProtocolTest, StatusPollStoresTheDevicesSceneNumber)
{
    ASSERT_TRUE(protocol.PlaceStatusRead());
    QByteArray status = StatusData;
    // The scene number is a character counted from '0': 'D' is 68, and 68 - 48 = 20.
    status[71] = 'D';
    Exchange(status);
    EXPECT_EQ(port.Frames(), QList<QByteArray>{"RAST"});
    EXPECT_EQ(link.State().Reply().Status, FrameComplete);
    EXPECT_EQ(store.Image.SystemStatus.SceneNo, 20);
    EXPECT_EQ(refreshed, std::vector<int>{ReadKind::Status});
}

TEST_F(ReadProtocolTest, PlacedReadIsAnsweredAndDecoded)
{
    ASSERT_TRUE(PlaceReadCommand(link, ReadKind::MachinePorts, 0));
    // 24 data bytes, which with the carriage return make the 25 this read expects.
    Exchange("0@0@0@0@0@0@0@@C00000030");
    EXPECT_EQ(port.Frames(), QList<QByteArray>{"RSIO"});
    EXPECT_EQ(store.Image.RemoteSetup.Projector.Interface, 1);
    EXPECT_EQ(store.Image.RemoteSetup.Projector.Option, True);
    EXPECT_EQ(store.Image.RemoteSetup.Projector.Code, 3);
    EXPECT_EQ(store.Image.RemoteSetup.Projector.InputSelect, (std::array<Integer, 6>{}));
    // A decoded record is stored in the device shadow as well as in the image, so the two agree
    // after a read.
    EXPECT_EQ(store.DeviceShadow.RemoteSetup, store.Image.RemoteSetup);
}

TEST_F(ReadProtocolTest, SelectorTravelsWithAChannelRead)
{
    // Sub 9 is the second REC OUT row, "R2", and the selector '5' follows as the fifth byte.
    ASSERT_TRUE(PlaceReadCommand(link, ReadKind::RoutingRow, 9, '5'));
    Exchange(QByteArray(16, 'Y') + "@@@");
    EXPECT_EQ(port.Frames(), QList<QByteArray>{"RRR25"});
    EXPECT_EQ(store.Image.RoutingMatrix[9].Att[15], 0);
}

TEST_F(ReadProtocolTest, ReplyThatFailsItsCheckIsNotStored)
{
    ASSERT_TRUE(PlaceReadCommand(link, ReadKind::MachinePorts, 0));
    Exchange("0O0@0@0@0@0@0@@C00000030"); // connection 7 on port 0: the rule drops it
    EXPECT_EQ(store.Image.RemoteSetup, RemoteSetup{});
    // The refresh callback must not run either, or it would report a record that was never stored.
    EXPECT_TRUE(refreshed.empty());
}

TEST_F(ReadProtocolTest, PlacesNothingWhileACommandIsPlacedOrForAnUnknownKind)
{
    ASSERT_TRUE(PlaceReadCommand(link, ReadKind::Version, 0));
    EXPECT_FALSE(PlaceReadCommand(link, ReadKind::Status, 0));
    EXPECT_FALSE(protocol.PlaceStatusRead());
    // The first command placed stays untouched by the two refused ones. The explicit length 5
    // brings the zero after the four-byte command into the comparison.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(link.State().SendBuffer.data()), 5), QByteArray("RVER\0", 5));
    link.SendCommand();
    // Kind 2 has no command code, so SetReadCommand yields nothing to place.
    EXPECT_FALSE(PlaceReadCommand(link, 2, 0));
}

} // namespace
} // namespace kdm::test
