#pragma once

// A whole-image transfer goes on past a command the device leaves
// unanswered; what that command carried then differs between the device and
// the editor. The user is told once, at the transfer's end, how many there
// were.

#include "app/link_session.h"

#include <functional>

namespace kdm {

// Runs transfer; afterwards, when any of its commands went unanswered, shows
// how many and that the device and the editor may differ.
void RunReportingGiveUps(LinkSession& session, const std::function<void()>& transfer);

} // namespace kdm
