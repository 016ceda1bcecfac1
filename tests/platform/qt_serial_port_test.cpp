#include "platform/qt_serial_port.h"

#include "platform/port_discovery.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QSerialPort>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kdm {
namespace {

// The device end of a pseudo-terminal; the port opens the other end.
class DeviceEnd {
public:
    DeviceEnd()
    {
        fd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (fd_ >= 0 && ::grantpt(fd_) == 0 && ::unlockpt(fd_) == 0)
            path_ = QString::fromLatin1(::ptsname(fd_));
    }
    ~DeviceEnd() { Close(); }

    QString Path() const { return path_; }
    void Send(const QByteArray& bytes) { ASSERT_EQ(::write(fd_, bytes.constData(), bytes.size()), bytes.size()); }
    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // What the port wrote, once at least `count` bytes have come.
    QByteArray Receive(int count)
    {
        QByteArray bytes;
        QElapsedTimer clock;
        clock.start();
        while (bytes.size() < count && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(); // the port writes from the event loop
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0) {
                char buffer[64];
                const auto n = ::read(fd_, buffer, sizeof buffer);
                if (n > 0)
                    bytes.append(buffer, n);
            }
        }
        return bytes;
    }

private:
    int fd_ = -1;
    QString path_;
};

// Handles events until done holds or a few seconds have passed.
bool HandleEventsUntil(const std::function<bool()>& done, int ms = 5000)
{
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(ms);
    while (!done() && deadline.isActive())
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return done();
}

class QtSerialPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(device.Path().isEmpty());
        ASSERT_EQ(port.Open(device.Path()), SerialOpenResult::Opened) << port.OpenErrorText().toStdString();
    }

    DeviceEnd device;
    QtSerialPort port;
};

// A pseudo-terminal has no modem lines; that must not fail the open.
TEST_F(QtSerialPortTest, PseudoTerminalOpensAndIsAlive)
{
    EXPECT_TRUE(port.IsOpen());
    EXPECT_TRUE(port.IsAlive());
    EXPECT_EQ(port.InBufferCount(), 0);
}

TEST_F(QtSerialPortTest, ChunkIsHandedOnOneByteAtATime)
{
    std::vector<int> counts;
    QObject::connect(&port, &SerialControl::byteReceived, [&] { counts.push_back(*port.InBufferCount()); });

    device.Send("ABC");

    ASSERT_TRUE(HandleEventsUntil([&] { return counts.size() == 3; }));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(port.ReadByte(), std::optional<std::uint8_t>('A'));
    EXPECT_EQ(port.InBufferCount(), 2);
}

// At a per-byte receive event the bytes behind it have not arrived yet, so
// emptying the input there leaves them to come.
TEST_F(QtSerialPortTest, EmptyingTheInputKeepsTheBytesNotYetHandedOn)
{
    std::vector<int> counts;
    QObject::connect(&port, &SerialControl::byteReceived, [&] {
        counts.push_back(*port.InBufferCount());
        if (counts.size() == 1)
            port.ClearInput();
    });

    device.Send("NA\r");

    ASSERT_TRUE(HandleEventsUntil([&] { return counts.size() == 3; }));
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2}));
}

// While an answer cannot yet be complete, only its first byte (an answer's
// 'A' or a refusal) is handed on; the rest follows when its time on the line
// is over, never before.
TEST_F(QtSerialPortTest, AwaitedAnswerHandsOnItsFirstByteAtOnceAndTheRestAfterItsTimeOnTheLine)
{
    constexpr int CommandBytes = 1;
    constexpr int AnswerBytes = 4400; // with the command, five seconds at 9600 baud 8O1
    std::vector<qint64> handedOn; // ms since the answer was awaited
    QElapsedTimer clock;
    QObject::connect(&port, &SerialControl::byteReceived, [&] { handedOn.push_back(clock.elapsed()); });

    clock.start();
    port.ExpectAnswer(CommandBytes, AnswerBytes);
    QThread::msleep(10); // no sooner than a line would bring it
    device.Send("A12\r");

    ASSERT_TRUE(HandleEventsUntil([&] { return !handedOn.empty(); }));
    HandleEventsUntil([] { return false; }, 100);
    EXPECT_EQ(handedOn.size(), 1u) << "the rest is not handed on early";

    ASSERT_TRUE(HandleEventsUntil([&] { return handedOn.size() == 4; }, 20000));
    EXPECT_GE(handedOn.back(), (CommandBytes + AnswerBytes) * 11 * 1000 / 9600);
    EXPECT_EQ(port.ReadByte(), std::optional<std::uint8_t>('A'));
    EXPECT_EQ(port.InBufferCount(), 3);
}

