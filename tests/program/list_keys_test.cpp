// The keys of a screen list just opened from its tab: arrows move through its
// one column (Right and Left as Down and Up), the first press selects
// "OVERVIEW", an arrow pressed again at an end closes the list onto its tab,
// and Enter opens the selected screen.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <vector>

namespace kdm {
namespace {

constexpr int InputTab = 1;
constexpr int InputList = 0;
constexpr int Closed = -2; // the list was closed by the keys

struct KeyCase {
    const char* Name;
    std::vector<Qt::Key> Keys;
    int Selected; // the entry selected afterwards, or Closed
};

const KeyCase Cases[] = {
    {"FirstDownSelectsOverview", {Qt::Key_Down}, 0},
    {"FirstRightSelectsOverview", {Qt::Key_Right}, 0},
    {"FirstUpSelectsOverview", {Qt::Key_Up}, 0},
    {"SecondDownSelectsEq", {Qt::Key_Down, Qt::Key_Down}, 1},
    {"RightActsAsDown", {Qt::Key_Right, Qt::Key_Right}, 1},
    {"LeftActsAsUp", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Left}, 0},
    {"DownPastTheEndCloses", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, Closed},
    {"RightPastTheEndCloses", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, Closed},
    {"UpAtTheTopClosesOnTheSecondPress", {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}, Closed},
    {"LeftFromNothingSelectsThenCloses", {Qt::Key_Left, Qt::Key_Left}, Closed},
};

class ListKeysTest : public test::ProgramFixture, public ::testing::WithParamInterface<KeyCase> {
protected:
    QListWidget* OpenInputList()
    {
        QTest::mouseClick(Frame().TabWidget(InputTab), Qt::LeftButton);
        QListWidget* list = Frame().ListWidget(InputList);
        return WaitFor([&] { return list->isVisible() && list->hasFocus(); }, Patience) ? list : nullptr;
    }
    static int SelectedEntry(const QListWidget& list)
    {
        const QList<QListWidgetItem*> selected = list.selectedItems();
        return selected.isEmpty() ? -1 : list.row(selected.first());
    }
};

TEST_P(ListKeysTest, ArrowsMoveSelectAndClose)
{
    QListWidget* list = OpenInputList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(SelectedEntry(*list), -1);
    for (const Qt::Key key : GetParam().Keys)
        QTest::keyClick(QApplication::focusWidget(), key);

    if (GetParam().Selected == Closed) {
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), Frame().TabWidget(InputTab));
    } else {
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(SelectedEntry(*list), GetParam().Selected);
    }
}

INSTANTIATE_TEST_SUITE_P(FreshList, ListKeysTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.Name); });

TEST_F(ListKeysTest, DownThenEnterOpensOverview)
{
    QListWidget* list = OpenInputList();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(WaitFor([&] { return editor->ShownScreen() && Frame().Id() == ScreenInput; }, Patience));
}

} // namespace
} // namespace kdm
