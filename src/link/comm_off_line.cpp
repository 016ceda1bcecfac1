// The link failure path: the port gone, more than 64 refusals, a reply byte
// out of range. Every step runs whatever the state; message 1 is shown, last,
// also when the system was already off line, unless this loss has been told.

#include "link/going_off_line.h"
#include "link/link_controller.h"

namespace kdm {

void LinkController::CommOffLine()
{
    FailLink();
    TellLinkLost();
}

void LinkController::FailLink()
{
    CloseCommPort(); // whatever the flag says
    EndConnection();
    const Boolean told = state_.LossTold;
    ResetLinkState(state_);
    state_.LossTold = told;
    Timer3.stop();
    Timer1.stop();
    // The screen shows the program off line by the time the user is told.
    events_.MarkActiveEditorOffLine();
    ClearDeviceReadings(image_, LampClearing::LinkFailure);
    events_.RedrawActiveEditor();
}

void LinkController::TellLinkLost()
{
    if (isTrue(state_.LossTold))
        return;
    state_.LossTold = True; // before the box, whose wait may meet the loss again
    events_.ShowMessage(LinkFailureMessage);
}

} // namespace kdm
