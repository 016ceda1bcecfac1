#pragma once

// Switching editor screens: the one three-step switch (keep the window's
// place, show the new screen, unload the old one), the tab bar, RETURN, and
// the pop-up screen lists, with the globals they share. A screen the host
// cannot make is never shown.

#include "model/system_records.h"
#include "navigation/editor_screen.h"

#include <QPoint>

#include <array>
#include <functional>
#include <memory>

namespace kdm {

// Where the screens are shown: the main window. It makes each screen it can
// show, so a screen the navigator switches to is always one it can place.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    virtual EditorScreen* Shown() const = 0;
    // Where the shown screen's window stands, in twips.
    virtual QPoint ShownPosition() const = 0;
    virtual bool CanShow(Integer screen) const = 0;
    // Makes screen, places it at position and loads it; the screen shown
    // before is unloaded after. Only called for a screen it can show.
    virtual EditorScreen& Show(Integer screen, QPoint position) = 0;
};

// Keys and mouse buttons as the lists see them.
enum class ListKey { Enter, Up, Down, Left, Right, Other };
inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int MiddleButton = 4;

// The focus codes are set to -1, both lists emptied and hidden, and the
// pictures reset: the own tab to its off picture, INPUT and OUTPUT to theirs.
// Unless onlyClose, the list is then filled with "OVERVIEW" and "EQ" and shown.
void ShowScreenList(ScreenShell& shell, SystemStatus& status, int ownTab, int list, bool onlyClose);

// The first step of most menu commands: an open pop-up list is closed and the
// focus goes to its tab (INPUT's list is looked at first).
void CloseScreenList(ScreenShell& shell);

class ScreenNavigator {
public:
    // work decides what a switch does with text typed on the screen left.
    ScreenNavigator(SystemStatus& status, ScreenHost& host, const UserWork& work);

    bool CanShow(Integer screen) const;
    // The screen on display; null before the first.
    EditorScreen* Shown() const;

    // Steps 2 and 3 of the switch: the new screen loads (PrevScreen takes
    // CurrentScreen, CurrentScreen its id) and stands where WindowPosition
    // says. False, with nothing changed, for a screen that cannot be shown or
    // when a box of the screen shown refused the text typed into it.
    bool ShowScreen(Integer screen);
    // Step 1: WindowPosition takes the shown screen's place.
    void StoreWindowPosition();
    // The whole switch from the shown screen, as its launchers make it.
    bool SwitchTo(Integer screen);

    // The shell's handlers, on the screen shown.
    void TabClick(EditorScreen& screen, int tab);
    void TabMouseDown(EditorScreen& screen, int tab);
    void TabLostFocus(EditorScreen& screen);
    void ReturnClick(EditorScreen& screen);
    void ListKeyDown(EditorScreen& screen, int list, ListKey key);
    void ListKeyUp(EditorScreen& screen, ListKey key);
    void ListMouseDown(EditorScreen& screen, int list, int buttons);
    void ListLostFocus(EditorScreen& screen, int list);
    void PanelClick(EditorScreen& screen);

    Integer PrevScreen = 0;
    QPoint WindowPosition; // twips
    Boolean ListClosedByTab = False;
    // -1, 0 or +1: arrow-key releases that found the selection at an end.
    Integer ListEdgeCount = 0;

private:
    void Choose(EditorScreen& screen, int list);
    void CloseByArrow(ScreenShell& shell);
    void SetRestPictures(EditorScreen& screen);

    SystemStatus& status_;
    ScreenHost& host_;
    const UserWork& work_;
};

} // namespace kdm
