// The device simulator through a real pseudo-terminal, as the program meets it.

#include "support/device_simulator.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace kdm::test {
namespace {

// A raw terminal end opened with plain POSIX calls.
class RawPort {
public:
    explicit RawPort(const QString& path) : fd_(::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY))
    {
        termios tio{};
        if (fd_ >= 0 && tcgetattr(fd_, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(fd_, TCSANOW, &tio);
        }
    }
    ~RawPort()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool isOpen() const { return fd_ >= 0; }
    bool send(const QByteArray& bytes) { return ::write(fd_, bytes.constData(), size_t(bytes.size())) == bytes.size(); }
    // Whatever arrives until count bytes are in or msecs have passed; the
    // number of reads it took goes to reads.
    QByteArray receive(int count, int msecs, int* reads = nullptr)
    {
        QByteArray got;
        const QDeadlineTimer deadline(msecs);
        while (got.size() < count && !deadline.hasExpired()) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, int(deadline.remainingTime())) <= 0)
                break;
            char buffer[256];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, n);
            if (reads)
                ++*reads;
        }
        return got;
    }

private:
    int fd_;
};

// As long as the links to the simulator wait for a reply: a simulator starved
// of the processor may answer late.
constexpr int AnswerMs = BusyMachineReplyTimeoutMs;
// Long enough for an answer to have arrived when there is one.
constexpr int SilenceMs = 300;

TEST(DeviceSimulatorPty, AnswersWritesAndReadsAndKeepsWhatWasWritten)
{
    DeviceSimulator sim;
    ASSERT_TRUE(sim.isRunning());
    RawPort port(sim.portPath());
    ASSERT_TRUE(port.isOpen());

    ASSERT_TRUE(port.send("RVER\r"));
    EXPECT_EQ(port.receive(10, AnswerMs), "A1.30   0\r");
    ASSERT_TRUE(port.send("CMUT2A\r"));
    EXPECT_EQ(port.receive(2, AnswerMs), "A\r");
    ASSERT_TRUE(port.send("RMTS0\r"));
    EXPECT_EQ(port.receive(9, AnswerMs), "AD@@@@@1\r");
    EXPECT_EQ(sim.block("MTS"), "D@@@@@1");
    EXPECT_EQ(sim.block("AST", '-').mid(64, 7), "D@@@@@1");
}

TEST(DeviceSimulatorPty, PresetBlocksAreWhatTheDeviceReports)
{
    DeviceSimulator sim({"--version", "1.02"});
    ASSERT_TRUE(sim.isRunning());
    const QByteArray group = "HALL    ABCD";
    ASSERT_TRUE(sim.setBlock("GF1", '4', group));
    EXPECT_FALSE(sim.setBlock("GF1", '4', group + 'E'));
    RawPort port(sim.portPath());
    ASSERT_TRUE(port.send("RGF14\r"));
    EXPECT_EQ(port.receive(14, AnswerMs), 'A' + group + '\r');
    ASSERT_TRUE(port.send("RVER\r"));
    EXPECT_EQ(port.receive(10, AnswerMs), "A1.02   0\r");
}

TEST(DeviceSimulatorPty, SilencedCommandsGetNoAnswer)
{
    DeviceSimulator sim({"--silent", "1", "--silent-after", "1"});
    RawPort port(sim.portPath());
    ASSERT_TRUE(port.send("RVER\r"));
    EXPECT_EQ(port.receive(10, AnswerMs), "A1.30   0\r");
    ASSERT_TRUE(port.send("RVER\r"));
    EXPECT_EQ(port.receive(1, SilenceMs), QByteArray());
    ASSERT_TRUE(port.send("RVER\r")); // the retransmission
    EXPECT_EQ(port.receive(10, AnswerMs), "A1.30   0\r");
}

TEST(DeviceSimulatorPty, RefusedCommandsGetNThenTheDeviceAnswers)
{
    DeviceSimulator sim({"--refuse", "2"});
    RawPort port(sim.portPath());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(port.send("CRCL3\r"));
        EXPECT_EQ(port.receive(2, AnswerMs), "N\r");
    }
    EXPECT_EQ(sim.block("AST", '-')[71], '0');
    ASSERT_TRUE(port.send("CRCL3\r"));
    EXPECT_EQ(port.receive(2, AnswerMs), "A\r");
    EXPECT_EQ(sim.block("AST", '-')[71], '3');
}

