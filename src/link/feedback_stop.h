#pragma once

// The stop of the device's feedback-reducer set-up (CFRS '7') is owed from
// the moment a set-up ends unfinished until the device acknowledges it. A
// stop sent to a device that had stopped answering, or marked while off line
// (a new connection forgets marks), would otherwise never reach it, and the
// device might stay in its set-up.

#include "link/link_state.h"
#include "model/parameter_image.h"

#include <QByteArray>

namespace kdm {

class OwedFeedbackStop {
public:
    explicit OwedFeedbackStop(const ParameterImage& image);

    // A set-up ended unfinished: its stop is owed until the device takes it.
    void Owe() { owed_ = true; }
    // A new start replaces whatever set-up the device was in.
    void Forget() { owed_ = false; }
    bool Owed() const { return owed_; }

    // Places the stop for SendCommand while it is owed and the link is free;
    // false otherwise.
    bool Place(LinkState& link) const;
    // Called with every valid reply: the stop's acknowledgement settles it.
    void NoteReply(const LinkState& link);

private:
    QByteArray stop_;
    bool owed_ = false;
};

} // namespace kdm
