#pragma once

#include "model/primitives.h"

namespace kdm {

// The device link's part of the projector protocol check: what the check needs
// to learn which protocols the connected device knows.
class ProjectorFormatReader {
public:
    virtual ~ProjectorFormatReader() = default;

    // Stops the idle status poll and leaves it stopped, asks the device for
    // its user-defined format ("RUDF") and, while the port is open, waits
    // until the answer has been stored or the command has failed. The reply
    // decoder puts the format into the shadow alone (the editor's is the
    // user's) and the highest protocol code into MaxProtocolCode. True when
    // that answer was stored;
    // false when the read failed (no answer, a refused or broken one, the
    // link gone).
    virtual bool ReadProjectorFormat() = 0;
};

} // namespace kdm
