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
    // Commits an edit of a dirty category: marks it and runs the write judgment.
    std::function<void(Integer category)> CommitEdit;
};

} // namespace kdm
