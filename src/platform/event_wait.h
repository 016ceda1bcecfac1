#pragma once

// The one way a routine waits (for a reply, a timer, the device): it keeps the
// program alive by handling pending events, the port's and the timers'
// included, until its condition holds. These waits are the program's only
// re-entrancy: other handlers run inside them.

#include <functional>

namespace kdm {

// Sleeps between events, so a wait costs no processor time. done must become
// true through something an event does, or the wait never ends.
void ProcessEventsUntil(const std::function<bool()>& done);

} // namespace kdm
