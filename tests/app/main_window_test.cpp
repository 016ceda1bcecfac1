#include "app/ui/main_window.h"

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

TEST(MainWindow, ShowsOneScreenAtATime)
{
    frmMain window;
    auto* first = new QLabel(QStringLiteral("BLOCK"));
    window.ShowScreen(first);
    EXPECT_EQ(window.ActiveScreen(), first);
    QPointer<QLabel> guard(first);
    window.ShowScreen(new QLabel(QStringLiteral("INPUT")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()); // the screen left behind is gone
}

TEST(MainWindow, AScreenStaysWhereItIsPlacedInTheClientArea)
{
    frmMain window;
    window.show();
    auto* screen = new QLabel(QStringLiteral("BLOCK"));
    window.ShowScreen(screen);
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
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.isVisible());

    window.SetMainCloseEnabled(true);
    window.close();
    EXPECT_EQ(asked, 2);
}

TEST(AboutBox, ShowsTheDeviceVersionOnlyOnLine)
{
    frmAbout offLine(false, "1.30    ");
    EXPECT_EQ(offLine.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(),
              QStringLiteral("KDM-Q410T Manager Version 1.30"));
    EXPECT_TRUE(offLine.findChild<QLabel*>(QStringLiteral("SysComVersion"))->isHidden());

    frmAbout onLine(true, "1.20    ");
    auto* device = onLine.findChild<QLabel*>(QStringLiteral("SysComVersion"));
    EXPECT_FALSE(device->isHidden());
    EXPECT_EQ(device->text(), QStringLiteral("KDM-Q410T Version 1.20    "));
    EXPECT_TRUE(onLine.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault());
}

} // namespace
} // namespace kdm
