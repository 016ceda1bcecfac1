// The link failure path: the port gone, more than 64 refusals, a reply byte
// out of range. Every step runs whatever the state, and message 1 is shown
// also when the system was already off line.

#include "link/going_off_line.h"
#include "link/link_controller.h"

namespace kdm {

void LinkController::CommOffLine()
{
    auto& status = image_.SystemStatus;
    port_.Close();
    state_.AckSeen = False;
    state_.NakSeen = False;
    status.OnLineFlag = False;
    if (isTrue(status.PortOpenFlag)) {
        status.PortOpenFlag = False;
        CloseCommPort();
    }
    ResetLinkState(state_);
    Timer3.stop();
    Timer1.stop();
    events_.ShowMessage(LinkFailureMessage);
    events_.MarkActiveEditorOffLine();
    ClearDeviceReadings(image_, LampClearing::LinkFailure);
    events_.RedrawActiveEditor();
}

} // namespace kdm
