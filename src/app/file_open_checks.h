#pragma once

// Whether a file just opened can go to the connected device. A file the
// device cannot take stays loaded; only the link is given up.

#include "app/link_session.h"
#include "app/projector_protocol.h"

namespace kdm {

// On line, checks the opened image's projector protocol against the firmware
// and the device (message 17) and its machine types against the device's
// limit (message 20 for each port above it); a refusal takes the system off
// line, after the question of message 2 for a protocol refusal. Nothing off
// line.
void CheckOpenedFile(LinkSession& session, ProjectorFormatReader& projector);

} // namespace kdm
