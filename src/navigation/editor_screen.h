#pragma once

// What the navigation and the menu commands need of an editor screen: its
// shell (tab bar and pop-up lists), its menus, its redraws and the few steps
// in which one screen differs from the others. The screens implement it; the
// defaults are what most screens do.

#include "app/on_line_switch.h"
#include "app/user_work.h"
#include "navigation/editor_menus.h"

#include <QStringList>

namespace kdm {

// The tab bar and the two pop-up screen lists of a screen. Tabs 0..6; lists
// 0 (INPUT) and 1 (OUTPUT); pictures are the TabPicture numbers.
class ScreenShell {
public:
    virtual ~ScreenShell() = default;
    virtual bool ListVisible(int list) const = 0;
    virtual void HideList(int list) = 0;
    // Replaces the entries, leaving none selected; an empty list clears it.
    virtual void FillList(int list, const QStringList& entries) = 0;
    virtual void ShowList(int list) = 0;
    // The selected entry, -1 for none.
    virtual int SelectedEntry(int list) const = 0;
    virtual void FocusList(int list) = 0;
    virtual void FocusTab(int tab) = 0;
    virtual void SetTabPicture(int tab, int picture) = 0;
};

// The screen holds the boxes the user types into: what a command does with
// text typed and not yet entered is the commands' table's to say.
class EditorScreen : public EditorWindow, public TypedTextHolder {
public:
    virtual Integer Id() const = 0;
    virtual ScreenShell& Shell() = 0;
    virtual EditorMenuTarget& Menus() = 0;

    // The status reply's share of the screen: meters, markers, lamps and the
    // mutes changed on the device, read before the shadow is brought level.
    virtual void RefreshFromStatus() {}
    // The front panel was locked or unlocked on the device itself: LOCK shows
    // the panel lock as the status reply reports it.
    virtual void RenewPanelLock() {}
    // After a scene recalled on the device has been copied into the image.
    virtual void RedrawAfterDeviceRecall() { FormatDisplay(); }

    // After New: the equaliser screens redraw their graphs as well.
    virtual void RedrawAfterNew() { FormatDisplay(); }
    // After the connect dialog, with the button that closed it.
    virtual void RedrawAfterConnect(Integer connectResult)
    {
        if (connectResult == DownloadButton)
            FormatDisplay();
    }
    // ROUTING hides its attenuation list before New, Factory Preset and Disconnect.
    virtual void HideMatrixList() {}
    // ROUTING puts the focus on its automix ON button when BLOCK's AUTOMATIC MIXER opens it.
    virtual void FocusAutoMixOn() {}
    // SCENE puts the focus on its first scene button after Factory Preset.
    virtual void FocusAfterFactoryPreset() {}
    // REMOTE takes down its run-time port lists before it is left.
    virtual void TakeDownRunTimeControls() {}
};

} // namespace kdm
