#pragma once

// The answer to a read the link sends back after a scene recalled on the
// device (RecallReadBack): what the device holds of the record it wrote.

#include "link/link_state.h"
#include "link/reply_fields.h"
#include "model/parameter_image.h"

namespace kdm {

enum class ReadBackAnswer {
    NotTaken, // no such read was due, or the reply is not its record's
    Taken,
    LastTaken, // and nothing more is due: the screen shows the records now
};

// The record alone goes into the shadow, and into the editor unless an edit
// of it waits to be sent: that edit is the user's and goes over it after. A
// record whose names went into the device's stored scenes keeps the editor's
// names, and where the device holds others they are marked to go to it again.
ReadBackAnswer TakeReadBack(int kind, int sub, ReplyBytes data, ImageStore& store, LinkState& link);

} // namespace kdm
