/*
 * Plays a user's work on the control ports of the REMOTE screen: combos from 0 are inputs and use
 * parameter list 0, combos from 20 are outputs and use list 1. A function that takes a parameter
 * stays pending, with its list open, until ChooseParameter stores both together; one without is
 * stored at once. Leaving the port for elsewhere normally drops the pending function, so the order
 * of the focus calls matters, as does the destination given to ComboLostFocus. Stored ports are
 * shown as one compact text of function and parameter.
 */
#include "scenes/remote_fixture.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

using enum ControlArray;

class RemotePortsTest : public test::RemoteFixture {};

// CPIO: each control input's function and parameter as two digits after the code.
char CpioByte(const QByteArray& frame, int input, int which) { return frame.at(4 + 2 * input + which); }

TEST_F(RemotePortsTest, ALevelUpOnInputThreeStoresFunctionAndParameterAndSendsThem)
{
    GoOnLine();
    PickFunction(2, QStringLiteral("LVL+ "));
    EXPECT_TRUE(Parameters(0).Visible);
    EXPECT_EQ(Parameters(0).Entries.size(), 24);
    EXPECT_EQ(Parameters(0).Top, 61 + 21) << "directly under the port";
    EXPECT_EQ(Remote().InPort[2].Function, 0) << "nothing is stored before the parameter";
    EXPECT_TRUE(Sent.empty());

    // With any other destination the screen would take the pending LVL+ as abandoned and put the
    // stored entry back before the parameter is chosen.
    remote.ComboLostFocus(2, FocusGoes::ToParameterList);
    ChooseParameter(0, QStringLiteral("Mic2"));
    EXPECT_EQ(Remote().InPort[2].Function, 2);
    EXPECT_EQ(Remote().InPort[2].Sub, 1);
    EXPECT_EQ(Shown(2), QStringLiteral("LVL+ Mic2"));
    EXPECT_FALSE(Parameters(0).Visible);
    EXPECT_EQ(remote.TakeFocusRequest(), 2);
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_TRUE(Sent[0].startsWith("CPIO"));
    EXPECT_EQ(CpioByte(Sent[0], 2, 0), '2');
    EXPECT_EQ(CpioByte(Sent[0], 2, 1), '1');
}

// Function is both the stored number and, added to '0', the digit expected in the frame, so it has
// to stay within 0 to 9. Text must match a list entry exactly, as Choose looks it up.
struct PlainFunctionCase {
    const char* Name;
    const char* Text;
    Integer Function;
};

class PlainFunctionTest : public test::RemoteFixture, public ::testing::WithParamInterface<PlainFunctionCase> {};

TEST_P(PlainFunctionTest, IsStoredAtOnceWithNoParameter)
{
    // The port starts as function 2 with parameter 7, so that a parameter left behind by the new
    // function would show.
    Remote().InPort[4] = {False, False, 2, 7};
    GoOnLine();
    PickFunction(4, QString::fromLatin1(GetParam().Text));
    EXPECT_EQ(Remote().InPort[4].Function, GetParam().Function);
    EXPECT_EQ(Remote().InPort[4].Sub, 0);
    EXPECT_FALSE(Parameters(0).Visible);
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(CpioByte(Sent[0], 4, 0), '0' + GetParam().Function);
    EXPECT_EQ(CpioByte(Sent[0], 4, 1), '0');
}

