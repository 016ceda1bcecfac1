#pragma once

// The machine and projector set-up travels with a projector code the device
// takes: the editor's, or else the device's own, which the shadow holds once
// the device's set-up has been read in this connection. A device not read
// yet (one sent a file at start-up, or met again after a new connection) is
// asked for its own before the set-up goes.

#include "model/parameter_image.h"

#include <functional>

namespace kdm {

// When the set-up's command cannot be built, reads the device's set-up with
// read, which sends the read with its answer going into the shadow alone and
// waits for it (true when answered): the editor's set-up is the user's and
// stays as it is. True when the command can be built, at once or after the
// read.
bool LearnDeviceProjectorCode(ImageStore& store, const std::function<bool()>& read);

// A connection begins: another device may answer it, or this one may have
// been changed on its panel, so its own projector code is none known until
// it is read in this connection.
void ForgetDeviceProjectorCode(DeviceShadowRecords& shadow);

} // namespace kdm
