#pragma once

// SerialControl on QSerialPort. Qt reads whatever has arrived in one go; this
// class hands the bytes on one at a time, each with its own notification, and
// counts only the bytes handed on as waiting. The link therefore sees exactly
// what one receive event per byte would show it, however Qt cut the stream.

#include "platform/serial_control.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>

#include <functional>

namespace kdm {

// What the user is told when a port cannot be opened: a refusal for lack of
// permission says how to get it, a port in use by another program says so.
QString PortOpenFailureText(const QString& path, SerialOpenResult failure, const QString& detail);

class QtSerialPort final : public SerialControl {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);

    SerialOpenResult Open(const QString& path) override;
    QString OpenErrorText() const override { return openError_; }
    void Close() override;
    bool IsOpen() const override;
    bool IsAlive() const override;

    std::optional<int> InBufferCount() const override;
    std::optional<std::uint8_t> ReadByte() override;
    std::optional<std::uint8_t> PeekByte() const override;
    bool WriteByte(std::uint8_t byte) override;
    void ClearInput() override;
    void ClearOutput() override;
    void ExpectAnswer(int commandBytes, int answerBytes) override;

private:
    bool OpenWithLockRetries();
    void TakeArrivedBytes();
    void QueueDelivery();
    void Deliver();
    void EndAnswerWait();
    void OnError(QSerialPort::SerialPortError error);
    void QueueVanish();
    // Runs action from the event loop, unless the port has been closed or
    // opened again meanwhile: a late report about the old port is void.
    void Later(std::function<void()> action);

    QSerialPort port_;
    QByteArray arrived_; // read from the driver, not yet handed on
    QByteArray input_;   // handed on and not yet read: what InBufferCount counts
    // Hands the bytes on at the event loop's next pass. A timer of no
    // interval costs the loop nothing more than that pass, where a queued
    // call would first wake it through the system.
    QTimer delivery_;
    // While it runs, an answer is on its way and cannot be complete: after its
    // first byte the port is left to hold one more in its one-byte buffer,
    // which stops it reading the line, and so waking the program, until then.
    QTimer answerWait_;
    bool answerBegun_ = false; // the awaited answer's first byte has been taken
    QElapsedTimer answerAwaited_;
    qint64 firstByteDueNs_ = 0; // the soonest the answer's first byte can come
    bool vanishQueued_ = false;
    int opening_ = 0; // counts opens and closes
    QString openError_;
};

} // namespace kdm
