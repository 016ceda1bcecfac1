/*
 * Checks how an edit is marked by category, sent while on line and kept pending while off line.
 * The marking and the judge share one LinkState, so a mark set through the first is what the
 * second looks at and clears once it has sent. The fake port collects the frames in Sent, and
 * SettingsMatch separately remembers that settings were changed.
 */
#include "app/change_marking.h"

#include "link/write_judgment.h"
#include "support/fake_write_link.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

// Members are built in this order and the later ones take earlier ones as arguments, so store,
// link and context have to stay ahead of them.
struct ChangeMarkingTest : ::testing::Test {
    ImageStore store;
    LinkState link;
    EditContext context;
    test::FakeWriteLink port{link, store.Image.SystemStatus};
    WriteJudge judge{store, link, port, context};
    SettingsMatch match{store.Image.SystemStatus};
    ChangeMarking marking{link, match};
};

TEST_F(ChangeMarkingTest, MarkSetsTheCategoryAndNotesTheChange)
{
    marking.MarkDirty(DirtyRouting);
    // Marking the same category twice still leaves a single flag set.
    marking.MarkDirty(DirtyRouting);
    EXPECT_TRUE(isTrue(marking.Flags()[DirtyRouting]));
    EXPECT_EQ(std::count(marking.Flags().begin(), marking.Flags().end(), True), 1);
    EXPECT_TRUE(match.Changed());
}

TEST_F(ChangeMarkingTest, FillingControlsIsNoEdit)
{
    link.WriteHold = True;
    marking.MarkDirty(DirtyInputStrip);
    EXPECT_FALSE(AnyEditPending(link));
    EXPECT_FALSE(match.Changed());
}

TEST_F(ChangeMarkingTest, NumbersOutsideTheCategoriesAreIgnored)
{
    // These are the nearest numbers on either side of the valid range, 0 to DirtyCategoryCount -
    // 1.
    marking.MarkDirty(-1);
    marking.MarkDirty(DirtyCategoryCount);
    EXPECT_FALSE(AnyEditPending(link));
    EXPECT_FALSE(match.Changed());
}

TEST_F(ChangeMarkingTest, CommittingAnEditOnLineSendsItAndClearsItsMark)
{
    store.Image.SystemStatus.OnLineFlag = True;
    store.Image.SystemStatus.PanelLockFlag = True;
    CommitEdit(marking, judge, DirtyLock);
    EXPECT_EQ(port.Sent, (std::vector<QByteArray>{"CLCKB"}));
    EXPECT_FALSE(AnyEditPending(link));
    // Sending clears the category's mark but not the note that settings changed.
    EXPECT_TRUE(match.Changed());
}

TEST_F(ChangeMarkingTest, SendingUnchangedSendsAsAnEditButLeavesTheChangeAsItWas)
{
    store.Image.SystemStatus.OnLineFlag = True;
    store.Image.SystemStatus.PanelLockFlag = True;
    // The order matters: the first pass shows that sending does not raise the note, the second
    // that it does not take back one raised by Edited.
    for (const bool changed : {false, true}) {
        if (changed)
            match.Edited();
        SendUnchanged(marking, judge, DirtyLock);
        EXPECT_EQ(match.Changed(), changed);
    }
    EXPECT_EQ(port.Sent, (std::vector<QByteArray>{"CLCKB", "CLCKB"}));
    EXPECT_FALSE(AnyEditPending(link));
}

TEST_F(ChangeMarkingTest, CommittingAnEditOffLineLeavesItMarked)
{
    CommitEdit(marking, judge, DirtyLock);
    EXPECT_TRUE(port.Sent.empty());
    EXPECT_TRUE(isTrue(link.DirtyFlags[DirtyLock]));
}

TEST_F(ChangeMarkingTest, TwoLockPressesRestoreFlagAndColourAndSendTwoLockCommands)
{
    store.Image.SystemStatus.OnLineFlag = True;
    EXPECT_EQ(TogglePanelLock(store.Image.SystemStatus, marking, judge), LockOnColour);
    EXPECT_TRUE(isTrue(store.Image.SystemStatus.PanelLockFlag));
    EXPECT_EQ(TogglePanelLock(store.Image.SystemStatus, marking, judge), ButtonFaceColour);
    EXPECT_FALSE(isTrue(store.Image.SystemStatus.PanelLockFlag));
    // The frame's last character carries the flag after each press: B when set, @ when cleared.
    EXPECT_EQ(port.Sent, (std::vector<QByteArray>{"CLCKB", "CLCK@"}));
}

TEST_F(ChangeMarkingTest, LockOffLineTogglesButSendsNothing)
{
    EXPECT_EQ(TogglePanelLock(store.Image.SystemStatus, marking, judge), LockOnColour);
    EXPECT_TRUE(isTrue(store.Image.SystemStatus.PanelLockFlag));
    EXPECT_TRUE(port.Sent.empty());
    EXPECT_TRUE(isTrue(link.DirtyFlags[DirtyLock]));
}

TEST_F(ChangeMarkingTest, LockColoursFollowTheFlag)
{
    EXPECT_EQ(LockButtonColour(True), (RgbColour{255, 119, 137}));
    EXPECT_EQ(LockButtonColour(False), (RgbColour{212, 208, 200}));
}

} // namespace
} // namespace kdm
