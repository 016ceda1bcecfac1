/*
 * Builds the stop command once and uses the same bytes both to send it and to recognise its
 * acknowledgement.
 */
#include "link/feedback_stop.h"

#include "link/read_commands.h"
#include "link/write_commands.h"
#include "link/write_judgment.h"

#include <algorithm>

namespace kdm {

namespace {
constexpr Integer StopSub = 0;
}

OwedFeedbackStop::OwedFeedbackStop(const ParameterImage& image)
    : stop_(SetWriteCommand(image, WriteKind::FeedbackSetup, 0, StopSub))
{
}

bool OwedFeedbackStop::Place(LinkState& link) const
{
    if (!owed_ || !LinkFree(link))
        return false;
    // Placing leaves owed_ set, so an unanswered stop is placed again on a later call.
    PlaceWriteCommand(link, stop_);
    return true;
}

void OwedFeedbackStop::NoteReply(const LinkState& link)
{
    if (!owed_ || link.Reply().Kind != ReadKind::WriteAck)
        return;
    // The acknowledged command is the one still in the send buffer.
    const auto length = std::clamp<qsizetype>(link.Send().Length, 0, static_cast<qsizetype>(link.SendBuffer.size()));
    const QByteArrayView sent(link.SendBuffer.data(), length);
    // The whole command must match; the acknowledgement of another write leaves the stop owed.
    if (sent == stop_)
        owed_ = false;
}

} // namespace kdm
