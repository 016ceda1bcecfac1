// The port and the frames on it: a command goes out byte by byte with its
// carriage return, and the answer is assembled one receive event at a time.

#include "link/frame_dump.h"
#include "link/link_controller.h"
#include "link/read_commands.h"
#include "link/write_commands.h"

#include <algorithm>

namespace kdm {

namespace {

constexpr std::uint8_t Ack = 'A';
constexpr std::uint8_t Nak = 'N';
constexpr std::uint8_t CarriageReturn = 13;

bool IsDeviceReset(std::span<const std::uint8_t> frame)
{
    static const QByteArray reset = WriteCommandCode(WriteKind::Reset, 0);
    return QByteArrayView(frame.data(), static_cast<qsizetype>(frame.size())) == reset;
}

} // namespace

bool LinkController::OpenCommPort()
{
    portOpenFailure_.clear();
    if (portPath_.isEmpty())
        return false;
    if (port_.Open(portPath_) == SerialOpenResult::Opened)
        return true;
    // Told in message 1, which every caller shows for the failed open: one
    // attempt, one message.
    portOpenFailure_ = port_.OpenErrorText();
    return false;
}

void LinkController::CloseCommPort()
{
    port_.ClearInput();
    port_.Close();
}

bool LinkController::IsCommPortAlive() const { return port_.IsAlive(); }

Integer LinkController::SendFrame(std::span<const std::uint8_t> frame)
{
    if (!isTrue(image_.SystemStatus.PortOpenFlag))
        return FramePortError;
    auto sendByte = [this](std::uint8_t byte) -> std::optional<Integer> {
        Timer1.stop();
        if (isTrue(state_.SendAbort))
            return FrameSent; // the rest is not sent and no time-out runs
        if (!IsCommPortAlive()) {
            CommOffLine();
            return FramePortError;
        }
        port_.WriteByte(byte); // a single failed byte shows as a time-out
        return std::nullopt;
    };
    for (const auto byte : frame) {
        if (const auto stop = sendByte(byte))
            return *stop;
    }
    if (const auto stop = sendByte(CarriageReturn))
        return *stop;
    if (!IsDeviceReset(frame))
        Timer1.start(); // the time-out counts from the carriage return
    else if (Timer2.isActive())
        StartRestartWait(); // the device restarts from the reset it takes, which may be this one
    DebugDumpFrame(log_, SentFrame, frame);
    return FrameSent;
}

Integer LinkController::ReceiveFrame(Integer& expected)
{
    if (!isTrue(image_.SystemStatus.PortOpenFlag))
        return FramePortError;
    auto portFailure = [this] {
        CommOffLine();
        return FramePortError;
    };

    Integer result = FrameIncomplete;
    if (!isTrue(state_.AckSeen) && !isTrue(state_.NakSeen)) {
        const auto waiting = port_.InBufferCount();
        if (!waiting)
            return portFailure();
        if (*waiting > 0) {
            const auto byte = port_.ReadByte();
            if (!byte)
                return portFailure();
            if (*byte == Ack) {
                state_.AckSeen = True;
            } else if (*byte == Nak) {
                if (log_.DebugMode)
                    LogEvent({ReceivedHexList, ReceivedTextList}, QStringLiteral("NAK_NAK"));
                state_.NakSeen = True;
                result = FrameRefused;
                // Held by the refusals, the poll goes on after them only if it ran before them.
                if (!isTrue(state_.NakRecovery))
                    pollBeforeRefusals_ = Timer3.isActive();
                Timer1.stop();
                Timer3.stop();
            }
            // Any other byte before an answer has begun is noise and is dropped.
        }
    }
    if (!isTrue(state_.AckSeen))
        return result;

    const auto waiting = port_.InBufferCount();
    if (!waiting)
        return portFailure();
    if (expected > 1 && *waiting > 0 && state_.InFlight.Beside().Awaited() && port_.PeekByte() == CarriageReturn) {
        // The reset's late acknowledgement: a read's answer has its data first.
        port_.ReadByte();
        state_.AckSeen = False;
        state_.InFlight.SettleBeside(ExchangeOutcome::Answered);
        return FrameIncomplete;
    }
    state_.RxCount = static_cast<Integer>(*waiting);
    // The answer completes only when exactly the expected count waits: a
    // surplus byte keeps it incomplete until the time-out retransmits.
    if (state_.RxCount != expected)
        return FrameIncomplete;
    if (expected < 1 || static_cast<std::size_t>(expected) > state_.RxBuf.size() + 1)
        return FrameIncomplete; // no reply of the protocol is that long
    if (expected > 1) {
        for (Integer i = 0; i < expected - 1; ++i) {
            const auto byte = port_.ReadByte();
            if (!byte)
                return portFailure();
            state_.RxBuf[static_cast<std::size_t>(i)] = *byte;
        }
    } else {
        state_.Reply().Active = False;
    }
    const auto last = port_.ReadByte();
    if (!last)
        return portFailure();
    if (*last != CarriageReturn)
        return FrameIncomplete;

    state_.AckSeen = False;
    port_.ClearInput();
    expected = static_cast<Integer>(expected - 1);
    state_.Reply().Retries = 0;
    state_.Reply().Active = False;
    Timer1.stop();
    DebugDumpFrame(log_, ReceivedFrame, std::span(state_.RxBuf).first(static_cast<std::size_t>(expected)));
    return FrameComplete;
}

bool LinkController::SendBufferHoldsReset() const
{
    const auto length = static_cast<std::size_t>(std::clamp<Integer>(state_.Send().Length, 0, FrameBufferSize));
    return IsDeviceReset(std::span(state_.SendBuffer).first(length));
}

bool LinkController::ResetAwaited() const
{
    const CommRecord& send = state_.Send();
    const CommRecord& reply = state_.Reply();
    // The command sent last stays in the send buffer until the next is placed.
    return isTrue(reply.Active) && !isTrue(send.Active) && reply.Kind == ReadKind::WriteAck && SendBufferHoldsReset();
}

bool LinkController::PlaceCommand(std::span<const std::uint8_t> frame, Integer kind, Integer sub, Integer replyCount,
                                  ReplyInto into)
{
    auto& send = state_.Send();
    if (isTrue(send.Active) || frame.size() > FrameBufferSize)
        return false;
    // A restarting device acknowledges its reset, if at all, once it is back,
    // which may be while the read that follows the reset awaits its answer:
    // the 'A' alone answers no read, so the reset's exchange goes on beside.
    const bool besideReset = replyCount > 1 && ResetAwaited();
    state_.SendBuffer.fill(0);
    std::ranges::copy(frame, state_.SendBuffer.begin());
    send.Active = True;
    send.Length = static_cast<Integer>(frame.size());
    send.Kind = kind;
    send.Sub = sub;
    state_.Reply().Length = replyCount;
    state_.AnswerInto = into;
    if (besideReset)
        state_.InFlight.OpenBeside();
    else
        state_.InFlight.Open();
    return true;
}

Exchange LinkController::SendCommand()
{
    auto& send = state_.Send();
    if (!isTrue(send.Active))
        return {};
    const Exchange exchange = state_.InFlight.Current();
    const auto length = static_cast<std::size_t>(std::clamp<Integer>(send.Length, 0, FrameBufferSize));
    // What has reached the program's input by now answers no command placed:
    // a late answer to one given up or sent again after its time-out, or
    // noise. Dropped, it cannot be read as the start of this command's
    // answer. Bytes still on their way are not dropped: the receive step
    // meets them as it meets any answer.
    port_.ClearInput();
    const Integer status = SendFrame(std::span(state_.SendBuffer).first(length));
    send.Status = status;
    if (status == FramePortError) {
        send.Active = False;
        state_.InFlight.Settle(ExchangeOutcome::Lost);
        return exchange;
    }
    auto& reply = state_.Reply();
    reply.Kind = send.Kind;
    reply.Sub = send.Sub;
    reply.Status = 0;
    reply.Active = True;
    send.Active = False;
    // The frame and its carriage return; the 'A' and what follows it.
    port_.ExpectAnswer(static_cast<int>(length) + 1, 1 + std::max<Integer>(reply.Length, 0));
    return exchange;
}

} // namespace kdm
