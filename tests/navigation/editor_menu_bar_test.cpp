/*
 * Runs the editor's menu bar on real Qt widgets and checks the menus built for a screen, the
 * commands passed to the callback, and how the connection marks and enabled states follow calls.
 * The constructor and EnableMenus both take the screen number, and a test must give them the same
 * one, because the screen decides whether Edit has an item.
 */
#include "navigation/ui/editor_menu_bar.h"

#include "app/ui/main_window.h"
#include "model/system_records.h"

#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace kdm {
namespace {

QStringList Captions(const QMenuBar& bar)
{
    QStringList captions;
    // actions() lists the top menus in the order they were added, so comparing captions checks
    // their order too.
    for (const QAction* action : bar.actions())
        captions << action->text();
    return captions;
}

TEST(EditorMenuBar, GivesTheMainWindowTheScreensMenusAndPassesItemsOn)
{
    frmMain window;
    window.show();
    // Declared before the menu bar object because the callback holds a reference to it.
    std::vector<MenuCommand> chosen;
    EditorMenuBar menus(*window.menuBar(), ScreenInput, [&](MenuCommand c) { chosen.push_back(c); });
    EXPECT_EQ(Captions(*window.menuBar()), (QStringList{"File", "Edit", "Communication", "Options", "Help"}));
    EXPECT_EQ(menus.Item(MenuCommand::OpenScene)->text(), QStringLiteral("Open Scene"));
    EXPECT_EQ(menus.Item(MenuCommand::OffLine)->text(), QStringLiteral("Disconnect"));

    // trigger() calls the handler before it returns, so the result can be checked without an event
    // loop.
    menus.Item(MenuCommand::SaveAs)->trigger();
    menus.Item(MenuCommand::Copy)->trigger();
    EXPECT_EQ(chosen, (std::vector<MenuCommand>{MenuCommand::SaveAs, MenuCommand::Copy}));

    menus.SetOnLineMarks(true);
    EXPECT_TRUE(menus.Item(MenuCommand::OnLine)->isChecked());
    EXPECT_FALSE(menus.Item(MenuCommand::OffLine)->isChecked());
    menus.SetOnLineMarks(false);
    EXPECT_TRUE(menus.Item(MenuCommand::OffLine)->isChecked());

    EnableMenus(menus, ScreenInput, MenusDisabled);
    for (const TopMenu menu : {TopMenu::File, TopMenu::Edit, TopMenu::Communication, TopMenu::Options, TopMenu::Help})
        EXPECT_FALSE(menus.Menu(menu)->isEnabled());
    EnableMenus(menus, ScreenInput, MenusEnabled);
    EXPECT_TRUE(menus.Menu(TopMenu::Edit)->isEnabled());
}

// A command that leaves the link as it was (a connect that failed, a
// disconnect cancelled) must leave the marks as they were, although the
// click toggles the item.
TEST(EditorMenuBar, ChoosingConnectOrDisconnectLeavesTheMarksToTheLink)
{
    frmMain window;
    std::vector<MenuCommand> chosen;
    EditorMenuBar menus(*window.menuBar(), ScreenBlock, [&](MenuCommand c) { chosen.push_back(c); });
    for (const bool onLine : {false, true}) {
        menus.SetOnLineMarks(onLine);
        for (const MenuCommand command : {MenuCommand::OnLine, MenuCommand::OffLine}) {
            menus.Item(command)->trigger();
            EXPECT_EQ(menus.Item(MenuCommand::OnLine)->isChecked(), onLine) << onLine;
            EXPECT_EQ(menus.Item(MenuCommand::OffLine)->isChecked(), !onLine) << onLine;
        }
    }
    // Two link states times two commands: a click reaches the callback even when its item is
    // already marked.
    EXPECT_EQ(chosen.size(), 4u);
}

TEST(EditorMenuBar, TheEmptyEditMenuStaysOffThroughEnabling)
{
    QMenuBar bar;
    // No callback is needed, since nothing is triggered here.
    EditorMenuBar menus(bar, ScreenRouting, {});
    QMenu* edit = menus.Menu(TopMenu::Edit);
    EXPECT_TRUE(edit->actions().isEmpty());
    EXPECT_FALSE(edit->isEnabled());
    // A full off and on cycle brings File back but must not switch on an Edit menu with nothing in
    // it.
    EnableMenus(menus, ScreenRouting, MenusDisabled);
    EnableMenus(menus, ScreenRouting, MenusEnabled);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(menus.Menu(TopMenu::File)->isEnabled());
    // Item gives null for a command the screen does not offer, so a caller has to check before
    // using it.
    EXPECT_EQ(menus.Item(MenuCommand::Copy), nullptr);
}

} // namespace
} // namespace kdm
