// The link against the device simulator, through a real pseudo-terminal and
// the real serial port code.

#include "link/link_fixture.h"
#include "link/link_watchdog.h"
#include "platform/event_wait.h"
#include "platform/qt_serial_port.h"
#include "support/device_simulator.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace kdm::test {
namespace {

// The real port, with a note of when each frame's carriage return went out and
// of every open.
class RecordingPort : public SerialControl {
public:
    RecordingPort()
    {
        connect(&port_, &SerialControl::byteReceived, this, [this] { emit byteReceived(); });
        connect(&port_, &SerialControl::lineEvent, this, [this](SerialLineEvent e) {
            ++LineEvents;
            emit lineEvent(e);
        });
        clock_.start();
    }

    std::vector<qint64> FrameTimes; // ms since the port was made
    QList<QByteArray> Frames;
    int Opens = 0;
    int LineEvents = 0;
    // The bytes of the answer now coming in: read, and waiting to be read.
    int Arrived() const { return readSinceClear_ + port_.InBufferCount().value_or(0); }

    SerialOpenResult Open(const QString& path) override
    {
        ++Opens;
        return port_.Open(path);
    }
    QString OpenErrorText() const override { return port_.OpenErrorText(); }
    void Close() override { port_.Close(); }
    bool IsOpen() const override { return port_.IsOpen(); }
    bool IsAlive() const override { return port_.IsAlive(); }
    std::optional<int> InBufferCount() const override { return port_.InBufferCount(); }
    std::optional<std::uint8_t> ReadByte() override
    {
        const std::optional<std::uint8_t> byte = port_.ReadByte();
        if (byte)
            ++readSinceClear_;
        return byte;
    }
    std::optional<std::uint8_t> PeekByte() const override { return port_.PeekByte(); }
    bool WriteByte(std::uint8_t byte) override
    {
        if (byte == '\r') {
            FrameTimes.push_back(clock_.elapsed());
            Frames.append(frame_);
            frame_.clear();
        } else {
            frame_.append(static_cast<char>(byte));
        }
        return port_.WriteByte(byte);
    }
    void ClearInput() override
    {
        readSinceClear_ = 0;
        port_.ClearInput();
    }
    void ClearOutput() override { port_.ClearOutput(); }
    void ExpectAnswer(int commandBytes, int answerBytes) override { port_.ExpectAnswer(commandBytes, answerBytes); }

private:
    QtSerialPort port_;
    QElapsedTimer clock_;
    QByteArray frame_;
    int readSinceClear_ = 0;
};

class LinkDeviceTest : public ::testing::Test {
protected:
    // Starts the simulator with the given faults and opens its port as the link window's load does.
    void Start(const QStringList& options)
    {
        sim = std::make_unique<DeviceSimulator>(options);
        ASSERT_TRUE(sim->isRunning());
        protocol.Link = &link;
        offLine.Link = &link;
        offLine.Image = &image;
        log.DebugMode = true;
        AttachLink(link, *sim);
        link.InitLink();
        ASSERT_TRUE(isTrue(image.SystemStatus.PortOpenFlag));
        watchdog.Arm(link, 20000);
    }

    ExchangeOutcome Exchange(const QByteArray& command, Integer kind, Integer replyCount)
    {
        EXPECT_TRUE(link.PlaceCommand(Bytes(command), kind, 0, replyCount));
        return link.WaitFor(link.SendCommand());
    }
    ExchangeOutcome ReadVersion() { return Exchange("RVER", 15, 9); }
    ExchangeOutcome ReadStatus() { return Exchange("RAST", 1, 75); }

