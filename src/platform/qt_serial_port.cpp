#include "platform/qt_serial_port.h"

#include <QFile>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace kdm {

namespace {

// A pseudo-terminal (the device simulator) has no modem-control lines: asking
// for them fails with "Inappropriate ioctl for device". Such a port has
// nothing to set, which is no reason to refuse it.
bool HasModemLines(int fd)
{
    int lines = 0;
    return ::ioctl(fd, TIOCMGET, &lines) == 0;
}

// Qt sets odd parity without clearing the stick-parity flag, and a terminal
// keeps its settings from one user to the next: a port left in mark or space
// parity would stay in it.
bool ClearStickParity(int fd)
{
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0)
        return false;
    if (!(settings.c_cflag & CMSPAR))
        return true;
    settings.c_cflag &= ~CMSPAR;
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

struct OpenFailure {
    SerialOpenResult Result;
    QString Detail; // the system's reason
};

// Qt reports a port whose lock another program holds, or that another
// program opened for itself alone, as a permission error, as it does a device
// node this user may not open. A node the user may read and write was refused
// for the other program. The effective ids decide, as they do for the open.
// A node that is gone (its device unplugged while a program still holds its
// lock) is neither: the port is not there, whatever the lock says.
OpenFailure ClassifyOpenFailure(const QString& path, QSerialPort::SerialPortError error, const QString& detail)
{
    if (error != QSerialPort::PermissionError)
        return {SerialOpenResult::Failed, detail};
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK | W_OK, AT_EACCESS) == 0)
        return {SerialOpenResult::InUse, detail};
    const int reason = errno;
    if (reason == EACCES)
        return {SerialOpenResult::PermissionDenied, detail};
    return {SerialOpenResult::Failed, qt_error_string(reason)};
}

} // namespace

QString PortOpenFailureText(const QString& path, SerialOpenResult failure, const QString& detail)
{
    switch (failure) {
    case SerialOpenResult::PermissionDenied:
        return QStringLiteral("No permission to open the serial port %1 (%2). Add your user to the group "
                              "\"dialout\" and log in again. Or install the udev rule "
                              "tools/udev/70-kdm-q410t.rules of the program's sources in /etc/udev/rules.d "
                              "and plug the device in again.")
            .arg(path, detail);
    case SerialOpenResult::InUse:
        return QStringLiteral("The serial port %1 is in use by another program (%2). Close that program and "
                              "connect again.")
            .arg(path, detail);
    case SerialOpenResult::Opened:
    case SerialOpenResult::Failed:
        break;
    }
    return QStringLiteral("The serial port %1 cannot be opened: %2").arg(path, detail);
}

QtSerialPort::QtSerialPort(QObject* parent)
    : SerialControl(parent)
{
    connect(&port_, &QSerialPort::readyRead, this, &QtSerialPort::TakeArrivedBytes);
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::OnError);
    delivery_.setSingleShot(true);
    delivery_.setInterval(0);
    connect(&delivery_, &QTimer::timeout, this, &QtSerialPort::Deliver);
    answerWait_.setSingleShot(true);
    answerWait_.setTimerType(Qt::PreciseTimer);
    connect(&answerWait_, &QTimer::timeout, this, &QtSerialPort::EndAnswerWait);
}

SerialOpenResult QtSerialPort::Open(const QString& path)
{
    Close();
    openError_.clear();
    port_.setPortName(path);
    port_.setBaudRate(QSerialPort::Baud9600);
    port_.setParity(QSerialPort::OddParity);
    port_.setDataBits(QSerialPort::Data8);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!OpenWithLockRetries()) {
        const OpenFailure failure = ClassifyOpenFailure(path, port_.error(), port_.errorString());
        openError_ = PortOpenFailureText(path, failure.Result, failure.Detail);
        port_.clearError();
        return failure.Result;
    }
    const int fd = static_cast<int>(port_.handle());
    if (!ClearStickParity(fd)) {
        openError_ = PortOpenFailureText(path, SerialOpenResult::Failed, qt_error_string());
        port_.close();
        return SerialOpenResult::Failed;
    }
    if (HasModemLines(fd) && !(port_.setRequestToSend(true) && port_.setDataTerminalReady(false))) {
        openError_ = PortOpenFailureText(path, SerialOpenResult::Failed, port_.errorString());
        port_.clearError();
        port_.close();
        return SerialOpenResult::Failed;
    }
    port_.clear(QSerialPort::AllDirections);
    return SerialOpenResult::Opened;
}

bool QtSerialPort::OpenWithLockRetries()
{
    // The port's lock file outlives its descriptor for a moment: a copy that
    // is just closing the same device, or closed a pseudo-terminal whose
    // number the system hands out again, still holds it. Such a lock is gone
    // within milliseconds; a port really in use stays refused.
    constexpr int Attempts = 5;
    constexpr unsigned long PauseMs = 100;
    for (int attempt = 1;; ++attempt) {
        if (port_.open(QIODevice::ReadWrite))
            return true;
        if (port_.error() != QSerialPort::PermissionError || attempt == Attempts)
            return false;
        port_.clearError();
        QThread::msleep(PauseMs);
    }
}

