#pragma once

// The serial port as the device link uses it: settings fixed at open, a count
// of the bytes waiting, single-byte reads and writes, emptying of both buffers,
// one notification per received byte and a test that the port still exists.
// The link talks to this interface so that its logic runs against a fake port.

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace kdm {

enum class SerialOpenResult {
    Opened,
    PermissionDenied, // this user may not open the port
    InUse,            // another program holds the port
    Failed,
};

enum class SerialLineEvent {
    PortGone,  // the device or its driver went away; the port is closed
    LineError, // a transmission failure on a port that is still there
};

class SerialControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens path at 9600 baud, odd parity, 8 data bits, 1 stop bit, no flow
    // control, RTS on and DTR off, with both buffers empty.
    virtual SerialOpenResult Open(const QString& path) = 0;
    // Why the last Open failed, for the user.
    virtual QString OpenErrorText() const = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The operating system still knows the open port.
    virtual bool IsAlive() const = 0;

    // Nothing when the port is not open.
    virtual std::optional<int> InBufferCount() const = 0;
    // Nothing when the port is not open or no byte is waiting.
    virtual std::optional<std::uint8_t> ReadByte() = 0;
    // The byte ReadByte would take next, left waiting; nothing as for ReadByte.
    virtual std::optional<std::uint8_t> PeekByte() const = 0;
    virtual bool WriteByte(std::uint8_t byte) = 0;
    virtual void ClearInput() = 0;
    virtual void ClearOutput() = 0;

    // The command just written (commandBytes with its carriage return) awaits
    // an answer of answerBytes: it cannot be complete before both have
    // crossed the line. The port may hand on the answer's first byte at once,
    // so that a refusal is seen without delay, and the rest once that time is
    // over: the program is then not woken for every byte while it comes in.
    virtual void ExpectAnswer(int commandBytes, int answerBytes)
    {
        Q_UNUSED(commandBytes);
        Q_UNUSED(answerBytes);
    }

signals:
    // One per received byte, with that byte already counted as waiting.
    void byteReceived();
    void lineEvent(kdm::SerialLineEvent event);
};

} // namespace kdm