// A line noise's CR, or a command cut short, arrives as a frame shorter than
// any code: it is refused like any other, and the simulator serves on.
TEST(DeviceSimulatorPty, FramesShorterThanACodeAreRefused)
{
    DeviceSimulator sim;
    ASSERT_TRUE(sim.isRunning());
    RawPort port(sim.portPath());
    ASSERT_TRUE(port.isOpen());
    for (const char* frame : {"", "R", "RAS"}) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(port.send(QByteArray(frame) + '\r'));
        EXPECT_EQ(port.receive(2, AnswerMs), "N\r");
    }
    ASSERT_TRUE(port.send("RVER\r"));
    EXPECT_EQ(port.receive(10, AnswerMs), "A1.30   0\r");
    EXPECT_TRUE(sim.isRunning());
}

TEST(DeviceSimulatorPty, CloseAfterPullsTheCable)
{
    DeviceSimulator sim({"--close-after", "1"});
    ASSERT_TRUE(sim.isRunning());
    const QString path = sim.portPath();
    RawPort port(path);
    ASSERT_TRUE(port.send("RAST\r"));
    EXPECT_EQ(port.receive(76, AnswerMs).size(), 76); // the last answer still arrives
    ASSERT_TRUE(sim.waitForExit());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(port.send("RVER\r"));
}

TEST(DeviceSimulatorPty, PullRequestClosesThePortAtOnce)
{
    DeviceSimulator sim;
    ASSERT_TRUE(sim.isRunning());
    const QString path = sim.portPath();
    RawPort port(path);
    ASSERT_TRUE(port.send("RVER\r"));
    EXPECT_EQ(port.receive(10, AnswerMs), "A1.30   0\r");
    ASSERT_TRUE(sim.pullCable());
    EXPECT_FALSE(sim.isRunning());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(port.send("RVER\r"));
}

TEST(DeviceSimulatorPty, SerialPortAt9600OddParityExchangesFrames)
{
    DeviceSimulator sim({"--pace"});
    QSerialPort serial(sim.portPath());
    serial.setBaudRate(QSerialPort::Baud9600);
    serial.setDataBits(QSerialPort::Data8);
    serial.setParity(QSerialPort::OddParity);
    serial.setStopBits(QSerialPort::OneStop);
    serial.setFlowControl(QSerialPort::NoFlowControl);
    ASSERT_TRUE(serial.open(QIODevice::ReadWrite)) << qPrintable(serial.errorString());

    serial.write("RAST\r");
    QByteArray got;
    const QDeadlineTimer deadline(AnswerMs);
    while (got.size() < 76 && !deadline.hasExpired() && serial.waitForReadyRead(int(deadline.remainingTime())))
        got += serial.readAll();
    ASSERT_EQ(got.size(), 76);
    EXPECT_EQ(got.front(), 'A');
    EXPECT_EQ(got.back(), '\r');
}

TEST(DeviceSimulatorPty, ALatencyTimerHandsTheBytesOverInBatches)
{
    DeviceSimulator sim({"--pace", "--latency", "16"});
    RawPort port(sim.portPath());
    ASSERT_TRUE(port.isOpen());

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(port.send("RAST\r"));
    int reads = 0;
    const QByteArray first = port.receive(1, AnswerMs, &reads);
    const qint64 firstAfter = clock.elapsed();
    const QByteArray reply = first + port.receive(int(76 - first.size()), AnswerMs, &reads);
    ASSERT_EQ(reply.size(), 76);
    EXPECT_EQ(reply.front(), 'A');
    EXPECT_EQ(reply.back(), '\r');
    // The command's five bytes and the timer's run, at the least.
    EXPECT_GE(firstAfter, 5 + 16);
    // 76 bytes take 87 ms on the wire: six hand-overs, seven at the most.
    EXPECT_LE(reads, 7);
}

} // namespace
} // namespace kdm::test
