// A click into a value box while a screen list is open closes the list and
// puts the focus on the list's tab; the box was never entered, so nothing is
// committed and the set stays unchanged (Exit then asks nothing).

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

struct ClickedBox {
    const char* Name;
    Integer Screen;
    int Tab;  // the tab whose list opens the screen and is open at the click
    int List; // 0 the INPUT list, 1 the OUTPUT list
    ControlRef Box;
};

const ClickedBox Boxes[] = {
    {"InputGainLimit", ScreenInput, 1, 0, {Text3, 3}},
    {"OutputTrim", ScreenOutput, 4, 1, {Text3, 2}},
};

class ListFocusTest : public test::ProgramFixture, public ::testing::WithParamInterface<ClickedBox> {};

TEST_P(ListFocusTest, ClickIntoABoxClosesTheListAndCommitsNothing)
{
    const ClickedBox& row = GetParam();
    // Opened as the user does, through the list's OVERVIEW: no box has the focus.
    QTest::mouseClick(Frame().TabWidget(row.Tab), Qt::LeftButton);
    QListWidget* entries = Frame().ListWidget(row.List);
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, entries->visualItemRect(entries->item(0)).center());
    ASSERT_TRUE(WaitFor([&] { return Frame().Id() == row.Screen && Frame().isVisible(); }, Patience));
    ASSERT_FALSE(Session().Match.Changed());
    auto* box = Frame().findChild<QLineEdit*>(ControlObjectName(row.Box));
    ASSERT_NE(box, nullptr);
    const QString shown = box->text();

    QTest::mouseClick(Frame().TabWidget(row.Tab), Qt::LeftButton);
    ASSERT_TRUE(Frame().ListWidget(row.List)->isVisible());
    QTest::mouseClick(box, Qt::LeftButton);

    EXPECT_FALSE(Frame().ListWidget(row.List)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Frame().TabWidget(row.Tab));
    EXPECT_EQ(box->text(), shown);
    WaitFor([] { return false; }, 100); // a commit queued for later would show by now
    EXPECT_FALSE(Session().Match.Changed());
}

// Pressing another tab closes the open list without the list's tab taking
// the focus; that press must not keep the next list from handing the focus
// to its own tab.
TEST_F(ListFocusTest, ClickIntoABoxAfterATabSwappedTheListsClosesTheListAndCommitsNothing)
{
    constexpr int InputTab = 1;
    constexpr int OutputTab = 4;
    QTest::mouseClick(Frame().TabWidget(OutputTab), Qt::LeftButton);
    QListWidget* entries = Frame().ListWidget(1);
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, entries->visualItemRect(entries->item(0)).center());
    ASSERT_TRUE(WaitFor([&] { return Frame().Id() == ScreenOutput && Frame().isVisible(); }, Patience));
    auto* box = Frame().findChild<QLineEdit*>(ControlObjectName({Text3, 2}));
    ASSERT_NE(box, nullptr);
    const QString shown = box->text();

    QTest::mouseClick(Frame().TabWidget(InputTab), Qt::LeftButton);
    ASSERT_TRUE(Frame().ListWidget(0)->isVisible());
    QTest::mouseClick(Frame().TabWidget(OutputTab), Qt::LeftButton);
    ASSERT_FALSE(Frame().ListWidget(0)->isVisible());
    ASSERT_TRUE(Frame().ListWidget(1)->isVisible());
    QTest::mouseClick(box, Qt::LeftButton);

    EXPECT_FALSE(Frame().ListWidget(1)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Frame().TabWidget(OutputTab));
    EXPECT_EQ(box->text(), shown);
    WaitFor([] { return false; }, 100); // a commit queued for later would show by now
    EXPECT_FALSE(Session().Match.Changed());
}

INSTANTIATE_TEST_SUITE_P(ChannelScreens, ListFocusTest, ::testing::ValuesIn(Boxes),
                         [](const ::testing::TestParamInfo<ClickedBox>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
