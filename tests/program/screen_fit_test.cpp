// Every editor screen of the whole program stands whole in the main window,
// below its menu bar.

#include "navigation/ui/screen_frame.h"
#include "support/program_fixture.h"

#include <QMenuBar>

namespace kdm {
namespace {

class ScreenFitTest : public test::ProgramFixture {};

TEST_F(ScreenFitTest, EveryScreenShowsWholeBelowTheMenuBar)
{
    frmMain& window = editor->MainWindow();
    for (Integer id : {ScreenBlock, ScreenInput, ScreenInputEq, ScreenRouting, ScreenOutput, ScreenOutputEq,
                       ScreenRemote, ScreenGroupFader, ScreenScene}) {
        ASSERT_TRUE(ShowScreen(id)) << id;
        const QRect screen(Frame().mapTo(&window, QPoint(0, 0)), Frame().size());
        EXPECT_EQ(screen.size(), QSize(ScreenWidth, ScreenHeight)) << id;
        EXPECT_TRUE(window.rect().contains(screen)) << id;
        EXPECT_GT(screen.top(), window.menuBar()->geometry().bottom()) << id;
    }
}

} // namespace
} // namespace kdm
