#pragma once

// Going on line and off line: the one way out of the on-line state, for the
// Disconnect command, the connect sequence, the file dialog, the reply
// time-out and the system notification alike.

#include "app/run_flags.h"
#include "link/link_controller.h"
#include "platform/message_box.h"

#include <functional>

namespace kdm {

// What an editor window shows of the link: its Connect/Disconnect checks and
// its lamp, and its whole-screen redraw from the image.
class EditorWindow {
public:
    virtual ~EditorWindow() = default;
    virtual void SetOnLineMarks(bool onLine) = 0;
    virtual void FormatDisplay() = 0;
};

class OnLineSwitch : public OffLineSwitch {
public:
    OnLineSwitch(ParameterImage& image, RunFlags& flags, MessageBox& box);

    // The link is built with this switch, so it is attached after.
    void Attach(LinkController& link) { link_ = &link; }
    // The editor window that stands for a screen id; null when none is shown.
    std::function<EditorWindow*(Integer screen)> EditorFor;

    // frm may be null (the link window, the file dialog): its marks and its
    // redraw are then skipped.
    void GoOffLine(EditorWindow* frm);
    void GoOffLine(Integer editorWindow) override;

    // Runs the connect dialog and, when the system is on line afterwards,
    // shows the on-line marks on frm.
    void GoOnLine(EditorWindow* frm, const std::function<void()>& runConnectDialog);

private:
    ParameterImage& image_;
    RunFlags& flags_;
    MessageBox& box_;
    LinkController* link_ = nullptr;
    bool asking_ = false; // the question whether to disconnect stands
};

} // namespace kdm
