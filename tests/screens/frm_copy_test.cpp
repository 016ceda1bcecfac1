/*
 * Drives the real copy dialog through its widgets, from opening to OK, against a session with a
 * fake port and message box. The widgets are looked up by object name, so renaming one in the form
 * breaks these tests. Clicks and a source change pass through the dialog to the image, and a
 * callback counts the redraws.
 */
#include "screens/ui/frm_copy.h"

#include "link/fake_serial_port.h"
#include "link/link_fixture.h"
#include "support/fake_message_box.h"
#include "support/title_room.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kdm {
namespace {

class FrmCopyTest : public ::testing::Test {
protected:
    // Gives a null pointer if the form has no check box with that name.
    QCheckBox* Box(frmCopy& dialog, int i)
    {
        return dialog.findChild<QCheckBox*>(QStringLiteral("Check1_%1").arg(i));
    }

    test::FakeSerialPort port;
    FakeMessageBox messages;
    test::RecordingEvents events;
    LinkSession session{port, messages, events};
};

TEST_F(FrmCopyTest, IsWideEnoughForItsWholeTitle)
{
    frmCopy dialog(session, [] {});
    EXPECT_TRUE(test::ShowsItsTitleWhole(dialog));
}

TEST_F(FrmCopyTest, OpensOnTheEqChannelAndCopiesTheTickedTargetOnOk)
{
    ParameterImage& image = session.Store.Image;
    // Screen and channel are set before the dialog is built, so that it opens on LINE4.
    image.SystemStatus.CurrentScreen = ScreenInputEq;
    image.SystemStatus.InputEqChannel = LINE4A;
    image.InputBlock.Channel[MIC1].Trim = 12;
    int redraws = 0;
    frmCopy dialog(session, [&] { ++redraws; });
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("KDM-Q410T Manager Ver.1.3"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(), QStringLiteral("To"));
    auto* source = dialog.findChild<QComboBox*>(QStringLiteral("Copy_from"));
    ASSERT_EQ(source->count(), CopyChannelCount);
    EXPECT_EQ(source->currentText(), QStringLiteral("LINE4"));
    EXPECT_EQ(Box(dialog, 4)->text(), QStringLiteral("MIC5/LINE1"));
    EXPECT_FALSE(Box(dialog, LINE4A)->isEnabled());

    QTest::mouseClick(Box(dialog, MIC3), Qt::LeftButton);
    EXPECT_TRUE(Box(dialog, MIC3)->isChecked());
    source->setCurrentIndex(MIC1);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // signal is sent by hand.
    emit source->activated(MIC1);
    EXPECT_FALSE(Box(dialog, MIC3)->isChecked());
    EXPECT_FALSE(Box(dialog, MIC1)->isEnabled());
    EXPECT_TRUE(Box(dialog, LINE4A)->isEnabled());

    QTest::mouseClick(Box(dialog, LINE3), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(image.InputBlock.Channel[LINE3].Trim, 12);
    // The tick on MIC3 was dropped when the source changed, so MIC3 keeps 0 while LINE3, ticked
    // afterwards, gets MIC1's 12.
    EXPECT_EQ(image.InputBlock.Channel[MIC3].Trim, 0);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(messages.History.empty());
}

} // namespace
} // namespace kdm
