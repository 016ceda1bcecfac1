#pragma once

// The pieces of the run the whole-image transfers work with. The session that
// owns them lives above the link, so it hands the transfers these references.

#include "link/device_protocol.h"
#include "link/link_controller.h"
#include "link/reply_state.h"

#include <functional>

namespace kdm {

struct LinkParts {
    ImageStore& Store;
    ReplyState& Replies;
    LinkController& Link;
    DeviceProtocol& Protocol;
    // Sends a dirty category's part of the image through the ordinary write
    // path; the command's exchange. A transfer changes none of the user's
    // settings, so this leaves the mark that they changed as it found it.
    std::function<Exchange(Integer category)> SendUnchanged;
};

} // namespace kdm
