/*
 * Drives a ScreenNavigator against a fake host and fake screens, and reads the outcome from the
 * shell state, the system status and the navigator's own fields. Tests that press something first
 * show a screen through Start, since Shown needs one to exist. Input then goes in as tab clicks,
 * list keys, mouse presses or focus losses.
 */
#include "navigation/screen_navigator.h"

#include "navigation/fake_screen.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

using test::FakeScreen;

// Shows one fake screen at a time, as the main window does.
struct FakeHost : ScreenHost {
    std::unique_ptr<EditorScreen> Current;
    std::vector<std::unique_ptr<EditorScreen>> Unloaded;
    QPoint Position{300, 450};
    QPoint ShownAt;
    QStringList* Log = nullptr;
    bool MakesScreens = true;

    EditorScreen* Shown() const override { return Current.get(); }
    QPoint ShownPosition() const override { return Position; }
    // Accepts every id but Automix, 42 included, so an unknown id has to be turned away by the
    // navigator itself.
    bool CanShow(Integer screen) const override { return MakesScreens && screen != ScreenAutomix; }
    EditorScreen& Show(Integer screen, QPoint position) override
    {
        ShownAt = position;
        // The replaced screen is kept, not destroyed, because the navigator was called with a
        // reference to it. The first Show has nothing to keep.
        if (Current)
            Unloaded.push_back(std::move(Current));
        Current = std::make_unique<FakeScreen>(screen, Log);
        return *Current;
    }
    // Needs a screen shown before; the cast holds because Show makes nothing but FakeScreen.
    FakeScreen& Screen() { return static_cast<FakeScreen&>(*Current); }
};

class ScreenNavigatorTest : public ::testing::Test {
protected:
    ScreenNavigatorTest() { host.Log = &log; }
    void Start(Integer screen)
    {
        ASSERT_TRUE(navigator.ShowScreen(screen));
        log.clear();
    }
    FakeScreen& Shown() { return host.Screen(); }

    SystemStatus status;
    FakeHost host;
    QStringList log;
    UserWork work{{}};
    // Declared last, since it is built from the status, host and work above.
    ScreenNavigator navigator{status, host, work};
};

TEST_F(ScreenNavigatorTest, ATabSwitchesKeepingThePlaceAndRecordingThePreviousScreen)
{
    Start(ScreenBlock);
    navigator.TabClick(Shown(), 3);
    EXPECT_EQ(Shown().Id(), ScreenRouting);
    EXPECT_EQ(status.CurrentScreen, ScreenRouting);
    EXPECT_EQ(navigator.PrevScreen, ScreenBlock);
    EXPECT_EQ(navigator.WindowPosition, QPoint(300, 450));
    EXPECT_EQ(host.ShownAt, QPoint(300, 450));
    EXPECT_EQ(host.Unloaded.size(), 1u);
}

// RETURN shows PrevScreen and records the screen it was pressed on, so Block and Routing keep
// changing places.
TEST_F(ScreenNavigatorTest, ReturnAlternatesBetweenTheLastTwoScreens)
{
    Start(ScreenBlock);
    navigator.TabClick(Shown(), 3);
    navigator.ReturnClick(Shown());
    EXPECT_EQ(Shown().Id(), ScreenBlock);
    EXPECT_EQ(navigator.PrevScreen, ScreenRouting); // the screen RETURN was pressed on
    navigator.ReturnClick(Shown());
    EXPECT_EQ(Shown().Id(), ScreenRouting);
}

TEST_F(ScreenNavigatorTest, ReturnToItselfAutomixOrAnUnknownIdSwitchesNothing)
{
    for (Integer previous : {Integer{ScreenScene}, Integer{ScreenAutomix}, Integer{42}}) {
        Start(ScreenScene);
        navigator.PrevScreen = previous;
        // Taken after Start, which shows Scene again on each pass and so may itself add an
        // unloaded screen.
        const std::size_t unloaded = host.Unloaded.size();
        navigator.ReturnClick(Shown());
        EXPECT_EQ(host.Unloaded.size(), unloaded) << previous;
        // PrevScreen is overwritten even when nothing is switched.
        EXPECT_EQ(navigator.PrevScreen, ScreenScene) << previous;
    }
}

