#include "link/ui/frm_debug.h"

#include "support/title_room.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace kdm {
namespace {

class FrmDebugTest : public ::testing::Test {
protected:
    QColor AllStatusColour() const { return window.AllStatus->palette().color(QPalette::Button); }

    CommLog log;
    frmDebug window{log, QStringLiteral("/dev/ttyUSB2")};
};

TEST_F(FrmDebugTest, IsWideEnoughForItsWholeTitle)
{
    EXPECT_TRUE(test::ShowsItsTitleWhole(window));
}

TEST_F(FrmDebugTest, LoadShowsThePortAndTheStartTimeWithEmptyLists)
{
    EXPECT_EQ(window.windowTitle(), "Debug From");
    EXPECT_EQ(window.CommPortLabel->text(), "NOW PORT : /dev/ttyUSB2");
    EXPECT_TRUE(window.StartTimeLabel->text().startsWith("START TIME: "));
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    for (auto* list : window.List1)
        EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(AllStatusColour(), QColor(135, 235, 90));
}

TEST_F(FrmDebugTest, ShowsWhatTheLinkLogsInItsList)
{
    log.AddLine(ReceivedTextList, QStringLiteral("NAK_NAK"));
    log.SetEndTimeLabel(QStringLiteral("END TIME: 10:00::01/01/27"));

    EXPECT_EQ(window.List1[ReceivedTextList]->count(), 1);
    EXPECT_EQ(window.List1[ReceivedTextList]->item(0)->text(), "NAK_NAK");
    EXPECT_EQ(window.List1[SentHexList]->count(), 0);
    EXPECT_EQ(window.EndTimeLabel->text(), "END TIME: 10:00::01/01/27");
}

TEST_F(FrmDebugTest, AllStatusTwiceLogsStatusTrafficAgainInGreen)
{
    window.AllStatus->click();
    EXPECT_TRUE(log.DebugHideStatus);
    EXPECT_EQ(AllStatusColour(), QColor(212, 208, 200));

    window.AllStatus->click();
    EXPECT_FALSE(log.DebugHideStatus);
    EXPECT_EQ(AllStatusColour(), QColor(135, 235, 90));
}

TEST_F(FrmDebugTest, ClearEmptiesTheListsButKeepsTheLabels)
{
    for (int list = 0; list < CommLogListCount; ++list)
        log.AddLine(list, QStringLiteral("line"));
    const QString started = window.StartTimeLabel->text();

    window.Clear->click();

    for (auto* list : window.List1)
        EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(window.StartTimeLabel->text(), started);
    EXPECT_EQ(window.CommPortLabel->text(), "NOW PORT : /dev/ttyUSB2");
}

TEST_F(FrmDebugTest, CloseHidesTheWindowAndTheSwitchKeepsItsValue)
{
    window.show();
    window.AllStatus->click();
    window.Close->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(log.DebugHideStatus);
}

} // namespace
} // namespace kdm
