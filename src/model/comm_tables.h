#pragma once

#include "model/parameter_image.h"

namespace kdm {

// Start-up step run once the start-up file is loaded and before any window
// opens: aligns the device shadow with the working records. The value tables
// and the reply-check table need no step here; they are built at compile time.
void InitCommTables(ImageStore& store);

} // namespace kdm
