#pragma once

// Decoders of the replies that carry the remote-control set-up, the
// information text, the scene table, the scene-recall assignments, the
// firmware version, the user-defined projector protocol, the automix
// parameters and the device's machine-type limit. Each stores a reply of the
// expected length and returns true; any other length, or a sub without a
// record, changes nothing and returns false.

#include "link/reply_fields.h"
#include "link/reply_state.h"
#include "model/parameter_image.h"
#include "model/projector_tables.h"

namespace kdm {

bool DecodeRemotePorts(ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow);
// The machine ports, CONTROL S outputs and projector set-up into remote, the
// rest of it kept. Unknown machine-type and projector codes are kept in the
// last row of their tables.
bool DecodeMachinePorts(ReplyBytes data, RemoteSetup& remote, EquipmentTables& tables, const NameText& deviceVersion);
bool DecodeInfoText(ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow);
bool DecodeSceneFilters(ReplyBytes data, ParameterImage& image, ReplyState& state);
// sub: scene index 0-19.
bool DecodeSceneName(int sub, ReplyBytes data, ParameterImage& image);
bool DecodeSceneRecall(ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow);
bool DecodeVersion(ReplyBytes data, ReplyState& state);
// The user-defined format into format, the highest protocol code the device
// knows into state.
bool DecodeProjectorFormat(ReplyBytes data, defPJ_Format& format, ReplyState& state);
// sub: user command 0-11.
bool DecodeUserCommand(int sub, ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow);
bool DecodeAutoMixParams(ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow);
bool DecodeMachineTypeLimit(ReplyBytes data, ReplyState& state);

} // namespace kdm
