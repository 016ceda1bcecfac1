/*
 * Wraps a serial port behind the SerialControl interface, so that a link uses it like any other
 * port while its traffic is counted. Calls pass straight to the inner port, and only writes and
 * the received-byte signal are counted. ReadByte and PeekByte leave the counts alone, so a byte
 * counts once, on arrival, even if it is peeked at or cleared unread.
 */
#pragma once

// The real serial port, counting the bytes that cross the wire each way and
// the commands sent (one carriage return each).

#include "platform/qt_serial_port.h"

namespace kdm::bench {

class CountingPort final : public SerialControl {
    Q_OBJECT
public:
    explicit CountingPort(QObject* parent = nullptr);

    SerialOpenResult Open(const QString& path) override { return port_.Open(path); }
    QString OpenErrorText() const override { return port_.OpenErrorText(); }
    void Close() override { port_.Close(); }
    bool IsOpen() const override { return port_.IsOpen(); }
    bool IsAlive() const override { return port_.IsAlive(); }
    std::optional<int> InBufferCount() const override { return port_.InBufferCount(); }
    std::optional<std::uint8_t> ReadByte() override { return port_.ReadByte(); }
    std::optional<std::uint8_t> PeekByte() const override { return port_.PeekByte(); }
    bool WriteByte(std::uint8_t byte) override;
    void ClearInput() override { port_.ClearInput(); }
    void ClearOutput() override { port_.ClearOutput(); }
    void ExpectAnswer(int commandBytes, int answerBytes) override { port_.ExpectAnswer(commandBytes, answerBytes); }

    struct Counts {
        qint64 Sent = 0;
        qint64 Received = 0;
        qint64 Commands = 0;
    };
    const Counts& Counted() const { return counts_; }
    // Bytes already waiting in the port stay there; only the totals restart.
    void ResetCounts() { counts_ = {}; }

private:
    QtSerialPort port_;
    Counts counts_;
};

} // namespace kdm::bench
