/*
 * Tries the faults on each received frame in a fixed order: silenced codes, queued faults, counted
 * silence, counted refusals, the refusal window, and then the device itself. The first stage that
 * fires returns at once, so the later ones aren't used up by that frame. Refusals count as answers
 * and silences don't, and both --silent-after and the cable pull go by that count.
 */
#include "devicesim/fault_plan.h"

#include "devicesim/reply_ranges.h"

namespace kdm::devicesim {

void FaultPlan::countAnswer(QByteArrayView frame)
{
    ++answered_;
    // Once a matching frame has started the count it stays on: with closeAfter 2 and closeFrom
    // CIM1, the second answer may go to any command.
    closeCounting_ = closeCounting_ || frame.startsWith(pending_.closeFrom);
    if (closeCounting_)
        ++closeCounted_;
}

bool FaultPlan::refusedForAWhile(QByteArrayView frame, Clock::time_point now)
{
    if (pending_.refuseForMs <= 0 || !frame.startsWith(pending_.refuseOn))
        return false;
    // The window opens with the first matching frame that gets this far, after the counted
    // refusals are used up, and doesn't open again.
    if (!refusingSince_)
        refusingSince_ = now;
    return now - *refusingSince_ < std::chrono::milliseconds(pending_.refuseForMs);
}

std::optional<QByteArray> FaultPlan::respond(Device& device, QByteArrayView frame, Clock::time_point now)
{
    // A frame shorter than a code carries none; the device refuses it.
    if (frame.size() >= 4 && silenced_.contains(frame.first(4).toByteArray()))
        return std::nullopt;
    if (!queued_.empty()) {
        const bool refuse = queued_.front().refuse;
        if (--queued_.front().count == 0)
            queued_.pop_front();
        if (!refuse)
            return std::nullopt;
        countAnswer(frame);
        return QByteArray("N\r");
    }
    if (pending_.silent > 0 && answered_ >= pending_.silentAfter && frame.startsWith(pending_.silentOn)) {
        --pending_.silent;
        return std::nullopt;
    }
    countAnswer(frame);
    if (pending_.refuse > 0 && frame.startsWith(pending_.refuseOn)) {
        --pending_.refuse;
        return QByteArray("N\r");
    }
    if (refusedForAWhile(frame, now))
        return QByteArray("N\r");
    recallAround(device, frame, true);
    const Answer answer = device.answer(frame);
    recallAround(device, frame, false);
    return answer.readCode.isEmpty() ? answer.bytes : shapeRead(answer);
}

void FaultPlan::recallAround(Device& device, QByteArrayView frame, bool beforeIt)
{
    for (auto due = recalls_.begin(); due != recalls_.end();) {
        if (due->beforeIt == beforeIt && frame.startsWith(due->start)) {
            device.recall(due->scene);
            due = recalls_.erase(due);
        } else {
            ++due;
        }
    }
}

void FaultPlan::queue(bool refuse, int count)
{
    // An entry of 0 would be decremented to -1 and block the front of the queue, so it isn't
    // queued.
    if (count > 0)
        queued_.push_back({refuse, count});
}

QByteArray FaultPlan::shapeRead(const Answer& answer)
{
    QByteArray data = answer.data();
    QByteArray prefix;
    if (pending_.noise) {
        pending_.noise = false;
        prefix = NoiseBytes;
    }
    if (pending_.surplusByte) {
        pending_.surplusByte = false;
        data += SurplusByte;
    }
    // The first byte that has a lowest allowed value goes one below it.
    const ReplyRange* range = pending_.badByte ? replyRangeFor(answer.readCode) : nullptr;
    for (int i = 0; range && i < range->length() && i < data.size(); ++i) {
        // Unsigned, so that a bound of 0x80 or more isn't taken as negative. A lowest value of '0'
        // (0x30) sends 0x2F; a bound of 0 has no byte value below it.
        const quint8 lowest = quint8(range->min[i]);
        if (lowest == 0)
            continue;
        data[i] = char(lowest - 1);
        pending_.badByte = false;
        break;
    }
    return prefix + 'A' + data + '\r';
}

} // namespace kdm::devicesim
