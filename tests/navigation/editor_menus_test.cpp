/*
 * Checks, without a window, the rules that tie a screen number to its menus, tab, pictures and
 * form name. Calls from EnableMenus go to FakeMenus, which keeps both their order and the last
 * state of a menu, while the layout and screen table functions are compared with written-out
 * lists. The Copy command links the menu parts: on a screen without it, such as ScreenRouting,
 * Edit is empty, starts off and is passed over by EnableMenus.
 */
#include "navigation/editor_menus.h"

#include "navigation/fake_screen.h"
#include "navigation/screen_table.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

using Calls = std::vector<std::pair<TopMenu, bool>>;

// State 0 switches the menus off and 1 switches them on; the rows with 2 and -1 expect no call at
// all.
struct EnableCase {
    Integer Screen;
    Integer State;
    Calls Expected;
};

const Calls DisableFour{{TopMenu::File, false}, {TopMenu::Communication, false}, {TopMenu::Options, false},
                        {TopMenu::Help, false}};
// Edit is expected last, although it stands second in the bar. The list is taken by value, so the
// shared DisableFour stays as it is.
Calls WithEdit(Calls calls, bool enabled)
{
    calls.emplace_back(TopMenu::Edit, enabled);
    return calls;
}
// Turns an expected off sequence into the on sequence: same menus, same order, only the flag
// differs.
Calls Enabled(Calls calls)
{
    for (auto& call : calls)
        call.second = true;
    return calls;
}

class EnableMenusTest : public ::testing::TestWithParam<EnableCase> {};