// An end faster than the line, as the simulator on a pseudo-terminal, answers
// before its command could have crossed a line: nothing is held back.
TEST_F(QtSerialPortTest, AnswerSoonerThanTheLineAllowsIsHandedOnAsItComes)
{
    constexpr int LineBytes = 26000; // thirty seconds at 9600 baud 8O1
    QElapsedTimer clock;
    clock.start();
    port.ExpectAnswer(LineBytes, LineBytes);
    device.Send("A12\r");

    ASSERT_TRUE(HandleEventsUntil([&] { return port.InBufferCount() == 4; }, 20000));
    EXPECT_LT(clock.elapsed(), LineBytes * 11 * 1000 / 9600);
}

TEST_F(QtSerialPortTest, AfterTheAwaitedAnswerBytesAreHandedOnAsTheyCome)
{
    std::vector<char> handedOn;
    QObject::connect(&port, &SerialControl::byteReceived, [&] { handedOn.push_back(static_cast<char>(*port.ReadByte())); });

    port.ExpectAnswer(1, 2); // over within about 3 ms
    device.Send("A\r");
    ASSERT_TRUE(HandleEventsUntil([&] { return handedOn.size() == 2; }));
    device.Send("XYZ");

    ASSERT_TRUE(HandleEventsUntil([&] { return handedOn.size() == 5; }));
    EXPECT_EQ(handedOn, (std::vector<char>{'A', '\r', 'X', 'Y', 'Z'}));
}

TEST_F(QtSerialPortTest, CablePulledWhileAnAnswerIsAwaitedIsStillReported)
{
    int gone = 0;
    QObject::connect(&port, &SerialControl::lineEvent, [&](SerialLineEvent event) {
        gone += event == SerialLineEvent::PortGone;
    });
    port.ExpectAnswer(1, 100);
    QThread::msleep(10);
    device.Send("A1");
    device.Close();

    ASSERT_TRUE(HandleEventsUntil([&] { return gone > 0; }, 20000));
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(QtSerialPortTest, WrittenBytesReachTheDevice)
{
    for (const char byte : QByteArray("RAST\r"))
        EXPECT_TRUE(port.WriteByte(static_cast<std::uint8_t>(byte)));
    EXPECT_EQ(device.Receive(5), "RAST\r");
}

TEST_F(QtSerialPortTest, OtherEndClosingIsReportedOnceAndClosesThePort)
{
    int gone = 0;
    QObject::connect(&port, &SerialControl::lineEvent, [&](SerialLineEvent event) {
        if (event == SerialLineEvent::PortGone)
            ++gone;
    });

    device.Close();
    EXPECT_FALSE(port.IsAlive()); // known at once, before any event

    ASSERT_TRUE(HandleEventsUntil([&] { return gone > 0; }));
    // A port left open would report its read error on every pass of the loop.
    HandleEventsUntil([] { return false; }, 200);
    EXPECT_EQ(gone, 1);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.InBufferCount(), std::nullopt);
    EXPECT_EQ(port.ReadByte(), std::nullopt);
    EXPECT_FALSE(port.WriteByte('A'));
}

// Another program that holds the port has taken its lock, which Qt reports as
// a permission error; the user, who may open the port, is told that it is in
// use, not how to get a permission he has.
TEST_F(QtSerialPortTest, PortHeldByAnotherProgramIsReportedInUse)
{
    QtSerialPort other;

    const SerialOpenResult result = other.Open(device.Path());

    const QString text = other.OpenErrorText();
    EXPECT_EQ(result, SerialOpenResult::InUse);
    EXPECT_TRUE(text.contains(QStringLiteral("%1 is in use by another program").arg(device.Path()))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("dialout"))) << text.toStdString();
    EXPECT_FALSE(other.IsOpen());
    EXPECT_TRUE(port.IsOpen());
}

// Root opens a device node whatever its mode: for as long as it lives, this
// process acts as a user without that right.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
        : dropped_(::geteuid() == 0 && ::seteuid(NobodyId) == 0)
    {
    }
    ~AsOrdinaryUser()
    {
        if (dropped_)
            EXPECT_EQ(::seteuid(0), 0);
    }
    bool Ordinary() const { return ::geteuid() != 0; }

