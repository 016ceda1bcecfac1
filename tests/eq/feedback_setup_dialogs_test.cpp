/*
 * Checks when the channel dialog starts a feedback set-up and what it leaves in the session. OK
 * must find the program on line and a box fully ticked before it stores the channels and calls the
 * callback.
 */
#include "eq/ui/feedback_setup_dialogs.h"

#include "eq/feedback_setup_link.h"
#include "screens/screen_fixture.h"
#include "support/title_room.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace kdm {
namespace {

class FrmSetTest : public test::ScreenFixture {
protected:
    int runs = 0;
    // The callback merely counts, so no set-up runs and the tests can see whether OK would have
    // started one.
    FrmSet dialog{session, [this] { ++runs; }};
};

TEST_F(FrmSetTest, BothDialogsAreWideEnoughForTheirWholeTitle)
{
    EXPECT_TRUE(test::ShowsItsTitleWhole(dialog));
    ControllerFeedbackLink link(session.Link, image().SystemStatus);
    FeedbackSetupRun run(session, link, [] {});
    frmSetup progress(run);
    EXPECT_TRUE(test::ShowsItsTitleWhole(progress));
}

TEST_F(FrmSetTest, OkOffLineOrWithNothingTickedOpensNothing)
{
    // A ticked box leaves being off line as the sole reason for the refusal; the second half turns
    // this round.
    dialog.Check1[2]->setChecked(true);
    dialog.OK->click(); // off line
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    image().SystemStatus.OnLineFlag = True;
    dialog.Check1[2]->setChecked(false);
    // Qt's isChecked() is true for a grey box, so the dialog has to look at the full check state.
    dialog.Check1[4]->setCheckState(Qt::PartiallyChecked); // grey counts as not ticked
    dialog.OK->click();
    EXPECT_EQ(runs, 0);
}

TEST_F(FrmSetTest, OkOnLineStoresTheTickedChannelsAndRunsTheSetUp)
{
    image().SystemStatus.OnLineFlag = True;
    dialog.Check1[0]->setChecked(true);
    dialog.Check1[5]->setChecked(true);
    dialog.OK->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(session.Flags.FbrChannelSelected, (std::array<Boolean, 6>{True, False, False, False, False, True}));
}

TEST_F(FrmSetTest, EscapeOnAnyControlCancels)
{
    dialog.show();
    dialog.Check1[3]->setFocus();
    // The key goes to the check box, not the dialog, so it has to find its way up from the focused
    // control.
    QTest::keyClick(dialog.Check1[3], Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(runs, 0);
}

} // namespace
} // namespace kdm
