#pragma once

// A serial port with the device simulator's protocol core behind it, in the
// test's own process: every command written is answered by the simulated
// device from the event loop, one receive notification per byte, as the real
// port delivers them. Fast enough to run whole-image transfers in unit tests,
// and it keeps every frame it received.

#include "devicesim/device.h"
#include "platform/serial_control.h"

#include <QByteArray>
#include <QList>
#include <QMap>

#include <functional>

namespace kdm::test {

class InProcessDevice : public SerialControl {
public:
    explicit InProcessDevice(const char* firmware = "1.30")
        : device_(*devicesim::Firmware::parse(QString::fromLatin1(firmware)))
    {
    }

    devicesim::Device& Device() { return device_; }
    // The commands received so far, without their carriage returns.
    QList<QByteArray> Frames;
    // True for a command the device leaves unanswered (and does not execute).
    std::function<bool(const QByteArray& frame)> Silent;

    // False: the port cannot be opened (again).
    bool Openable = true;

    SerialOpenResult Open(const QString&) override
    {
        if (!Openable)
            return SerialOpenResult::Failed;
        open_ = true;
        ++opening_;
        input_.clear();
        pending_.clear();
        return SerialOpenResult::Opened;
    }
    QString OpenErrorText() const override { return {}; }
    void Close() override
    {
        open_ = false;
        ++opening_;
        input_.clear();
    }
    bool IsOpen() const override { return open_; }
    bool IsAlive() const override { return open_; }
    std::optional<int> InBufferCount() const override
    {
        return open_ ? std::optional<int>(static_cast<int>(input_.size())) : std::nullopt;
    }
    std::optional<std::uint8_t> ReadByte() override
    {
        if (!open_ || input_.isEmpty())
            return std::nullopt;
        const auto byte = static_cast<std::uint8_t>(input_.front());
        input_.remove(0, 1);
        return byte;
    }
    std::optional<std::uint8_t> PeekByte() const override
    {
        if (!open_ || input_.isEmpty())
            return std::nullopt;
        return static_cast<std::uint8_t>(input_.front());
    }
    bool WriteByte(std::uint8_t byte) override
    {
        if (!open_)
            return false;
        if (byte != '\r') {
            pending_.append(static_cast<char>(byte));
            return true;
        }
        const QByteArray frame = pending_;
        pending_.clear();
        Frames.append(frame);
        if (!Silent || !Silent(frame))
            Respond(device_.answer(frame).bytes);
        return true;
    }
    void ClearInput() override { input_.clear(); }
    void ClearOutput() override { pending_.clear(); }

    // The cable pulled: the port closes itself and says so.
    void Vanish()
    {
        Close();
        emit lineEvent(SerialLineEvent::PortGone);
    }

    // Every block the device holds, keyed as the device simulator's dump keys them.
    QMap<QString, QByteArray> Blocks() const
    {
        QMap<QString, QByteArray> blocks;
        for (const auto& [key, data] : device_.store().blocks())
            blocks.insert(QString::fromLatin1(key.first) + QLatin1Char(' ') + QLatin1Char(key.second), data);
        return blocks;
    }

    // The frames received whose code is one of codes, in order.
    QList<QByteArray> FramesOf(std::initializer_list<const char*> codes) const
    {
        QList<QByteArray> found;
        for (const QByteArray& frame : Frames) {
            for (const char* code : codes) {
                if (frame.startsWith(code))
                    found.append(frame);
            }
        }
        return found;
    }

private:
    // After the command has gone out: the link marks the reply awaited only
    // once the whole frame has been written.
    void Respond(const QByteArray& bytes)
    {
        QMetaObject::invokeMethod(
            this,
            [this, bytes, opening = opening_] {
                for (const char byte : bytes) {
                    if (!open_ || opening != opening_)
                        return;
                    input_.append(byte);
                    emit byteReceived();
                }
            },
            Qt::QueuedConnection);
    }

    devicesim::Device device_;
    bool open_ = false;
    int opening_ = 0;
    QByteArray pending_;
    QByteArray input_;
};

} // namespace kdm::test
