/*
 * Checks the main window's frame, client area, screen switching and closing, and the texts and
 * width of the about box. ShowScreen takes a screen widget and disposes of the one before it,
 * while a wish to close leaves the window through the CloseRequested callback. Where a layout or a
 * deletion is still queued, the tests flush the posted events before they look.
 */
#include "app/ui/main_window.h"

#include "support/title_room.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kdm {
namespace {

TEST(MainWindow, IsAFixedFrameTitledWithTheProgram)
{
    frmMain window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KDM-Q410T Manager Ver.1.3"));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()); // no sizing border
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    ASSERT_EQ(window.menuBar()->actions().size(), 1);
    EXPECT_EQ(window.menuBar()->actions().first()->text(), QStringLiteral(" "));
}

// Below the menu bar the client area is 540 pixels high, and wide enough for
// a 742 x 521 editor screen, which stands whole at its top left over the
// workspace colour.
TEST(MainWindow, ClientAreaHoldsAWholeScreenOverTheWorkspace)
{
    frmMain window;
    window.show();
    // QRect::bottom is the last row inside the rectangle, hence the + 1. A menu bar on rows 0 to
    // 21 has bottom 21, so the client area starts at row 22 and the window is 22 + 540 = 562 high.
    const int menuBottom = window.menuBar()->geometry().bottom();
    EXPECT_EQ(window.centralWidget()->geometry(), QRect(0, menuBottom + 1, 742, 540));
    EXPECT_EQ(window.height(), menuBottom + 1 + 540);

    auto* screen = new QWidget;
    screen->setFixedSize(742, 521);
    // A plain child widget paints no background of its own. Without the role and the fill the
    // workspace would show through and the last pixel check would fail.
    screen->setBackgroundRole(QPalette::Window);
    screen->setAutoFillBackground(true);
    window.ShowScreen(screen);
    QCoreApplication::sendPostedEvents(); // the window lays itself out
    const QRect shown(screen->mapTo(&window, QPoint()), screen->size());
    EXPECT_EQ(shown, QRect(0, menuBottom + 1, 742, 521));
    EXPECT_TRUE(window.rect().contains(shown));

    const QImage picture = window.grab().toImage();
    const QRgb workspace = window.palette().color(QPalette::Dark).rgb();
    // The screen covers 521 of the 540 rows, which leaves a strip of 19 below it. Ten rows under
    // its last row lies in that strip, ten rows above lies on the screen.
    EXPECT_EQ(picture.pixel(10, shown.bottom() + 10), workspace);
    EXPECT_NE(picture.pixel(10, shown.bottom() - 10), workspace);
}

TEST(MainWindow, ShowsOneScreenAtATime)
{
    frmMain window;
    auto* first = new QLabel(QStringLiteral("BLOCK"));
    window.ShowScreen(first);
    EXPECT_EQ(window.ActiveScreen(), first);
    QPointer<QLabel> guard(first);
    window.ShowScreen(new QLabel(QStringLiteral("INPUT")));
    // Outside an event loop a plain sendPostedEvents leaves deferred deletions queued, so they are
    // asked for by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()); // the screen left behind is gone
}

TEST(MainWindow, AScreenStaysWhereItIsPlacedInTheClientArea)
{
    frmMain window;
    window.show();
    auto* screen = new QLabel(QStringLiteral("BLOCK"));
    window.ShowScreen(screen);
    // Moved before the pending layout runs, to show that the layout does not pull the screen back
    // to the corner.
    screen->move(30, 40);
    QCoreApplication::sendPostedEvents(); // the window lays itself out
    EXPECT_EQ(screen->pos(), QPoint(30, 40));
    EXPECT_EQ(screen->mapTo(&window, QPoint()), window.centralWidget()->mapTo(&window, QPoint(30, 40)));
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(window.ActiveScreen(), screen);
}

TEST(MainWindow, CloseGoesToTheExitRoutineAndIsRefusedDuringATransfer)
{
    frmMain window;
    window.show();
    int asked = 0;
    window.CloseRequested = [&] { ++asked; };
    EXPECT_FALSE(window.close()); // the exit routine decides, not the window
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.isVisible());

    window.SetMainCloseEnabled(false);
    EXPECT_FALSE(window.close());
    // The count stays at one: while closing is disabled the window refuses by itself and does not
    // call the exit routine.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.isVisible());

    window.SetMainCloseEnabled(true);
    window.close();
    EXPECT_EQ(asked, 2);
}

TEST(AboutBox, ShowsTheDeviceVersionOnlyOnLine)
{
    frmAbout offLine(false, "1.30    ");
    // The title drops the padding blanks of the version, while the device line further down keeps
    // all four.
    EXPECT_EQ(offLine.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
              QStringLiteral("KDM-Q410T Manager Version 1.30"));
    // The box is never shown, so isVisible would be false in both cases; isHidden tells whether
    // the label itself was hidden.
    EXPECT_TRUE(offLine.findChild<QLabel*>(QStringLiteral("SysComVersion"))->isHidden());

    frmAbout onLine(true, "1.20    ");
    auto* device = onLine.findChild<QLabel*>(QStringLiteral("SysComVersion"));
    EXPECT_FALSE(device->isHidden());
    EXPECT_EQ(device->text(), QStringLiteral("KDM-Q410T Version 1.20    "));
    EXPECT_TRUE(onLine.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault());
}

TEST(AboutBox, IsWideEnoughForItsWholeTitleOffAndOnLine)
{
    frmAbout offLine(false, "1.30    ");
    EXPECT_TRUE(test::ShowsItsTitleWhole(offLine));
    frmAbout onLine(true, "1.30    ");
    EXPECT_TRUE(test::ShowsItsTitleWhole(onLine));
}

} // namespace
} // namespace kdm