TEST_F(ScreenNavigatorTest, AListTabOpensItsListWithoutSwitching)
{
    Start(ScreenBlock);
    // A value other than -1, so that the reset below shows.
    status.InputEditorFocus = 20;
    navigator.TabClick(Shown(), InputTab);
    auto& shell = Shown().ShellState;
    EXPECT_EQ(Shown().Id(), ScreenBlock);
    EXPECT_TRUE(shell.Visible[InputList]);
    EXPECT_EQ(shell.Entries[InputList], (QStringList{"OVERVIEW", "EQ"}));
    EXPECT_EQ(shell.Selected[InputList], -1);
    EXPECT_EQ(shell.Focus, QStringLiteral("list0"));
    EXPECT_EQ(status.InputEditorFocus, -1);
    EXPECT_EQ(status.OutputEditorFocus, -1);
    EXPECT_EQ(shell.Pictures[0], OwnOn);
    EXPECT_EQ(shell.Pictures[InputTab], InputOff);

    // The OUTPUT tab's press closes it, and the click opens the other list.
    navigator.TabMouseDown(Shown(), OutputTab);
    EXPECT_FALSE(shell.Visible[InputList]);
    EXPECT_TRUE(isTrue(navigator.ListClosedByTab));
    // The focus loss arrives between press and click. After a close by a tab it must leave the
    // focus alone, or the focus would go to the INPUT tab.
    navigator.ListLostFocus(Shown(), InputList);
    EXPECT_EQ(shell.Focus, QStringLiteral("list0")); // no focus given back to the INPUT tab
    navigator.TabClick(Shown(), OutputTab);
    EXPECT_TRUE(shell.Visible[OutputList]);
    EXPECT_TRUE(shell.Entries[InputList].isEmpty());

    // A click on the tab of the open list closes it.
    navigator.TabClick(Shown(), OutputTab);
    EXPECT_FALSE(shell.Visible[OutputList]);
}

TEST_F(ScreenNavigatorTest, ChoosingAnEntryShowsItsScreenOrOnlyClosesOnTheScreenShown)
{
    Start(ScreenInput);
    // The OVERVIEW entry of the input list stands for ScreenInput, already shown, so the list just
    // closes.
    Shown().ShellState.Open(InputList, OverviewEntry);
    navigator.ListKeyDown(Shown(), InputList, ListKey::Enter);
    EXPECT_EQ(Shown().Id(), ScreenInput);
    EXPECT_FALSE(Shown().ShellState.Visible[InputList]);

    Shown().ShellState.Open(OutputList, -1); // nothing selected: nothing happens
    navigator.ListKeyDown(Shown(), OutputList, ListKey::Enter);
    EXPECT_TRUE(Shown().ShellState.Visible[OutputList]);
    Shown().ShellState.Selected[OutputList] = EqEntry;
    // A press chooses only with the left button alone; both buttons together switch nothing.
    navigator.ListMouseDown(Shown(), OutputList, LeftButton | RightButton);
    EXPECT_EQ(Shown().Id(), ScreenInput);
    navigator.ListMouseDown(Shown(), OutputList, LeftButton);
    EXPECT_EQ(Shown().Id(), ScreenOutputEq);
    EXPECT_EQ(navigator.PrevScreen, ScreenInput);
}

TEST_F(ScreenNavigatorTest, RemoteTakesDownItsPortListsOnlyWhenLeaving)
{
    Start(ScreenRemote);
    navigator.TabClick(Shown(), InputTab);
    // Neither an opened list nor tab 5 leaves the Remote screen, so the log stays empty until tab
    // 6 shows Scene.
    navigator.TabClick(Shown(), 5);
    EXPECT_TRUE(log.isEmpty());
    navigator.TabClick(Shown(), 6);
    EXPECT_EQ(log, QStringList{"take down 7"});
    EXPECT_EQ(Shown().Id(), ScreenScene);
}

