#include "app/on_line_switch.h"

#include "app/messages.h"
#include "link/going_off_line.h"

#include <QScopeGuard>

namespace kdm {

OnLineSwitch::OnLineSwitch(ParameterImage& image, RunFlags& flags, MessageBox& box)
    : image_(image), flags_(flags), box_(box)
{
}

void OnLineSwitch::GoOffLine(EditorWindow* frm)
{
    // One question stands at a time. The poll goes on while it is open, and a
    // command given up meanwhile would ask again: the standing answer decides.
    if (!isTrue(image_.SystemStatus.OnLineFlag) || asking_)
        return;
    const bool bothRejected = isTrue(flags_.VersionRejected) && isTrue(flags_.ProjectorRejected);
    if (!bothRejected && isTrue(flags_.ConfirmOffLine)) {
        asking_ = true;
        const auto asked = qScopeGuard([this] { asking_ = false; });
        if (ShowMessage(box_, Message::DisconnectQuestion, QString(), true) != MsgOk)
            return; // nothing changed
        // A link lost while the question stood has gone off line its own way.
        if (!isTrue(image_.SystemStatus.OnLineFlag))
            return;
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
