// The connection when the port itself fails: it cannot be opened, it
// vanishes while the version is awaited, or the program ends meanwhile.

#include "link/connection_fixture.h"
#include "link/fake_serial_port.h"

namespace kdm::test {
namespace {

class ConnectionFailureTest : public ::testing::Test {
protected:
    ConnectionFailureTest()
    {
        session.Transfers = &transfers;
        session.Link.SetPortPath(QStringLiteral("/dev/ttyFAKE0"));
        session.Flags.ConnectResult = EarlierConnectResult;
    }

    // Runs action once the version read has gone out, while its answer is awaited.
    void WhenVersionAwaited(std::function<void()> action)
    {
        QObject::connect(&poll, &QTimer::timeout, &session.Link, [this, action] {
            if (port.Frames().contains("RVER")) {
                poll.stop();
                action();
            }
        });
        poll.start(1);
    }

    ConnectDialogEnd Click(Integer button)
    {
        return ConnectDialogClick(session, hooks.Hooks(), button, hooks.HideDialog());
    }

    FakeMessageBox box;
    BoxLinkEvents events{box};
    FakeSerialPort port;
    LinkSession session{port, box, events};
    ConnectionTransfers transfers{session, box};
    RecordingHooks hooks;
    QTimer poll;
};

TEST_F(ConnectionFailureTest, PortThatCannotBeOpenedEndsTheClickWithMessageOne)
{
    port.OpenAnswer = SerialOpenResult::Failed;

    EXPECT_EQ(Click(DownloadButton), ConnectDialogEnd::StayHidden);

    EXPECT_EQ(MessageNumbers(box), std::vector<Integer>{MessageLinkFailure});
    EXPECT_EQ(port.OpenedPaths, QStringList{"/dev/ttyFAKE0"});
    EXPECT_TRUE(port.Written.isEmpty());
    EXPECT_EQ(session.Flags.ConnectResult, EarlierConnectResult);
    EXPECT_EQ(hooks.Pointer, (std::vector<bool>{true, false}));
}

// The link reports the lost port itself; the click ends without waiting for
// a time-out that can no longer come, and without sending anything more.
TEST_F(ConnectionFailureTest, PortVanishingWhileTheVersionIsAwaitedEndsTheClick)
{
    WhenVersionAwaited([this] { port.Vanish(); });

    EXPECT_EQ(Click(DownloadButton), ConnectDialogEnd::StayHidden);

    EXPECT_EQ(port.Frames(), QList<QByteArray>{"RVER"});
    const auto messages = MessageNumbers(box);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(std::ranges::count(messages, MessageLinkFailure), static_cast<long>(messages.size()));
    EXPECT_TRUE(transfers.Calls.empty());
    EXPECT_FALSE(session.OnLine());
    EXPECT_FALSE(isTrue(session.Store.Image.SystemStatus.PortOpenFlag));
    EXPECT_EQ(session.Flags.ConnectResult, EarlierConnectResult);
}

TEST_F(ConnectionFailureTest, ProgramEndingDuringTheStartUpReadEndsStartLinkQuietly)
{
    session.Link.InitLink();
    WhenVersionAwaited([this] { session.Link.EndLink(); });

    StartLink(session, hooks.Hooks());

    EXPECT_TRUE(box.History.empty());
    EXPECT_TRUE(transfers.Calls.empty());
    EXPECT_EQ(hooks.BlockScreens, 0);
}

} // namespace
} // namespace kdm::test
