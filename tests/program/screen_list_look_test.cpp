// The tab bar's pop-up lists look the same on every screen: their two entries
// in the program's font, filling the list with no empty row below them,
// whatever font the screen's own body uses.

#include "navigation/screen_table.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

namespace kdm {
namespace {

class ScreenListLookTest : public test::ProgramFixture {};

TEST_F(ScreenListLookTest, TwoFullRowsInTheProgramsFontOnEveryScreen)
{
    for (const test::NamedScreen& screen : test::EditorScreens) {
        ASSERT_TRUE(ShowScreen(screen.Id)) << screen.Name;
        for (int list = 0; list < ListCount; ++list) {
            SCOPED_TRACE(std::string(screen.Name) + (list == InputList ? " INPUT list" : " OUTPUT list"));
            QTest::mouseClick(Frame().TabWidget(TabOfList(list)), Qt::LeftButton);
            QListWidget* entries = Frame().ListWidget(list);
            ASSERT_TRUE(entries->isVisible());
            ASSERT_EQ(entries->count(), 2);

            EXPECT_EQ(entries->font().family(), QApplication::font().family());
            EXPECT_EQ(QFontInfo(entries->font()).pixelSize(), QFontInfo(QApplication::font()).pixelSize());
            const int row = entries->visualItemRect(entries->item(0)).height();
            const int room = entries->viewport()->height();
            EXPECT_GE(room, 2 * row) << "rows of " << row << " in " << room;
            // What is left below the second row shows no beginning of a third:
            // less than half a row.
            EXPECT_LT(2 * (room - 2 * row), row) << "rows of " << row << " in " << room;

            Frame().HideList(list);
        }
    }
}

} // namespace
} // namespace kdm