void QtSerialPort::Close()
{
    ++opening_;
    vanishQueued_ = false;
    answerWait_.stop();
    port_.setReadBufferSize(0);
    port_.close();
    port_.clearError();
    arrived_.clear();
    input_.clear();
}

bool QtSerialPort::IsOpen() const { return port_.isOpen(); }

bool QtSerialPort::IsAlive() const
{
    // A port whose device vanished (or whose pseudo-terminal lost its other
    // end) is hung up: even reading its settings fails.
    termios settings{};
    return port_.isOpen() && ::tcgetattr(static_cast<int>(port_.handle()), &settings) == 0;
}

std::optional<int> QtSerialPort::InBufferCount() const
{
    if (!port_.isOpen())
        return std::nullopt;
    return static_cast<int>(input_.size());
}

std::optional<std::uint8_t> QtSerialPort::ReadByte()
{
    if (!port_.isOpen() || input_.isEmpty())
        return std::nullopt;
    const auto byte = static_cast<std::uint8_t>(input_.front());
    input_.remove(0, 1);
    return byte;
}

std::optional<std::uint8_t> QtSerialPort::PeekByte() const
{
    if (!port_.isOpen() || input_.isEmpty())
        return std::nullopt;
    return static_cast<std::uint8_t>(input_.front());
}

bool QtSerialPort::WriteByte(std::uint8_t byte)
{
    const char c = static_cast<char>(byte);
    return port_.isOpen() && port_.write(&c, 1) == 1;
}

void QtSerialPort::ClearInput()
{
    // Only what has been handed on: at the moment of a per-byte receive
    // event the bytes behind it would not have arrived yet.
    input_.clear();
}

void QtSerialPort::ClearOutput()
{
    if (port_.isOpen())
        port_.clear(QSerialPort::Output);
}

// 9600 baud with a start bit, eight data bits, a parity bit and a stop bit.
constexpr qint64 LineByteNs = 11 * 1'000'000'000LL / 9600;

void QtSerialPort::ExpectAnswer(int commandBytes, int answerBytes)
{
    if (!port_.isOpen())
        return;
    answerBegun_ = false;
    answerAwaited_.start();
    firstByteDueNs_ = (commandBytes + 1) * LineByteNs;
    port_.setReadBufferSize(1);
    // Rounded down: the wait never outlasts the fastest answer the line allows.
    answerWait_.start(static_cast<int>((commandBytes + answerBytes) * LineByteNs / 1'000'000));
}

void QtSerialPort::EndAnswerWait()
{
    answerWait_.stop();
    port_.setReadBufferSize(0);
    if (port_.isOpen())
        TakeArrivedBytes(); // reading what the port holds lets it read the line again
}

void QtSerialPort::TakeArrivedBytes()
{
    if (answerWait_.isActive()) {
        if (answerBegun_)
            return;
        answerBegun_ = true;
        // An answer sooner than its command could have crossed the line comes
        // from an end faster than the line (a simulator on a pseudo-terminal):
        // its time on the line says nothing, and nothing is held back.
        if (answerAwaited_.nsecsElapsed() < firstByteDueNs_) {
            EndAnswerWait();
            return;
        }
    }
    arrived_.append(port_.readAll());
    QueueDelivery();
}

// The bytes are handed on from the event loop, never from inside QSerialPort's
// own notification: a receiver may close the port or open a modal box.
void QtSerialPort::QueueDelivery()
{
    if (!delivery_.isActive())
        delivery_.start();
}

void QtSerialPort::Deliver()
{
    // A receiver that waits for events may get here again from inside its
    // handler; each pass takes the next byte, as nested receive events would.
    while (!arrived_.isEmpty() && port_.isOpen()) {
        input_.append(arrived_.front());
        arrived_.remove(0, 1);
        emit byteReceived();
    }
    if (!port_.isOpen())
        arrived_.clear();
}

void QtSerialPort::OnError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
        // A vanished device shows as one of these; on a pseudo-terminal whose
        // other end closed, ReadError comes again on every pass of the event
        // loop until the port is closed.
        QueueVanish();
        break;
    case QSerialPort::WriteError:
        port_.clearError();
        Later([this] { emit lineEvent(SerialLineEvent::LineError); });
        break;
    default:
        break;
    }
}

void QtSerialPort::QueueVanish()
{
    if (vanishQueued_ || !port_.isOpen())
        return;
    vanishQueued_ = true;
    Later([this] {
        const int opening = opening_;
        Deliver(); // what arrived before the loss is still the device's answer
        if (opening != opening_ || !port_.isOpen())
            return; // a receiver closed the port (and may have opened it again)
        Close();
        emit lineEvent(SerialLineEvent::PortGone);
    });
}

void QtSerialPort::Later(std::function<void()> action)
{
    QMetaObject::invokeMethod(
        this,
        [this, opening = opening_, action = std::move(action)] {
            if (opening == opening_ && port_.isOpen())
                action();
        },
        Qt::QueuedConnection);
}

} // namespace kdm