private:
    static constexpr uid_t NobodyId = 65534;
    bool dropped_;
};

TEST(QtSerialPortOpenTest, PortTheUserMayNotOpenIsReportedWithHowToGetThePermission)
{
    DeviceEnd device;
    ASSERT_FALSE(device.Path().isEmpty());
    ASSERT_EQ(::chmod(QFile::encodeName(device.Path()).constData(), 0), 0);
    QtSerialPort port;
    SerialOpenResult result;
    QString text;
    {
        AsOrdinaryUser user;
        ASSERT_TRUE(user.Ordinary());
        result = port.Open(device.Path());
        text = port.OpenErrorText();
    }

    EXPECT_EQ(result, SerialOpenResult::PermissionDenied);
    EXPECT_TRUE(text.contains(QStringLiteral("\"dialout\""))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("in use"))) << text.toStdString();
    EXPECT_FALSE(port.IsOpen());
}

TEST(QtSerialPortOpenTest, MissingPortFailsWithItsName)
{
    QtSerialPort port;
    EXPECT_EQ(port.Open(QStringLiteral("/dev/ttyKDMNONE")), SerialOpenResult::Failed);
    EXPECT_TRUE(port.OpenErrorText().contains(QStringLiteral("/dev/ttyKDMNONE")));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.IsAlive());
}

// The device unplugged while another program holds its port: the node is
// gone, the other program's lock is not. The port is not there; it is neither
// in use nor barred to the user.
TEST(QtSerialPortOpenTest, PortGoneWhileAnotherProgramHoldsItIsSaidToBeMissing)
{
    DeviceEnd device;
    ASSERT_FALSE(device.Path().isEmpty());
    QSerialPort otherProgram;
    otherProgram.setPortName(device.Path());
    ASSERT_TRUE(otherProgram.open(QIODevice::ReadWrite)) << otherProgram.errorString().toStdString();
    device.Close();
    ASSERT_FALSE(QFile::exists(device.Path()));

    QtSerialPort port;
    EXPECT_EQ(port.Open(device.Path()), SerialOpenResult::Failed);
    const QString text = port.OpenErrorText();
    EXPECT_TRUE(text.contains(device.Path())) << text.toStdString();
    EXPECT_TRUE(text.contains(qt_error_string(ENOENT))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("in use"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("dialout"))) << text.toStdString();
    EXPECT_FALSE(port.IsOpen());
}

TEST(QtSerialPortOpenTest, RefusalForLackOfPermissionTellsHowToGetIt)
{
    const QString denied = PortOpenFailureText(QStringLiteral("/dev/ttyUSB0"), SerialOpenResult::PermissionDenied, "x");
    EXPECT_TRUE(denied.contains(QStringLiteral("/dev/ttyUSB0")));
    EXPECT_TRUE(denied.contains(QStringLiteral("\"dialout\"")));
    EXPECT_FALSE(PortOpenFailureText(QStringLiteral("/dev/ttyUSB0"), SerialOpenResult::Failed, "x").contains("dialout"));
}

// The rule the message offers is a file of the sources, and it fits the device.
TEST(QtSerialPortOpenTest, RefusalForLackOfPermissionNamesTheUdevRuleOfTheSources)
{
    const QString denied = PortOpenFailureText(QStringLiteral("/dev/ttyUSB0"), SerialOpenResult::PermissionDenied, "x");
    const QRegularExpressionMatch named = QRegularExpression(QStringLiteral("\\btools/\\S+\\.rules\\b")).match(denied);
    ASSERT_TRUE(named.hasMatch()) << denied.toStdString();
    QFile rule(QStringLiteral(KDM_SOURCE_DIR "/") + named.captured());
    ASSERT_TRUE(rule.open(QIODevice::ReadOnly)) << rule.fileName().toStdString();
    const QString text = QString::fromLatin1(rule.readAll());
    const auto id = [](quint16 value) { return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')); };
    EXPECT_TRUE(text.contains(QStringLiteral("ATTRS{idVendor}==\"%1\"").arg(id(DeviceVendorId)))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ATTRS{idProduct}==\"%1\"").arg(id(DeviceProductId)))) << text.toStdString();
}

} // namespace
} // namespace kdm