    // Handles events for a while, as the idle program does.
    static void Idle(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    std::unique_ptr<DeviceSimulator> sim;
    ParameterImage image;
    RecordingPort port;
    CommLog log;
    RecordingEvents events;
    RecordingOffLine offLine;
    ScriptedProtocol protocol;
    LinkController link{image, port, log, events, offLine, protocol};
    LinkWatchdog watchdog;
};

TEST_F(LinkDeviceTest, WriteIsAcknowledged)
{
    Start({});
    EXPECT_EQ(Exchange("CLCK0", 0, 1), ExchangeOutcome::Answered);
    EXPECT_EQ(link.State().Reply().Length, 0);
    EXPECT_TRUE(isTrue(image.SystemStatus.OnLineFlag));
    EXPECT_EQ(port.Frames, QList<QByteArray>{"CLCK0"});
}

TEST_F(LinkDeviceTest, StatusReplyCompletesOnlyAtItsSeventyFifthByte)
{
    Start({"--pace"});
    std::vector<bool> activeAfterByte;
    // Connected after the link, so it sees each byte's outcome.
    QObject::connect(&port, &SerialControl::byteReceived, &link,
                     [&] { activeAfterByte.push_back(isTrue(link.State().Reply().Active)); });

    ASSERT_EQ(ReadStatus(), ExchangeOutcome::Answered);

    ASSERT_EQ(activeAfterByte.size(), 76u); // 'A', 74 data bytes, carriage return
    EXPECT_EQ(std::count(activeAfterByte.begin(), activeAfterByte.end(), true), 75);
    EXPECT_FALSE(activeAfterByte.back());
    EXPECT_EQ(link.State().Reply().Length, 74);
    const QByteArray data(reinterpret_cast<const char*>(link.State().RxBuf.data()), 74);
    EXPECT_EQ(data, sim->block("AST", '-'));
    EXPECT_EQ(protocol.Stored, (std::vector<std::pair<Integer, Integer>>{{1, 0}}));
}

TEST_F(LinkDeviceTest, RefusalIsRetransmittedAtOnce)
{
    Start({"--refuse", "1"});
    EXPECT_EQ(ReadVersion(), ExchangeOutcome::Answered);
    EXPECT_EQ(port.Frames, (QList<QByteArray>{"RVER", "RVER"}));
    EXPECT_EQ(log.List(ReceivedTextList).first(), "NAK_NAK");
    EXPECT_FALSE(log.List(SentTextList).join(' ').contains("TIMEOUT")); // not by the time-out
}

TEST_F(LinkDeviceTest, SixtyFourRefusalsAreSurvived)
{
    Start({"--refuse", "64"});
    EXPECT_EQ(ReadVersion(), ExchangeOutcome::Answered);
    EXPECT_EQ(port.Frames.size(), 65);
    EXPECT_TRUE(events.Messages.empty());
    EXPECT_TRUE(isTrue(image.SystemStatus.OnLineFlag));
}

TEST_F(LinkDeviceTest, SixtyFifthRefusalEndsTheLinkWithMessageOne)
{
    Start({"--refuse", "65"});
    ReadVersion();
    EXPECT_EQ(port.Frames.size(), 65);
    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(LinkDeviceTest, SilentDeviceIsGivenUpAfterThreeTransmissionsHalfASecondApart)
{
    Start({"--silent", "3"});
    ASSERT_EQ(ReadVersion(), ExchangeOutcome::GivenUp);

    ASSERT_EQ(port.FrameTimes.size(), 3u);
    for (std::size_t i = 1; i < port.FrameTimes.size(); ++i)
        EXPECT_GE(port.FrameTimes[i] - port.FrameTimes[i - 1], ReplyTimeoutMs * 9 / 10); // timers may fire a little early
    EXPECT_EQ(port.Opens, 2); // opened at load, reopened at the give-up
    EXPECT_EQ(offLine.PortOpenAtCall, std::vector<bool>{true});
    EXPECT_TRUE(events.Messages.empty());
}

TEST_F(LinkDeviceTest, NoiseBeforeTheAnswerIsDiscarded)
{
    Start({"--noise"});
    EXPECT_EQ(ReadVersion(), ExchangeOutcome::Answered);
    EXPECT_EQ(port.Frames.size(), 1);
}

TEST_F(LinkDeviceTest, SurplusByteNeverCompletesAndTheTimeOutAsksAgain)
{
    Start({"--surplus-byte"});
    // The time-out ticks once the spoilt answer is in whole, not half a second
    // after the command, which a starved simulator may not answer in; the
    // answer to the second asking has a busy machine's patience.
    constexpr int SpoiltAnswer = 11; // 'A', the version's 8 bytes, the surplus byte and the carriage return
    link.Timer1.setInterval(BusyMachineReplyTimeoutMs);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (port.Frames.size() == 1 && port.Arrived() == SpoiltAnswer) {
            tick.stop();
            link.ReplyTimeout();
        }
    });
    tick.start(5);
    EXPECT_EQ(ReadVersion(), ExchangeOutcome::Answered);
    EXPECT_EQ(port.Frames, (QList<QByteArray>{"RVER", "RVER"}));
    EXPECT_EQ(protocol.Stored.size(), 1u);
}

TEST_F(LinkDeviceTest, ReplyByteOutOfRangeIsLoggedAndTakesTheLinkOffLine)
{
    Start({"--bad-byte"});
    ASSERT_EQ(ReadVersion(), ExchangeOutcome::Answered); // no checked byte: not the one spoilt
    ReadStatus();

    EXPECT_EQ(log.List(SentHexList).last(), "SMALL ERROR");
    EXPECT_EQ(log.List(SentTextList).last(), "SMALL ERROR");
    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
    EXPECT_EQ(protocol.Stored.size(), 1u);
}

TEST_F(LinkDeviceTest, DeviceThatGoesAwayTakesTheLinkOffLineWithoutHangingOrSpinning)
{
    Start({});
    ASSERT_EQ(ReadVersion(), ExchangeOutcome::Answered);
    link.StartStatusPoll(); // the idle poll runs on line
    ASSERT_TRUE(sim->pullCable());

    ProcessEventsUntil([&] { return !isTrue(image.SystemStatus.OnLineFlag) || link.IsEnding(); });
    Idle(300);

    EXPECT_EQ(events.Messages, std::vector<Integer>{LinkFailureMessage});
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
    EXPECT_FALSE(isTrue(image.SystemStatus.PortOpenFlag));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(link.StatusPollRunning());
    EXPECT_LE(port.LineEvents, 1); // the lost port is reported once, not on every pass of the loop
}

} // namespace
} // namespace kdm::test
