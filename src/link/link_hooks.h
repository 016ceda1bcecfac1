#pragma once

// What the link needs from the rest of the program and cannot do itself. The
// application connects these when it builds the link; tests answer them.

#include "model/system_records.h"

#include <QString>

namespace kdm {

// The window side of the link: messages and the editor window shown.
class LinkEvents {
public:
    virtual ~LinkEvents() = default;

    // Message `index` of the message table with an OK button (the link shows message 1).
    virtual void ShowMessage(Integer index) = 0;
    // On the editor window the main window shows, if any: OffLine checked, OnLine unchecked, lamp grey.
    virtual void MarkActiveEditorOffLine() = 0;
    // The same window redrawn from the image through its FormatDisplay.
    virtual void RedrawActiveEditor() = 0;
    // The progress bar of the progress dialog, in percent.
    virtual void SetProgress(Single percent) = 0;
};

// No editor window (a screen id without one, or none shown yet).
inline constexpr Integer NoEditorWindow = -1;

// The editor window that stands for a screen: the AUTOMIX window opens over ROUTING.
constexpr Integer EditorWindowOfScreen(Integer screen)
{
    if (screen == ScreenAutomix)
        return ScreenRouting;
    return screen >= ScreenBlock && screen <= ScreenScene ? screen : NoEditorWindow;
}

// The user's way off line (menu command), which the link also takes after a
// give-up and on the system notification. Built with the menu commands.
class OffLineSwitch {
public:
    virtual ~OffLineSwitch() = default;

    // editorWindow is a screen id or NoEditorWindow; see EditorWindowOfScreen.
    virtual void GoOffLine(Integer editorWindow) = 0;
};

// The protocol layer above the frames: read commands, reply decoding and the write judgment.
class LinkProtocol {
public:
    virtual ~LinkProtocol() = default;

    // Places the status read ("RAST") in SendBuffer; false when a command is already placed.
    virtual bool PlaceStatusRead() = 0;
    // Decodes the valid reply now in RxBuf into the image.
    virtual void StoreReply(Integer kind, Integer sub) = 0;
    // Sends the lowest pending edit, if any (the write judgment).
    virtual void WriteJudgment() = 0;
};

} // namespace kdm
