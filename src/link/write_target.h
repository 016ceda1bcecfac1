#pragma once

// One write command of the device, as the write judgment chooses it.

#include "model/primitives.h"

namespace kdm {

// One write command: kind, selector and sub as SetWriteCommand takes them.
struct WriteTarget {
    Integer Kind = 0;
    Integer Selector = 0;
    Integer Sub = 0;

    bool operator==(const WriteTarget&) const = default;
};

} // namespace kdm