TEST_P(EnableMenusTest, TouchesTheTopMenusInOrderAndEditOnlyWhereItHoldsCopy)
{
    test::FakeMenus menus;
    EnableMenus(menus, GetParam().Screen, GetParam().State);
    // Comparing the whole vector also catches a repeated, extra or misplaced call, which the final
    // states would hide.
    EXPECT_EQ(menus.Calls, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EnableMenusTest,
    ::testing::Values(EnableCase{ScreenBlock, 0, DisableFour}, EnableCase{ScreenRouting, 0, DisableFour},
                      EnableCase{ScreenGroupFader, 0, DisableFour}, EnableCase{ScreenRemote, 0, DisableFour},
                      EnableCase{ScreenScene, 0, DisableFour}, EnableCase{ScreenInput, 0, WithEdit(DisableFour, false)},
                      EnableCase{ScreenInputEq, 0, WithEdit(DisableFour, false)},
                      EnableCase{ScreenOutput, 0, WithEdit(DisableFour, false)},
                      EnableCase{ScreenOutputEq, 0, WithEdit(DisableFour, false)},
                      EnableCase{ScreenOutputEq, 1, WithEdit(Enabled(DisableFour), true)},
                      EnableCase{ScreenBlock, 1, Enabled(DisableFour)}, EnableCase{ScreenInput, 2, {}},
                      EnableCase{ScreenBlock, -1, {}}));

TEST(EnableMenus, DisableThenEnableLeavesEveryMenuEnabled)
{
    test::FakeMenus menus;
    // Two menus start off, to show that enabling switches them on and does not restore the state
    // found before disabling.
    menus.Enabled[TopMenu::Help] = false;
    menus.Enabled[TopMenu::Edit] = false;
    EnableMenus(menus, ScreenInput, MenusDisabled);
    EnableMenus(menus, ScreenInput, MenusEnabled);
    EXPECT_TRUE(menus.AllEnabled());
}

// A menu layout flattened into Qt lists, so that a whole menu can be compared in one expectation.
struct LayoutRow {
    QString Menu;
    QStringList Names;
    QStringList Captions;
};

std::vector<LayoutRow> Rows(Integer screen)
{
    std::vector<LayoutRow> rows;
    for (const MenuLayout& menu : EditorMenuLayout(screen)) {
        LayoutRow row{menu.Caption, {}, {}};
        for (const MenuItemLayout& item : menu.Items) {
            // Both lists grow together, so the same index in Names and Captions means the same
            // item.
            row.Names << item.Name;
            row.Captions << item.Caption;
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(EditorMenuLayout, HasTheExactMenusAndItemsLeftToRightAndTopToBottom)
{
    const auto rows = Rows(ScreenInput);
    // The rows are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].Menu, QStringLiteral("File"));
    EXPECT_EQ(rows[0].Captions, (QStringList{"New", "Open", "Open Scene", "Save", "Save As", "Exit"}));
    EXPECT_EQ(rows[0].Names, (QStringList{"New", "Open", "OpenScene", "Save", "SaveAs", "Exit"}));
    EXPECT_EQ(rows[1].Menu, QStringLiteral("Edit"));
    EXPECT_EQ(rows[1].Captions, QStringList{"Copy"});
    EXPECT_EQ(rows[2].Menu, QStringLiteral("Communication"));
    EXPECT_EQ(rows[2].Captions, (QStringList{"Disconnect", "Connect"})); // Disconnect above Connect
    EXPECT_EQ(rows[2].Names, (QStringList{"OffLine", "OnLine"}));
    EXPECT_EQ(rows[3].Captions, (QStringList{"Password Setting", "Factory Preset"}));
    EXPECT_EQ(rows[4].Menu, QStringLiteral("Help"));
    EXPECT_EQ(rows[4].Captions, QStringList{"About"});
    // Qt takes an ampersand in a caption as the mark of a shortcut letter, so the captions must
    // hold none.
    for (const auto& row : rows)
        for (const auto& caption : row.Captions)
            EXPECT_FALSE(caption.contains(u'&')) << caption.toStdString();
}

TEST(EditorMenuLayout, EditHoldsCopyOnlyOnTheChannelAndEqualiserScreens)
{
    // Goes through the numbers 0 to 9 and passes over those that are not editor screens.
    for (Integer screen = 0; screen <= 9; ++screen) {
        if (!IsEditorScreen(screen))
            continue;
        const auto layout = EditorMenuLayout(screen);
        const MenuLayout& edit = layout[1];
        // Edit is picked by position; if another menu stood there, the checks below would judge
        // the wrong one.
        ASSERT_EQ(edit.Menu, TopMenu::Edit);
        EXPECT_EQ(edit.Items.empty(), !HasCopyCommand(screen)) << screen;
        EXPECT_EQ(edit.Enabled, HasCopyCommand(screen)) << screen; // the empty one is set off
    }
    EXPECT_TRUE(HasCopyCommand(ScreenOutputEq));
    EXPECT_FALSE(HasCopyCommand(ScreenRouting));
}

// A screen without a tab has nullopt in Tab and an empty Form, and its OnPicture is not read.
struct ScreenRowCase {
    Integer Screen;
    std::optional<int> Tab;
    const char* OnPicture;
    const char* Form;
};

class ScreenTableTest : public ::testing::TestWithParam<ScreenRowCase> {};

TEST_P(ScreenTableTest, NamesTheOwnTabPicturesAndForm)
{
    const auto& c = GetParam();
    EXPECT_EQ(OwnTab(c.Screen), c.Tab);
    // Qt treats a null and an empty QString as equal, so "" matches either.
    EXPECT_EQ(FormName(c.Screen), QString::fromLatin1(c.Form));
    const QStringList pictures = TabPictureFiles(c.Screen);
    if (!c.Tab) {
        EXPECT_TRUE(pictures.isEmpty());
        return;
    }
    ASSERT_EQ(pictures.size(), 6);
    EXPECT_EQ(pictures[0], QString::fromLatin1(c.OnPicture));
    // The list opens with the screen's own "on" picture; from the third entry it is the same input
    // and output pairs for the rows that have a tab.
    EXPECT_EQ(pictures.mid(2), (QStringList{"b_input_on.bmp", "b_input_off.bmp", "b_output_on.bmp", "b_output_off.bmp"}));
}

// An equaliser screen shares the tab and picture of its overview screen: ScreenInput and
// ScreenInputEq both have tab 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenTableTest,
    ::testing::Values(ScreenRowCase{ScreenBlock, 0, "b_block_on.bmp", "frmBlock"},
                      ScreenRowCase{ScreenInput, 1, "b_input_on.bmp", "frmInput"},
                      ScreenRowCase{ScreenInputEq, 1, "b_input_on.bmp", "frmInputEq"},
                      ScreenRowCase{ScreenAutomix, std::nullopt, "", ""},
                      ScreenRowCase{ScreenRouting, 3, "b_routing_on.bmp", "frmRouting"},
                      ScreenRowCase{ScreenOutput, 4, "b_output_on.bmp", "frmOutput"},
                      ScreenRowCase{ScreenOutputEq, 4, "b_output_on.bmp", "frmOutputEq"},
                      ScreenRowCase{ScreenRemote, 5, "b_remote_on.bmp", "frmRemote"},
                      ScreenRowCase{ScreenGroupFader, 2, "b_groupfader_on.bmp", "frmGroup"},
                      ScreenRowCase{ScreenScene, 6, "b_scene_on.bmp", "frmScene"},
                      ScreenRowCase{10, std::nullopt, "", ""}));

TEST(ScreenTable, TabsAndListEntriesLeadToTheirScreens)
{
    // Tabs 1 and 4 lead to no screen directly. They belong to the input and output screens, which
    // are reached through the entries of a list.
    const std::array<std::optional<ScreenId>, TabCount> tabs{ScreenBlock,   std::nullopt, ScreenGroupFader, ScreenRouting,
                                                             std::nullopt, ScreenRemote, ScreenScene};
    for (int tab = 0; tab < TabCount; ++tab)
        EXPECT_EQ(TabTarget(tab), tabs[tab]) << tab;
    EXPECT_EQ(ScreenOfListEntry(InputList, OverviewEntry), ScreenInput);
    EXPECT_EQ(ScreenOfListEntry(InputList, EqEntry), ScreenInputEq);
    EXPECT_EQ(ScreenOfListEntry(OutputList, OverviewEntry), ScreenOutput);
    EXPECT_EQ(ScreenOfListEntry(OutputList, EqEntry), ScreenOutputEq);
    // -1 is the index of a list with nothing selected.
    EXPECT_EQ(ScreenOfListEntry(InputList, -1), std::nullopt);
}

} // namespace
} // namespace kdm
