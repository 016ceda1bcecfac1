#pragma once

// The machine and projector set-up travels with a projector code the device
// takes: the editor's, or else the device's own, which the shadow knows once
// the device has reported or taken one in this connection. A device not read
// yet (one sent a file at start-up, or met again after a new connection) is
// asked for its own before the set-up goes.

#include "model/parameter_image.h"

#include <functional>
#include <optional>

namespace kdm {

// When the set-up's command cannot be built, reads the device's set-up with
// read, which sends the read with its answer going into the shadow alone and
// waits for it (true when answered): the editor's set-up is the user's and
// stays as it is. True when the command can be built, at once or after the
// read.
bool LearnDeviceProjectorCode(ImageStore& store, const std::function<bool()>& read);

// The device's own projector code: the shadow's, when the device reported
// it or took it in this connection; nothing otherwise.
std::optional<Integer> DeviceProjectorCode(const DeviceShadowRecords& shadow);

// A connection begins: another device may answer it, or this one may have
// been changed on its panel, so its own projector code is not known until it
// is read in this connection. The shadow keeps the code as the program knew
// it: a read cut short before it leaves the editor that one.
void ForgetDeviceProjectorCode(DeviceShadowRecords& shadow);

} // namespace kdm
