#pragma once

// What every editor screen's logic draws alike: its first drawing under
// WriteHold, and the on-line lamp with the Connect and Disconnect checks.

#include "app/link_session.h"
#include "app/view_state.h"

#include <functional>

namespace kdm {

// Runs a screen's first drawing with WriteHold set, so that nothing it
// selects counts as an edit, and clears WriteHold whatever happens.
void DrawWithWriteHold(LinkState& link, const std::function<void()>& draw);

// The CONNECTION lamp (Shape10) and the Connect and Disconnect checks.
void RenewOnLineMarks(ViewState& view, bool onLine);

} // namespace kdm
