#include "app/on_line_switch.h"

#include "app/messages.h"
#include "link/going_off_line.h"

namespace kdm {

OnLineSwitch::OnLineSwitch(ParameterImage& image, RunFlags& flags, MessageBox& box)
    : image_(image), flags_(flags), box_(box)
{
}

void OnLineSwitch::GoOffLine(EditorWindow* frm)
{
    if (!isTrue(image_.SystemStatus.OnLineFlag))
        return;
    const bool bothRejected = isTrue(flags_.VersionRejected) && isTrue(flags_.ProjectorRejected);
    if (!bothRejected && isTrue(flags_.ConfirmOffLine)
        && ShowMessage(box_, Message::DisconnectQuestion, QString(), true) != MsgOk) {
        return; // the poll goes on while the question is open; nothing changed
    }
    link_->DisconnectForOffLine();
    if (frm)
        frm->SetOnLineMarks(false);
    ClearDeviceReadings(image_, LampClearing::OffLineSwitch);
    if (frm)
        frm->FormatDisplay();
}

void OnLineSwitch::GoOffLine(Integer editorWindow)
{
    GoOffLine(EditorFor ? EditorFor(editorWindow) : nullptr);
}

void OnLineSwitch::GoOnLine(EditorWindow* frm, const std::function<void()>& runConnectDialog)
{
    if (isTrue(image_.SystemStatus.OnLineFlag))
        return;
    link_->State().SendAbort = False;
    runConnectDialog();
    if (isTrue(image_.SystemStatus.OnLineFlag) && frm)
        frm->SetOnLineMarks(true);
}

} // namespace kdm
