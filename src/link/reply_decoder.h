#pragma once

// Stores a checked device reply into the parameter image and the device
// shadow, by the read kind of the command it answers.

#include "link/link_state.h"
#include "link/reply_fields.h"
#include "link/reply_state.h"
#include "model/parameter_image.h"
#include "model/projector_tables.h"

#include <functional>

namespace kdm {

// Where the replies go and what they consult.
struct ReplyTargets {
    ImageStore& Store;
    EquipmentTables& Tables; // unknown projector and machine-type codes land in their last rows
    ReplyState& State;
    // Its pending edits and bulk flag hold the status reply back, and an
    // applied one ends what it owes of the recall (ReadBack); a write
    // acknowledgement ends its WriteAckWait; a read that only learns what
    // the device holds leaves the editor's records alone, and one read back
    // after a recall takes its record alone (AnswerInto).
    LinkState& Link;
    // The screen side of a stored reply: called with the kind after every
    // reply that was stored (the status reply's meters, lamps, mutes, LOCK
    // button, shifted sensitivities and scene change). May be empty.
    std::function<void(int kind)> RefreshFromStatus;
    // The screen side of the read-back after a recall, once its last answer
    // is in: the screen shows the records read. May be empty.
    std::function<void()> RedrawAfterReadBack;
};

// kind and sub are those of the command answered (kind 0 for a write), data
// the reply without its 'A' and carriage return, already passed CheckReply.
// Returns true when the reply was taken: stored, or a status reply consumed
// unapplied while it is held back. Returns false, with nothing changed, for
// a write acknowledgement that carries data, a kind that is not read, a sub
// without a record, or a reply of another length than its kind's.
bool StoreReply(int kind, int sub, ReplyBytes data, ReplyTargets& to);

// The reply the link has just completed: RxBuf up to the reply record's Length.
ReplyBytes ReceivedReply(const LinkState& link);

} // namespace kdm
