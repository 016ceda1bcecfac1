// The line settings the program gives its port, read back from the terminal
// it opened. The simulator's pseudo-terminal carries bytes at any setting; the
// device's converter talks 9600 baud, odd parity, 8 data bits, 1 stop bit only.

#include "support/program_fixture.h"

#include <QFile>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <optional>

namespace kdm {
namespace {

// The settings of the terminal at path, through a descriptor of its own: every
// descriptor on a terminal shares its settings.
std::optional<termios> TerminalSettings(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    termios settings{};
    const bool read = ::tcgetattr(fd, &settings) == 0;
    ::close(fd);
    return read ? std::optional(settings) : std::nullopt;
}

bool SetTerminalSettings(const QString& path, const termios& settings)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool set = ::tcsetattr(fd, TCSANOW, &settings) == 0;
    ::close(fd);
    return set;
}

class PortSettingsTest : public test::ProgramFixture {
protected:
    // The simulator sets its terminal to the device's settings, and a
    // terminal keeps what its last user set: a program that set nothing
    // would pass. Other settings beforehand leave only the program's own.
    void SetUp() override
    {
        auto settings = TerminalSettings(simulator.portPath());
        ASSERT_TRUE(settings);
        ::cfsetspeed(&*settings, B1200);
        settings->c_cflag &= ~PARODD;
        settings->c_cflag |= CMSPAR | CSTOPB | CRTSCTS; // space parity, two stop bits
        settings->c_iflag |= IXON | IXOFF;
        ASSERT_TRUE(SetTerminalSettings(simulator.portPath(), *settings));
        ProgramFixture::SetUp();
    }
};

// A pseudo-terminal keeps no parity switch and no character size of its own:
// it clears PARENB and forces CS8 whatever it is given, so those two cannot be
// read back here. Odd parity shows in PARODD, which a port without parity
// leaves as it was.
TEST_F(PortSettingsTest, PortRunsAt9600BaudOddParityOneStopBit)
{
    const auto settings = TerminalSettings(simulator.portPath());
    ASSERT_TRUE(settings) << simulator.portPath().toStdString();

    EXPECT_EQ(::cfgetospeed(&*settings), B9600);
    EXPECT_EQ(::cfgetispeed(&*settings), B9600);
    EXPECT_TRUE(settings->c_cflag & PARODD) << "odd";
    EXPECT_FALSE(settings->c_cflag & CMSPAR) << "not mark or space parity";
    EXPECT_FALSE(settings->c_cflag & CSTOPB) << "one stop bit";
    EXPECT_FALSE(settings->c_cflag & CRTSCTS) << "no hardware handshake";
    EXPECT_FALSE(settings->c_iflag & (IXON | IXOFF)) << "no software handshake";
}

} // namespace
} // namespace kdm
