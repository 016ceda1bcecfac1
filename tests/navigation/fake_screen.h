#pragma once

// An editor screen without a window: its shell, menus and typed text record
// what the navigation and the menu commands do to them.

#include "navigation/editor_screen.h"
#include "navigation/screen_table.h"

#include <QStringList>

#include <functional>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kdm::test {

struct FakeShell : ScreenShell {
    std::array<bool, ListCount> Visible{};
    std::array<QStringList, ListCount> Entries;
    std::array<int, ListCount> Selected{-1, -1};
    std::array<int, TabCount> Pictures{};
    QString Focus; // "tab1", "list0"

    bool ListVisible(int list) const override { return Visible[list]; }
    void HideList(int list) override { Visible[list] = false; }
    void FillList(int list, const QStringList& entries) override
    {
        Entries[list] = entries;
        Selected[list] = -1;
    }
    void ShowList(int list) override { Visible[list] = true; }
    int SelectedEntry(int list) const override { return Selected[list]; }
    void FocusList(int list) override { Focus = QStringLiteral("list%1").arg(list); }
    void FocusTab(int tab) override { Focus = QStringLiteral("tab%1").arg(tab); }
    void SetTabPicture(int tab, int picture) override { Pictures[tab] = picture; }

    // A list opened as its tab opens it, with an entry selected.
    void Open(int list, int selected = -1)
    {
        Visible[list] = true;
        Entries[list] = ScreenListEntries();
        Selected[list] = selected;
        Focus = QStringLiteral("list%1").arg(list);
    }
};

struct FakeMenus : EditorMenuTarget {
    std::map<TopMenu, bool> Enabled{{TopMenu::File, true}, {TopMenu::Edit, true}, {TopMenu::Communication, true},
                                    {TopMenu::Options, true}, {TopMenu::Help, true}};
    std::vector<std::pair<TopMenu, bool>> Calls;
    void SetMenuEnabled(TopMenu menu, bool enabled) override
    {
        Calls.emplace_back(menu, enabled);
        Enabled[menu] = enabled;
    }
    bool AllEnabled() const
    {
        for (const auto& [menu, enabled] : Enabled)
            if (!enabled)
                return false;
        return true;
    }
};

struct FakeScreen : EditorScreen {
    explicit FakeScreen(Integer id, QStringList* log = nullptr) : ScreenIdValue(id), Log(log) {}

    Integer ScreenIdValue;
    QStringList* Log; // shared by the screens of one test: what happened, in order
    FakeShell ShellState;
    FakeMenus MenuState;
    // Text typed into a box and not yet entered.
    bool Typed = false;
    int TypedTextEntered = 0;
    // What entering the text typed into a box does to the settings.
    std::function<void()> EnterTyped;
    std::vector<bool> Marks;
    int Redraws = 0;
    int StatusRefreshes = 0;

    void Note(const QString& what)
    {
        if (Log)
            Log->append(what);
    }

    Integer Id() const override { return ScreenIdValue; }
    ScreenShell& Shell() override { return ShellState; }
    EditorMenuTarget& Menus() override { return MenuState; }
    bool HasTypedText() const override { return Typed; }
    bool EnterTypedText() override
    {
        if (Typed) {
            Typed = false;
            ++TypedTextEntered;
            if (EnterTyped)
                EnterTyped();
        }
        return true;
    }
    void DropTypedText(ReplacedSettings) override { Typed = false; }
    void SetOnLineMarks(bool onLine) override { Marks.push_back(onLine); }
    void FormatDisplay() override
    {
        ++Redraws;
        Note(QStringLiteral("redraw %1").arg(ScreenIdValue));
    }
    void RefreshFromStatus() override { ++StatusRefreshes; }
    void TakeDownRunTimeControls() override { Note(QStringLiteral("take down %1").arg(ScreenIdValue)); }
};

} // namespace kdm::test
