#pragma once

// Decoders of the replies that carry channel, routing, automix-switch,
// fader-group and mute data. Each stores a reply of the expected length into
// the live records (and, where the device's copy follows, the shadow) and
// returns true; a reply of another length or for a sub without a record
// changes nothing and returns false.

#include "link/reply_fields.h"
#include "model/parameter_image.h"

namespace kdm {

// sub 0-5 MIC 1 to MIC 6, 6 LINE 3, 7 the whole LINE 4 block.
bool DecodeInputChannel(int sub, ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow);
bool DecodeAutoMixSwitch(ReplyBytes data, ParameterImage& image);
bool DecodeRoutingRow(int sub, ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow);
bool DecodeOutputChannel(int sub, ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow);
bool DecodeSpeakers(ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow);
bool DecodeFaderGroup(int sub, ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow);
bool DecodeMutes(ReplyBytes data, ParameterImage& image);

} // namespace kdm
