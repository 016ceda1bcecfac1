#pragma once

// The device's recall of a scene: the groups that the scene's recall filter
// names are loaded from the scene's stored blocks into the current settings,
// where the later status replies and reads report them.

#include "devicesim/device_store.h"

namespace kdm::devicesim {

// Loads scene ('1'..'D') into the current settings as far as its recall filter allows.
void recallScene(DeviceStore& store, char scene);

} // namespace kdm::devicesim
