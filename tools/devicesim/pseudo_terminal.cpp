/*
 * Creates and tears down a pseudo-terminal pair that acts as a serial line. Opening goes step by
 * step, and a step that fails records its reason before it gives up. Closing resets both
 * descriptors to -1, so a second close, such as the destructor's, does nothing.
 */
#include "pseudo_terminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace kdm::devicesim {

namespace {

QString failure(const char* step)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

PseudoTerminal::~PseudoTerminal()
{
    close();
}

bool PseudoTerminal::open(QString& error)
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        error = failure("posix_openpt");
        return false;
    }
    char name[128];
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0) {
        // The reason is taken before close(), whose own system calls could change errno.
        error = failure("pseudo-terminal set-up");
        close();
        return false;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slave_ < 0) {
        error = failure("open of the terminal side");
        close();
        return false;
    }
    // No echo, no line editing, no translation of CR: the line carries binary frames.
    termios tio{};
    if (tcgetattr(slave_, &tio) != 0) {
        error = failure("tcgetattr");
        close();
        return false;
    }
    // This clears the parity flag, so odd parity has to be set after it.
    cfmakeraw(&tio);
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    tio.c_cflag |= CS8 | PARENB | PARODD | CLOCAL | CREAD;
    tio.c_cflag &= ~CSTOPB;
    if (tcsetattr(slave_, TCSANOW, &tio) != 0) {
        error = failure("tcsetattr");
        close();
        return false;
    }
    // When the line is full, a write to the master now fails with EAGAIN instead of stalling the
    // serve loop.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

void PseudoTerminal::close()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    slave_ = master_ = -1;
}

// Asks the slave end, whose input queue holds what the program has yet to read; a closed line or a
// failed query counts as 0.
int PseudoTerminal::unreadByProgram() const
{
    int count = 0;
    if (slave_ < 0 || ioctl(slave_, FIONREAD, &count) != 0)
        return 0;
    return count;
}

} // namespace kdm::devicesim