struct ArrowCase {
    int Selected;
    // The edge count before the key: above 0 for releases at the last entry, below 0 at the first.
    Integer Count;
    ListKey Key;
    Integer CountAfter;
    bool Closed;
};

class ListArrowTest : public ScreenNavigatorTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ListArrowTest, CountsReleasesAtAnEndAndClosesOnTheNext)
{
    const ArrowCase& c = GetParam();
    Start(ScreenBlock);
    Shown().ShellState.Open(OutputList, c.Selected);
    navigator.ListEdgeCount = c.Count;
    navigator.ListKeyUp(Shown(), c.Key);
    EXPECT_EQ(navigator.ListEdgeCount, c.CountAfter);
    EXPECT_EQ(Shown().ShellState.Visible[OutputList], !c.Closed);
    if (c.Closed)
        EXPECT_EQ(Shown().ShellState.Focus, QStringLiteral("tab4"));
}

// From EQ, the last entry, Down takes 0 to 1, and the next Down closes the list and resets to 0.
// Up or Left at OVERVIEW counts the other way, so a 1 goes back to 0 without closing. Right counts
// as Down, and ListKey::Other leaves the count alone.
INSTANTIATE_TEST_SUITE_P(Keys, ListArrowTest,
                         ::testing::Values(ArrowCase{EqEntry, 0, ListKey::Down, 1, false},
                                           ArrowCase{EqEntry, 1, ListKey::Down, 0, true},
                                           ArrowCase{OverviewEntry, 0, ListKey::Up, -1, false},
                                           ArrowCase{OverviewEntry, -1, ListKey::Left, 0, true},
                                           ArrowCase{OverviewEntry, 1, ListKey::Up, 0, false},
                                           ArrowCase{OverviewEntry, 0, ListKey::Down, 0, false},
                                           ArrowCase{EqEntry, 0, ListKey::Right, 1, false},
                                           ArrowCase{EqEntry, 0, ListKey::Up, 0, false},
                                           ArrowCase{EqEntry, 1, ListKey::Other, 1, false}));

TEST_F(ScreenNavigatorTest, LosingTheFocusGivesItToTheListsTabAndCloses)
{
    Start(ScreenRouting);
    Shown().ShellState.Open(InputList);
    // A count left by an arrow key must not carry over to the next list opened.
    navigator.ListEdgeCount = 1;
    navigator.ListLostFocus(Shown(), InputList);
    EXPECT_EQ(Shown().ShellState.Focus, QStringLiteral("tab1"));
    EXPECT_FALSE(Shown().ShellState.Visible[InputList]);
    EXPECT_EQ(navigator.ListEdgeCount, 0);
}

TEST_F(ScreenNavigatorTest, MenuCommandsCloseTheInputListFirst)
{
    test::FakeShell shell;
    shell.Open(InputList);
    // Both lists marked open: one call closes one, the input list before the output list.
    shell.Visible[OutputList] = true;
    CloseScreenList(shell);
    EXPECT_FALSE(shell.Visible[InputList]);
    EXPECT_TRUE(shell.Visible[OutputList]);
    EXPECT_EQ(shell.Focus, QStringLiteral("tab1"));

    test::FakeShell closed;
    CloseScreenList(closed);
    EXPECT_TRUE(closed.Focus.isEmpty());
}

TEST_F(ScreenNavigatorTest, AScreenTheHostCannotMakeIsNeverShown)
{
    SystemStatus other;
    FakeHost empty;
    empty.MakesScreens = false;
    ScreenNavigator bare{other, empty, work};
    // Differs from the screen asked for, so a status written despite the host's refusal would
    // show.
    other.CurrentScreen = ScreenInput;
    EXPECT_FALSE(bare.ShowScreen(ScreenBlock));
    EXPECT_EQ(other.CurrentScreen, ScreenInput);
    EXPECT_EQ(empty.Shown(), nullptr);
}

} // namespace
} // namespace kdm
