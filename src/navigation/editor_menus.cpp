/*
 * Describes an editor screen's menu bar as plain data and switches its top-level menus through an
 * abstract target, with both functions asking HasCopyCommand so that they agree on which screens
 * have a usable Edit menu.
 */
#include "navigation/editor_menus.h"

#include "navigation/screen_table.h"

namespace kdm {

std::vector<MenuLayout> EditorMenuLayout(Integer screen)
{
    // One answer both fills Edit and sets its Enabled flag, so an empty Edit menu starts disabled.
    const bool copy = HasCopyCommand(screen);
    std::vector<MenuItemLayout> editItems;
    if (copy)
        editItems.push_back({MenuCommand::Copy, QStringLiteral("Copy"), QStringLiteral("Copy")});
    // Name and caption can differ: OffLine shows "Disconnect". The name identifies the command, so
    // a caption can be reworded without touching it.
    return {
        {TopMenu::File, QStringLiteral("File"), QStringLiteral("File"),
         {{MenuCommand::New, QStringLiteral("New"), QStringLiteral("New")},
          {MenuCommand::Open, QStringLiteral("Open"), QStringLiteral("Open")},
          {MenuCommand::OpenScene, QStringLiteral("OpenScene"), QStringLiteral("Open Scene")},
          {MenuCommand::Save, QStringLiteral("Save"), QStringLiteral("Save")},
          {MenuCommand::SaveAs, QStringLiteral("SaveAs"), QStringLiteral("Save As")},
          {MenuCommand::Exit, QStringLiteral("Exit"), QStringLiteral("Exit")}}},
        {TopMenu::Edit, QStringLiteral("Edit"), QStringLiteral("Edit"), editItems, copy},
        {TopMenu::Communication, QStringLiteral("Communication"), QStringLiteral("Communication"),
         {{MenuCommand::OffLine, QStringLiteral("OffLine"), QStringLiteral("Disconnect")},
          {MenuCommand::OnLine, QStringLiteral("OnLine"), QStringLiteral("Connect")}}},
        {TopMenu::Options, QStringLiteral("Options"), QStringLiteral("Options"),
         {{MenuCommand::PasswordSetting, QStringLiteral("PasswordSetting"), QStringLiteral("Password Setting")},
          {MenuCommand::FactoryPreset, QStringLiteral("FactoryPreset"), QStringLiteral("Factory Preset")}}},
        {TopMenu::Help, QStringLiteral("Help"), QStringLiteral("Help"),
         {{MenuCommand::About, QStringLiteral("About"), QStringLiteral("About")}}},
    };
}

void EnableMenus(EditorMenuTarget& menus, Integer screen, Integer state)
{
    // Without this return a state such as 2 would disable the menus, because the test below only
    // compares with MenusEnabled.
    if (state != MenusDisabled && state != MenusEnabled)
        return;
    const bool enabled = state == MenusEnabled;
    for (const TopMenu menu : {TopMenu::File, TopMenu::Communication, TopMenu::Options, TopMenu::Help})
        menus.SetMenuEnabled(menu, enabled);
    // Edit is skipped where it holds no Copy; otherwise the enabling after a command would open up
    // the empty menu.
    if (HasCopyCommand(screen))
        menus.SetMenuEnabled(TopMenu::Edit, enabled);
}

} // namespace kdm
