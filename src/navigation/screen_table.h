#pragma once

// The editor screens as the navigation knows them: which tab names each one,
// its tab pictures, which screen every tab and pop-up entry leads to, and the
// screens whose Edit menu offers Copy.

#include "model/system_records.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kdm {

inline constexpr int TabCount = 7;
// The two tabs that open a pop-up list instead of a screen.
inline constexpr int InputTab = 1;
inline constexpr int OutputTab = 4;
inline constexpr int InputList = 0;
inline constexpr int OutputList = 1;
inline constexpr int ListCount = 2;
// The entries of both pop-up lists.
inline constexpr int OverviewEntry = 0;
inline constexpr int EqEntry = 1;
QStringList ScreenListEntries(); // "OVERVIEW", "EQ"

// The nine screens that carry menus and the tab bar (AUTOMIX does not).
bool IsEditorScreen(Integer screen);

// The tab that names a screen; the equaliser screens share their channel
// screen's tab. Nothing for AUTOMIX and unknown ids.
std::optional<int> OwnTab(Integer screen);
constexpr bool IsListTab(int tab) { return tab == InputTab || tab == OutputTab; }
// The list a list tab opens.
constexpr int ListOfTab(int tab) { return tab == InputTab ? InputList : OutputList; }
constexpr int TabOfList(int list) { return list == InputList ? InputTab : OutputTab; }

// The screen a tab other than a list tab leads to.
std::optional<ScreenId> TabTarget(int tab);
// The screen an entry of a pop-up list leads to.
std::optional<ScreenId> ScreenOfListEntry(int list, int entry);

// Pictures of ImageList1, numbered as the screens fill it: the own tab's on
// and off pictures, then INPUT's and OUTPUT's.
enum TabPicture : int { OwnOn = 1, OwnOff = 2, InputOn = 3, InputOff = 4, OutputOn = 5, OutputOff = 6 };
// The six picture files in that order, for an editor screen; empty otherwise.
QStringList TabPictureFiles(Integer screen);

// The form name of an editor screen ("frmInput"), empty for others.
QString FormName(Integer screen);

// INPUT, INPUT EQ, OUTPUT and OUTPUT EQ: their Edit menu holds Copy.
bool HasCopyCommand(Integer screen);

} // namespace kdm