INSTANTIATE_TEST_SUITE_P(Inputs, PlainFunctionTest,
                         ::testing::Values(PlainFunctionCase{"None", "NONE", 0}, PlainFunctionCase{"PjPower", "PJ Power", 9}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RemotePortsTest, AFunctionLeftWithoutItsParameterIsDroppedAndTheSwitchStillSwitches)
{
    Remote().OutPort[0] = {False, False, 2, 1}; // "-oo Mic2"
    GoOnLine();
    EXPECT_EQ(Shown(20), QStringLiteral("-oo Mic2"));
    PickFunction(20, QStringLiteral("RECALL "));
    EXPECT_TRUE(Parameters(1).Visible);
    // Qt gives the button the focus before the click reaches it.
    remote.ComboLostFocus(20, FocusGoes::Elsewhere);
    remote.ButtonGotFocus();
    // The click comes after the stored function is back, so the single frame is the switch
    // command, in which index 0 counts as output 1; RECALL is never sent.
    remote.OutputSwitchClicked(0);

    EXPECT_EQ(Remote().OutPort[0].Function, 2);
    EXPECT_EQ(Remote().OutPort[0].Sub, 1);
    EXPECT_EQ(Shown(20), QStringLiteral("-oo Mic2"));
    EXPECT_FALSE(Parameters(1).Visible);
    EXPECT_TRUE(isTrue(Remote().OutPort[0].OnOff));
    ASSERT_EQ(Sent.size(), 1u);
    EXPECT_EQ(Sent[0], QByteArray("CPON1"));
}

TEST_F(RemotePortsTest, AMachineFunctionShowsItsShortName)
{
    remote.Load();
    PickFunction(0, QStringLiteral("LINE3 Control "));
    remote.ComboLostFocus(0, FocusGoes::ToParameterList);
    ChooseParameter(0, QStringLiteral("Play"));
    EXPECT_EQ(Shown(0), QStringLiteral("LINE3 Play"));
    EXPECT_EQ(Remote().InPort[0].Function, 7);
    EXPECT_EQ(Remote().InPort[0].Sub, 0);

    // Left while the long name is still chosen: the entry is shortened, and
    // the stored function comes back.
    PickFunction(1, QStringLiteral("LINE4 Control "));
    remote.ComboLostFocus(1, FocusGoes::Elsewhere);
    EXPECT_EQ(List(1).Entries[8], QStringLiteral("LINE4 "));
    EXPECT_EQ(Shown(1), QStringLiteral("NONE"));
    EXPECT_EQ(Remote().InPort[1].Function, 0);
}

TEST_F(RemotePortsTest, LeavingTowardsTheParameterListKeepsTheChoice)
{
    remote.Load();
    PickFunction(3, QStringLiteral("Muting "));
    remote.ComboLostFocus(3, FocusGoes::ToParameterList);
    EXPECT_EQ(Shown(3), QStringLiteral("Muting "));
    EXPECT_TRUE(Parameters(0).Visible);
}

TEST_F(RemotePortsTest, WhileAFactoryPresetLoadsLeavingKeepsTheChoice)
{
    remote.Load();
    PickFunction(3, QStringLiteral("Muting "));
    session.Replies.PresetBusy = True;
    // Leaving this way would otherwise put the stored entry back; while PresetBusy is set the port
    // is left alone.
    remote.ComboLostFocus(3, FocusGoes::Elsewhere);
    EXPECT_EQ(Shown(3), QStringLiteral("Muting "));
}

TEST_F(RemotePortsTest, AnOutputsPowerFunctionJoinsItsParameterWithoutABlank)
{
    remote.Load();
    PickFunction(25, QStringLiteral("PJ Power"));
    remote.ComboLostFocus(25, FocusGoes::ToParameterList);
    // The text is function and parameter simply joined: entries such as "LVL+ " bring their own
    // blank, this one has none. Unlike the input function of the same name, number 9, the output's
    // PJ Power takes a parameter.
    ChooseParameter(1, QStringLiteral("On"));
    EXPECT_EQ(Shown(25), QStringLiteral("PJ PowerOn"));
    EXPECT_EQ(Remote().OutPort[5].Function, 5);
    EXPECT_EQ(Remote().OutPort[5].Sub, 0);
}

TEST_F(RemotePortsTest, OutputTenSwitchesWithTheColonDigit)
{
    GoOnLine();
    remote.OutputSwitchClicked(9);
    EXPECT_EQ(remote.View().At(Command4, 9).Colour, OnColour);
    remote.OutputSwitchClicked(9);
    EXPECT_EQ(remote.View().At(Command4, 9).Colour, ButtonFaceColour);
    // The digit is '0' plus the output's number: index 9 is output 10, and the character ten
    // places after '0' is ':'.
    EXPECT_EQ(Sent, (std::vector<QByteArray>{"CPON:", "CPOF:"}));
}

TEST_F(RemotePortsTest, TheRefreshShowsEveryPortCompactAndDropsAStrayParameter)
{
    Remote().InPort[0] = {False, False, 1, 6};  // AV SEL OFF
    Remote().InPort[5] = {False, False, 6, 11}; // RECALL 12
    Remote().InPort[7] = {False, False, 9, 5};  // PJ Power keeps no parameter
    Remote().OutPort[2] = {False, False, 3, 17};
    remote.Load();
    EXPECT_EQ(Shown(0), QStringLiteral("AV SEL OFF"));
    EXPECT_EQ(Shown(5), QStringLiteral("RECALL 12"));
    EXPECT_EQ(Shown(7), QStringLiteral("PJ Power"));
    // Load corrects the image itself here, yet the correction must not count as an edit, as the
    // last check shows.
    EXPECT_EQ(Remote().InPort[7].Sub, 0);
    EXPECT_EQ(Shown(22), QStringLiteral("Over MasterB"));
    EXPECT_FALSE(Parameters(0).Visible);
    EXPECT_FALSE(Parameters(1).Visible);
    EXPECT_TRUE(NothingMarked()) << "the first fill marks nothing";
}

TEST_F(RemotePortsTest, AStoredFunctionNoListOffersFailsTheRefreshLoudly)
{
    Remote().InPort[3].Function = 12;
    EXPECT_THROW(remote.Load(), std::out_of_range);
    // WriteHold must not be left set when Load ends by an exception.
    EXPECT_FALSE(isTrue(session.Link.State().WriteHold));
}

TEST_F(RemotePortsTest, TheDeviceLightsInputLampsAndSwitchesOutputs)
{
    remote.Load();
    // Takes away the changes Load has reported, so that the last check sees just the two controls
    // the status touched.
    remote.View().TakeChanged();
    Remote().InPort[4].State = True;
    Remote().OutPort[7].OnOff = True;
    remote.RefreshFromStatus();
    EXPECT_EQ(remote.View().At(Shape1, 4).Colour, OnColour);
    EXPECT_EQ(remote.View().At(Command4, 7).Colour, OnColour);
    EXPECT_EQ(remote.View().TakeChanged(), (std::vector<ControlRef>{{Shape1, 4}, {Command4, 7}}));
}

TEST_F(RemotePortsTest, OpeningTheListAgainAfterAnotherPortRestoresTheFirstOnesCompactEntry)
{
    Remote().InPort[0] = {False, False, 2, 3}; // LVL+ Mic4
    remote.Load();
    PickFunction(0, QStringLiteral("LVL- "));
    // No parameter was chosen for LVL-, so function 2 with parameter 3 is still stored, and entry
    // 2 must read "LVL+ Mic4" again once another port has the focus.
    remote.ComboLostFocus(0, FocusGoes::Elsewhere);
    remote.ComboGotFocus(1);
    EXPECT_EQ(List(0).Entries[2], QStringLiteral("LVL+ Mic4"));
    EXPECT_EQ(Shown(0), QStringLiteral("LVL+ Mic4"));
    EXPECT_EQ(Remote().InPort[0].Function, 2);
}

} // namespace
} // namespace kdm
