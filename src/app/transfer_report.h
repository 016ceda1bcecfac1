#pragma once

// A transfer goes on past a command the device leaves unanswered, and past
// one it cannot build from the parameters; what that command carried then
// differs between the device and the editor. The user is told once, at the
// transfer's end, how many there were of each, over a screen that shows what
// the transfer left; each transfer counts its own. A device that no longer
// answers at the end is told of as lost instead, once.

#include "app/link_session.h"

#include <functional>

namespace kdm {

// Runs transfer; afterwards, when any of its commands went unanswered or
// could not be built, shows how many and that the device and the editor differ.
void RunReportingGiveUps(LinkSession& session, const std::function<void()>& transfer);

// Tells the commands given up so far, once: for a transfer that has more to
// do after its commands (showing a window that waits for the user).
void ReportGiveUps(LinkSession& session);

// Reads the whole device with the transfer of its firmware generation,
// reporting as RunReportingGiveUps does. Complete (every command sent and
// answered, the link held), the settings match the device; otherwise they are a mix
// that matches nothing, as they are from the read's start: the title never names a
// file while a message of the read, or of the link lost during it, stands. True
// when complete.
bool ReadWholeDevice(LinkSession& session, BulkTransfers& transfers);

} // namespace kdm
