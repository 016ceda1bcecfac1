#pragma once

#include "devicesim/fault_plan.h"
#include "devicesim/options.h"
#include "pseudo_terminal.h"

namespace kdm::devicesim {

// Answers the frames arriving on the pseudo-terminal and the control requests
// on standard input until a stop signal, the end of standard input, a pull
// request or --close-after. Returns the process exit code.
int serve(PseudoTerminal& line, Device& device, FaultPlan& faults, const Options& options);

} // namespace kdm::devicesim
