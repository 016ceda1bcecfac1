#pragma once

// A screen fills its controls with WriteHold set, so that what the filling
// changes is not taken for an edit; the hold ends whatever happens.

#include "link/link_state.h"

namespace kdm {

template <typename Fill>
void FillWithWriteHold(LinkState& link, Fill&& fill)
{
    link.WriteHold = True;
    try {
        fill();
    } catch (...) {
        link.WriteHold = False;
        throw;
    }
    link.WriteHold = False;
}

} // namespace kdm
