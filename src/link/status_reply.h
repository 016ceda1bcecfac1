#pragma once

// The device status reply (74 bytes, polled while idle): meters, present
// fader levels, lamps, mutes, the LINE 4 selection, the scene number, the
// fader mode, the panel lock and the feedback-reducer progress.

#include "link/link_state.h"
#include "link/reply_fields.h"
#include "link/reply_state.h"
#include "model/parameter_image.h"

namespace kdm {

inline constexpr std::size_t StatusReplyLength = 74;

// The status reply is not applied while an edit that it, or a recall it
// reports, could undo waits to be sent (every dirty category but the
// feedback-reducer set-up, the reset, the user-defined projector's and the
// automix parameters), or while a bulk transfer, the factory preset or the
// copy-channel dialog runs.
bool StatusReplyHeld(const LinkState& link, const ReplyState& state);

// Stores a status reply of 74 bytes and returns true; any other length changes
// nothing. The device's input, output and speaker mutes go to the shadow, for
// the screen refresh to compare with the live ones.
bool DecodeStatus(ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow, ReplyState& state);

} // namespace kdm
