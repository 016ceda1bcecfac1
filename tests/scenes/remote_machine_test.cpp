/*
 * Drives the REMOTE screen's machines, projector model, signals and test buttons with no device
 * behind them, and checks the stored image, the shown text and the frames. Starting values go into
 * the image before Load or GoOnLine, because the lists are filled from it and GoOnLine also takes
 * the device's state from it. A choice then runs through the fixture's commit callback: off line
 * it leaves a mark, on line it becomes frames at once, which Sent keeps in order. A new projector
 * model resets different signals in the two states, so each has its own test.
 */
#include "scenes/remote_fixture.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

using enum ControlArray;

class RemoteMachineTest : public test::RemoteFixture {
protected:
    // Set before a test body runs, so that GoOnLine takes a state with no button pressed into the
    // shadow and the first press counts as a change.
    RemoteMachineTest() { Remote().Machine.TestButton = NoTestButton; }

    // Copies the array so that one EXPECT_EQ compares all six signals; it reads the session
    // directly since Remote() is not const.
    std::vector<Integer> Signals() const
    {
        const auto& select = session.Store.Image.RemoteSetup.Projector.InputSelect;
        return {select.begin(), select.end()};
    }
};

TEST_F(RemoteMachineTest, ADvdOnLineFourBIsSentOnceOnly)
{
    GoOnLine();
    Choose(MachineTypeComboBase + 2, QStringLiteral("DVD"));
    EXPECT_EQ(Remote().Machine.Port[2].Type, 1);
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_TRUE(Sent[0].startsWith("CSIO"));
    // Two characters per machine follow the four of the command, so port 2 is found at 4 + 2 * 2 =
    // 8.
    EXPECT_EQ(Sent[0].at(4 + 2 * 2), '1');
    Choose(MachineTypeComboBase + 2, QStringLiteral("DVD"));
    EXPECT_EQ(Sent.size(), 1u);
    EXPECT_TRUE(NothingMarked());
}

TEST_F(RemoteMachineTest, ChannelAndConnectionChoicesStoreTheirPositions)
{
    remote.Load();
    Choose(ChannelComboBase + 0, QStringLiteral("3"));
    EXPECT_EQ(Remote().Machine.Port[0].Connection, 2);
    Choose(ConnectionComboBase + 1, QStringLiteral("IR"));
    EXPECT_EQ(Remote().Machine.CtrlSOut[1], 1);
    // Off line CommitAndSend returns before it looks for changes, so the mark is still there to be
    // seen.
    EXPECT_TRUE(Marked(DirtyRemote));
}

TEST_F(RemoteMachineTest, NoControlSChannelLeavesItsListEmpty)
{
    Remote().Machine.Port[3].Connection = NoControlSChannel;
    remote.Load();
    EXPECT_EQ(List(ChannelComboBase + 3).Selected, -1);
    EXPECT_EQ(Shown(ChannelComboBase + 2), QStringLiteral("1"));
}

TEST_F(RemoteMachineTest, ATestButtonSendsItsCodeWhilePressedAndZeroWhenReleased)
{
    GoOnLine();
    Choose(TestTargetCombo, QStringLiteral("LINE4B"));
    EXPECT_TRUE(Sent.empty()) << "the target alone is no command";
    EXPECT_TRUE(NothingMarked());
    remote.TestButtonDown(4); // play
    remote.TestButtonDown(4); // a key held down repeats the press
    remote.TestButtonUp();
    EXPECT_EQ(Sent, (std::vector<QByteArray>{"CRCS31", "CRCS30"}));
}

TEST_F(RemoteMachineTest, OnlyOrdinaryKeysPressATestButton)
{
    EXPECT_FALSE(RemoteScreen::KeyPressesTestButton(Qt::Key_Tab));
    EXPECT_FALSE(RemoteScreen::KeyPressesTestButton(Qt::Key_Backtab));
    EXPECT_FALSE(RemoteScreen::KeyPressesTestButton(Qt::Key_Super_L));
    EXPECT_FALSE(RemoteScreen::KeyPressesTestButton(Qt::Key_Zenkaku_Hankaku));
    EXPECT_TRUE(RemoteScreen::KeyPressesTestButton(Qt::Key_Space));
    EXPECT_TRUE(RemoteScreen::KeyPressesTestButton(Qt::Key_A));
}

TEST_F(RemoteMachineTest, AControlSModelOffLineResetsAllSixSignals)
{
    Remote().Projector.InputSelect = {1, 1, 0, 1, 1, 1};
    remote.Load();
    Choose(ProjectorCombo, QStringLiteral("RJP-N08"));
    EXPECT_EQ(remote.View().At(Label1, 0).Caption, QStringLiteral("CONTROL S"));
    EXPECT_EQ(Remote().Projector.Interface, 1);
    for (int j = 0; j < SignalCount; ++j)
        EXPECT_TRUE(List(SignalComboBase + j).Entries.contains(QStringLiteral("LAN"))) << j;
    EXPECT_EQ(Signals(), (std::vector<Integer>{0, 0, 0, 0, 0, 0}));

    // Off line the model chosen last counts as the device's: back and forth resets both times.
    Remote().Projector.InputSelect = {1, 1, 1, 1, 1, 1};
    Choose(ProjectorCombo, QStringLiteral("RJP-M12/10"));
    EXPECT_EQ(Signals(), (std::vector<Integer>{0, 0, 0, 0, 0, 0}));
}

