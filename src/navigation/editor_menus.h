#pragma once

// The menu bar every editor screen carries, and the enabling of its top-level
// menus while a command waits in a modal window or on the device.

#include "app/user_work.h"
#include "model/primitives.h"

#include <QString>

#include <vector>

namespace kdm {

enum class TopMenu { File, Edit, Communication, Options, Help };

// A menu item gives one of the user's commands, which the commands' table
// knows by the item's name.
using MenuCommand = UserCommand;

struct MenuItemLayout {
    MenuCommand Command;
    QString Name;    // the menu control's name
    QString Caption; // exact, without access keys
};

struct MenuLayout {
    TopMenu Menu;
    QString Name;
    QString Caption;
    std::vector<MenuItemLayout> Items;
    // The empty Edit menu of the screens without Copy is set off for good.
    bool Enabled = true;
};

// The menus of an editor screen, left to right, each with its items from top
// to bottom. Every screen has the five menus; Edit holds Copy only where the
// screen has it.
std::vector<MenuLayout> EditorMenuLayout(Integer screen);

// The top-level menus of a window, as EnableMenus reaches them.
class EditorMenuTarget {
public:
    virtual ~EditorMenuTarget() = default;
    virtual void SetMenuEnabled(TopMenu menu, bool enabled) = 0;
};

inline constexpr Integer MenusDisabled = 0;
inline constexpr Integer MenusEnabled = 1;

// State 0 disables and 1 enables File, Communication, Options and Help, in
// that order, then Edit on the screens whose Edit menu holds Copy; any other
// state changes nothing. Single items are never touched.
void EnableMenus(EditorMenuTarget& menus, Integer screen, Integer state);

} // namespace kdm
