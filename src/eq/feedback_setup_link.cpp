/*
 * Sends the read of one input channel's present settings, or returns an empty Exchange when the
 * command cannot be placed.
 */
#include "eq/feedback_setup_link.h"

#include "link/read_commands.h"
#include "link/read_protocol.h"

namespace kdm {

namespace {
constexpr std::uint8_t PresentSettings = '0';
}

Exchange ControllerFeedbackLink::SendReadBack(Integer channel)
{
    if (!PlaceReadCommand(link_, ReadKind::InputChannel, channel, PresentSettings))
        return {};
    return link_.SendCommand();
}

} // namespace kdm
