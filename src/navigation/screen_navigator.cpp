/*
 * Switches editor screens and drives the tab bar and its two pop-up lists, through the host and
 * the shell of the screen in use. Tab clicks, RETURN and list choices all lead to ShowScreen,
 * which lets the screen being left deal with its typed text before the screen ids change. The
 * window's place must be stored before that, while the old screen still stands. ListClosedByTab
 * and ListEdgeCount carry state between events: from a mouse press to the focus-out it causes, and
 * from one arrow-key release to the next.
 */
#include "navigation/screen_navigator.h"

#include "navigation/screen_table.h"

#include <algorithm>

namespace kdm {

namespace {
constexpr Integer NoFocus = -1;
}

void ShowScreenList(ScreenShell& shell, SystemStatus& status, int ownTab, int list, bool onlyClose)
{
    status.InputEditorFocus = NoFocus;
    status.OutputEditorFocus = NoFocus;
    for (int l = 0; l < ListCount; ++l) {
        shell.FillList(l, {});
        shell.HideList(l);
    }
    // On an INPUT or OUTPUT screen the own tab is also one of the two set next, so the later call
    // decides its picture.
    shell.SetTabPicture(ownTab, OwnOff);
    shell.SetTabPicture(InputTab, InputOff);
    shell.SetTabPicture(OutputTab, OutputOff);
    if (onlyClose || (list != InputList && list != OutputList))
        return;
    shell.FillList(list, ScreenListEntries());
    shell.ShowList(list);
}

void CloseScreenList(ScreenShell& shell)
{
    for (const int list : {InputList, OutputList}) {
        if (shell.ListVisible(list)) {
            shell.FocusTab(TabOfList(list));
            shell.HideList(list);
            return;
        }
    }
}

ScreenNavigator::ScreenNavigator(SystemStatus& status, ScreenHost& host, const UserWork& work)
    : status_(status), host_(host), work_(work)
{
}

EditorScreen* ScreenNavigator::Shown() const
{
    return host_.Shown();
}

bool ScreenNavigator::CanShow(Integer screen) const
{
    return IsEditorScreen(screen) && host_.CanShow(screen);
}

bool ScreenNavigator::ShowScreen(Integer screen)
{
    if (!CanShow(screen))
        return false;
    // The settings keep what was typed on the screen left; a box that refused
    // its text keeps the screen, for the user to correct it.
    if (EditorScreen* left = host_.Shown()) {
        if (!work_.Start(CommandOnWork(UserCommand::ScreenSwitch, left)))
            return false;
    }
    // Reached only when nothing refused, so a failed switch leaves both ids alone. They change
    // before Show, so a list on the old screen that loses focus meanwhile sees another
    // CurrentScreen and does not pull the focus back.
    PrevScreen = status_.CurrentScreen;
    status_.CurrentScreen = screen;
    EditorScreen& shown = host_.Show(screen, WindowPosition);
    for (int list = 0; list < ListCount; ++list)
        shown.Shell().HideList(list);
    return true;
}

void ScreenNavigator::StoreWindowPosition()
{
    if (host_.Shown())
        WindowPosition = host_.ShownPosition();
}

bool ScreenNavigator::SwitchTo(Integer screen)
{
    StoreWindowPosition();
    return ShowScreen(screen);
}

void ScreenNavigator::TabClick(EditorScreen& screen, int tab)
{
    StoreWindowPosition();
    const auto target = TabTarget(tab);
    // A screen without a tab of its own counts as tab 0.
    const int own = OwnTab(screen.Id()).value_or(0);
    if (target && tab != own)
        screen.TakeDownRunTimeControls();
    ScreenShell& shell = screen.Shell();
    if (IsListTab(tab)) {
        const int list = ListOfTab(tab);
        // Must be read before ShowScreenList, which hides both lists. A click on the tab of an
        // open list then only closes it.
        const bool wasOpen = shell.ListVisible(list);
        ShowScreenList(shell, status_, own, list, wasOpen);
        if (wasOpen)
            return;
        shell.SetTabPicture(own, OwnOn);
        shell.FocusList(list);
    } else if (tab == own) {
        // With onlyClose set, the list number passed has no effect.
        ShowScreenList(shell, status_, own, InputList, true);
        shell.SetTabPicture(own, OwnOn);
    } else if (target) {
        ShowScreen(*target);
    }
}

void ScreenNavigator::TabMouseDown(EditorScreen& screen, int tab)
{
    ScreenShell& shell = screen.Shell();
    for (const int list : {InputList, OutputList}) {
        if (shell.ListVisible(list)) {
            // The open list's own tab is left alone here, so that TabClick can find the list
            // visible and close it instead of opening it anew.
            if (tab != TabOfList(list)) {
                // Set first: hiding the list runs its focus-out at once, which
                // must find the flag and clear it.
                ListClosedByTab = True;
                shell.HideList(list);
            }
            return;
        }
    }
}

void ScreenNavigator::SetRestPictures(EditorScreen& screen)
{
    ScreenShell& shell = screen.Shell();
    const int own = OwnTab(screen.Id()).value_or(0);
    shell.SetTabPicture(InputTab, own == InputTab ? OwnOn : InputOff);
    shell.SetTabPicture(OutputTab, own == OutputTab ? OwnOn : OutputOff);
    if (!IsListTab(own))
        shell.SetTabPicture(own, OwnOn);
}

void ScreenNavigator::TabLostFocus(EditorScreen& screen)
{
    SetRestPictures(screen);
}

// RETURN swaps two screens. Coming from INPUT to ROUTING, it shows INPUT and keeps ROUTING as
// PrevScreen, so the next RETURN goes back to ROUTING.
void ScreenNavigator::ReturnClick(EditorScreen& screen)
{
    StoreWindowPosition();
    const Integer own = screen.Id();
    const Integer previous = PrevScreen;
    if (previous != own && IsEditorScreen(previous))
        ShowScreen(previous);
    PrevScreen = own;
}

void ScreenNavigator::Choose(EditorScreen& screen, int list)
{
    ScreenShell& shell = screen.Shell();
    const auto target = ScreenOfListEntry(list, shell.SelectedEntry(list));
    if (!target)
        return; // nothing selected: the list stays open
    if (*target == screen.Id()) {
        shell.HideList(list);
        ListEdgeCount = 0;
        return;
    }
    screen.TakeDownRunTimeControls();
    // The tab stored the window's place when it opened the list.
    ShowScreen(*target);
}

void ScreenNavigator::ListKeyDown(EditorScreen& screen, int list, ListKey key)
{
    if (key == ListKey::Enter)
        Choose(screen, list);
}

void ScreenNavigator::ListMouseDown(EditorScreen& screen, int list, int buttons)
{
    // An equality, not a bit test: a value of 3, left plus right, chooses nothing.
    if (buttons == LeftButton)
        Choose(screen, list);
}

void ScreenNavigator::CloseByArrow(ScreenShell& shell)
{
    ListEdgeCount = 0;
    for (const int list : {InputList, OutputList}) {
        if (shell.ListVisible(list)) {
            shell.FocusTab(TabOfList(list));
            shell.HideList(list);
            return;
        }
    }
}

// Closes the list when an arrow is released again at the end it already reached. From OVERVIEW,
// the first Down selects EQ and sets the count to 1; the second finds 1 and closes. An Up in
// between selects OVERVIEW and brings the count from 1 back to 0, so two more Ups are needed to
// close at the top.
void ScreenNavigator::ListKeyUp(EditorScreen& screen, ListKey key)
{
    const bool down = key == ListKey::Down || key == ListKey::Right;
    const bool up = key == ListKey::Up || key == ListKey::Left;
    if (!down && !up)
        return;
    ScreenShell& shell = screen.Shell();
    const Integer edge = down ? 1 : -1;
    if (ListEdgeCount == edge)
        CloseByArrow(shell);
    for (const int list : {InputList, OutputList}) {
        if (shell.ListVisible(list)) {
            if (shell.SelectedEntry(list) == (down ? EqEntry : OverviewEntry))
                ListEdgeCount = static_cast<Integer>(std::clamp(ListEdgeCount + edge, -1, 1));
            return;
        }
    }
}

void ScreenNavigator::ListLostFocus(EditorScreen& screen, int list)
{
    ScreenShell& shell = screen.Shell();
    const bool anyOpen = shell.ListVisible(InputList) || shell.ListVisible(OutputList);
    // The focus returns to the list's tab only if a list is still visible, no other tab was
    // pressed and this screen is still the current one.
    if (anyOpen && !isTrue(ListClosedByTab) && status_.CurrentScreen == screen.Id())
        shell.FocusTab(TabOfList(list));
    // Cleared on every focus-out, so the flag covers just the one that TabMouseDown causes.
    ListClosedByTab = False;
    shell.HideList(list);
    ListEdgeCount = 0;
}

void ScreenNavigator::PanelClick(EditorScreen& screen)
{
    ScreenShell& shell = screen.Shell();
    for (const int list : {InputList, OutputList})
        if (shell.ListVisible(list))
            shell.HideList(list);
}

} // namespace kdm