TEST_F(RemoteMachineTest, AControlSModelOnLineResetsOnlyTheFirstSignal)
{
    Remote().Projector.InputSelect = {1, 1, 0, 1, 1, 1};
    GoOnLine();
    Choose(ProjectorCombo, QStringLiteral("RJP-N08"));
    // The first signal's CSIO gives the device the model; the others keep
    // their entries, LINE 4D..4F then sharing LINE 4D's.
    EXPECT_EQ(Signals(), (std::vector<Integer>{0, 1, 0, 1, 1, 1}));
    ASSERT_FALSE(Sent.empty());
    EXPECT_EQ(Sent[0].at(26), '3');
    // CommitAndSend runs until no edit is pending; by then the shadow must hold the whole
    // projector set-up, the five signals that kept their entries included.
    EXPECT_EQ(session.Store.DeviceShadow.RemoteSetup.Projector, Remote().Projector);
}

TEST_F(RemoteMachineTest, ControlSModelsShareOneSignalAmongLineFourDToFExceptLan)
{
    remote.Load();
    Choose(ProjectorCombo, QStringLiteral("RJP-N08"));
    Choose(SignalComboBase + 5, QStringLiteral("LAN"));
    Choose(SignalComboBase + 4, QStringLiteral("COMPONENT"));
    EXPECT_EQ(Signals(), (std::vector<Integer>{0, 0, 0, 1, 1, 2}));
    EXPECT_EQ(Shown(SignalComboBase + 3), QStringLiteral("COMPONENT"));
    Choose(SignalComboBase + 4, QStringLiteral("LAN"));
    EXPECT_EQ(Signals(), (std::vector<Integer>{0, 0, 0, 1, 2, 2}));
}

TEST_F(RemoteMachineTest, UserDefineEnablesItsButtonCaptionedWithTheTrimmedIndex)
{
    image().defPJ_Format.Index = test::Text<8>("  PJ 7");
    remote.Load();
    EXPECT_EQ(remote.View().At(UserdefineButton, 0).Caption, QStringLiteral("PJ 7"));
    EXPECT_EQ(image().defPJ_Format.Index, test::Text<8>("PJ 7"));
    EXPECT_FALSE(remote.View().At(UserdefineButton, 0).Enabled);
    Choose(ProjectorCombo, QStringLiteral("USER DEFINE"));
    EXPECT_TRUE(remote.View().At(UserdefineButton, 0).Enabled);
    Choose(ProjectorCombo, QStringLiteral("RJP-N06"));
    EXPECT_FALSE(remote.View().At(UserdefineButton, 0).Enabled);
}

TEST_F(RemoteMachineTest, TheRefreshPausesBeforeDisablingUserDefineUnlessItIsChosen)
{
    // True means that a pause is due, to be ended by EndUserDefinePause; with USER DEFINE stored
    // the refresh answers false, as there is nothing to disable.
    EXPECT_TRUE(remote.Load());
    Remote().Projector.Code = UserDefineProtocol;
    EXPECT_FALSE(remote.RenewRemoteDisplay());
    EXPECT_TRUE(remote.View().At(UserdefineButton, 0).Enabled);
    EXPECT_EQ(Shown(ProjectorCombo), QStringLiteral("USER DEFINE"));
}

TEST_F(RemoteMachineTest, UserDefineChosenDuringThePauseKeepsItsButtonAfterIt)
{
    ASSERT_TRUE(remote.Load());
    Choose(ProjectorCombo, QStringLiteral("USER DEFINE"));
    // The test ends the pause by hand. What counts is the model chosen by then, not the one the
    // refresh started with, or a late end would disable a button in use.
    remote.EndUserDefinePause();
    EXPECT_TRUE(remote.View().At(UserdefineButton, 0).Enabled);
}

TEST_F(RemoteMachineTest, RemotePowerTogglesAndColours)
{
    remote.Load();
    remote.RemotePowerClicked();
    EXPECT_TRUE(isTrue(Remote().Projector.Option));
    EXPECT_EQ(remote.View().At(Command5, 0).Colour, OnColour);
    remote.RemotePowerClicked();
    EXPECT_EQ(remote.View().At(Command5, 0).Colour, ButtonFaceColour);
}

// The device reports machine types up to the byte 255; one of no printable
// character is shown as "Unknown" and goes back as the device reported it.
TEST_F(RemoteMachineTest, AMachineTypeBeyondThePrintableOnesShowsAsUnknownAndIsSentAsItIsHeld)
{
    Remote().Machine.Port[1].Type = FindMachineType(session.Tables.MachineTypeTable, 0, 127, QByteArray("1.30"));
    GoOnLine();
    EXPECT_EQ(Shown(MachineTypeComboBase + 1), QStringLiteral("Unknown"));
    // An edit of port 0 is enough, since the frame carries the other machines' types as well; port
    // 1's byte, at 4 + 2 * 1 = 6, must still be the 127 its type was looked up by.
    Choose(ConnectionComboBase, QStringLiteral("IR"));
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0].at(4 + 2 * 1), '\x7f');
}

TEST_F(RemoteMachineTest, OpeningAgainAfterConnectingRenewsTheModelList)
{
    Remote().Projector.Code = 8; // RJP-N24/N22, from firmware 1.2
    session.Replies.DeviceVersion = test::Text<8>("1.10");
    image().SystemStatus.OnLineFlag = True;
    remote.Load();
    EXPECT_EQ(Shown(ProjectorCombo), QString()) << "a model the firmware lacks has no entry";
    session.Replies.DeviceVersion = test::Text<8>("1.30");
    // The blank entry must not have overwritten the stored code 8: the renewed list finds the
    // model again from it, with no second Load.
    remote.RenewProjectorList();
    EXPECT_EQ(Shown(ProjectorCombo), QStringLiteral("RJP-N24/N22"));
}

} // namespace
} // namespace kdm
