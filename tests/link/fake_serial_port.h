#pragma once

// A serial port without a device: the test decides what open does, whether
// the port still exists and which bytes arrive (one notification per byte, as
// the real port gives), and reads what was written.

#include "platform/serial_control.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <utility>
#include <vector>

namespace kdm::test {

class FakeSerialPort : public SerialControl {
public:
    SerialOpenResult OpenAnswer = SerialOpenResult::Opened;
    QString OpenError;
    bool Alive = true;
    QStringList OpenedPaths;
    QByteArray Input;
    QByteArray Written;
    std::vector<std::pair<int, int>> AwaitedAnswers; // each ExpectAnswer's command and answer bytes

    SerialOpenResult Open(const QString& path) override
    {
        OpenedPaths.append(path);
        open_ = OpenAnswer == SerialOpenResult::Opened;
        Input.clear();
        return OpenAnswer;
    }
    QString OpenErrorText() const override { return OpenError; }
    void Close() override
    {
        open_ = false;
        Input.clear();
    }
    bool IsOpen() const override { return open_; }
    bool IsAlive() const override { return open_ && Alive; }

    std::optional<int> InBufferCount() const override
    {
        return open_ ? std::optional<int>(static_cast<int>(Input.size())) : std::nullopt;
    }
    std::optional<std::uint8_t> ReadByte() override
    {
        if (!open_ || Input.isEmpty())
            return std::nullopt;
        const auto byte = static_cast<std::uint8_t>(Input.front());
        Input.remove(0, 1);
        return byte;
    }
    std::optional<std::uint8_t> PeekByte() const override
    {
        if (!open_ || Input.isEmpty())
            return std::nullopt;
        return static_cast<std::uint8_t>(Input.front());
    }
    bool WriteByte(std::uint8_t byte) override
    {
        if (!open_)
            return false;
        Written.append(static_cast<char>(byte));
        return true;
    }
    void ClearInput() override { Input.clear(); }
    void ClearOutput() override {}
    void ExpectAnswer(int commandBytes, int answerBytes) override { AwaitedAnswers.emplace_back(commandBytes, answerBytes); }

    // The device sends bytes: each is counted, then announced.
    void Arrive(const QByteArray& bytes)
    {
        for (const char byte : bytes) {
            if (!open_)
                return;
            Input.append(byte);
            emit byteReceived();
        }
    }

    // The device vanishes: the port closes itself and says so.
    void Vanish()
    {
        open_ = false;
        Alive = false;
        emit lineEvent(SerialLineEvent::PortGone);
    }

    // The commands written so far, each without its carriage return.
    QList<QByteArray> Frames() const
    {
        QList<QByteArray> frames = Written.split('\r');
        frames.removeLast(); // what follows the last carriage return is no frame
        return frames;
    }

private:
    bool open_ = false;
};

} // namespace kdm::test
