#pragma once

// The machine and projector set-up travels with a projector code the device
// takes: the editor's, or else the device's own, which the shadow holds once
// the device's set-up has been read. A device never read (one sent a file at
// start-up, say) is asked for its own before the set-up goes.

#include "model/parameter_image.h"

#include <functional>

namespace kdm {

// When the set-up's command cannot be built, reads the device's set-up with
// read (which sends the read and waits for its answer; true when answered).
// The reply is the shadow's alone: the editor's set-up stays as it was. True
// when the command can be built, at once or after the read.
bool LearnDeviceProjectorCode(ImageStore& store, const std::function<bool()>& read);

} // namespace kdm
