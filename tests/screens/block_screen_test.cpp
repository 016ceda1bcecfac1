/*
 * Tests BlockScreen without widgets: a test fills the image, lets the screen draw, and reads the
 * captions, colours and enabled states from its view. The picture can be renewed in four ways, by
 * Load, RenewBlockDisplay, RedrawAfterConnect and RefreshFromStatus, and the tests fix how far
 * each one reaches. Drawing and status refreshes must not mark anything for sending, while
 * entering a name must. The launch tests cover the way out of the screen, from a clicked control
 * to the target screen and the focus code left for it.
 */
#include "screens/block_screen.h"

#include "screens/screen_fixture.h"
#include "support/sample_image.h"

#include <QString>

namespace kdm {
namespace {

using enum ControlArray;
using test::Text;

class BlockScreenTest : public test::ScreenFixture {
protected:
    // Load draws from the image as it stands, so fields are set before this call. It may be called
    // again after further changes, as the attenuation test does.
    BlockScreen& Loaded()
    {
        screen.Load();
        return screen;
    }
    // Returns a reference into the view, so a later refresh changes what it refers to. A test that
    // needs the old state has to copy it first.
    const ControlState& At(ControlArray array, int index = 0) { return screen.View().At(array, index); }
    void SetDeviceVersion(const char* version)
    {
        // The version is a field of eight characters, which is why the tests pass it padded with
        // spaces.
        session.Replies.DeviceVersion = Text<8>(version);
    }

    BlockScreen screen{session, beeper};
};

// Stored is the sensitivity before the load. Shown is the value expected afterwards, both in the
// caption and in the image.
struct SensitivityCase {
    const char* Name;
    int Channel;
    bool LineMode;
    Integer Stored;
    Integer Shown;
};

class BlockSensitivityTest : public BlockScreenTest, public ::testing::WithParamInterface<SensitivityCase> {};

// Loading may correct a sensitivity that does not fit the channel's use. The correction is written
// back to the image but is no edit by the user: nothing may be marked, and the write hold must be
// released at the end.
TEST_P(BlockSensitivityTest, MicFiveAndSixFollowTheirModeWithoutSendingAnything)
{
    const SensitivityCase& c = GetParam();
    InputChannel& input = image().InputBlock.Channel[static_cast<std::size_t>(c.Channel)];
    input.State[LineMode] = c.LineMode ? True : False;
    input.Sensitivity = c.Stored;
    Loaded();
    EXPECT_EQ(At(Command8, c.Channel).Caption, QString::number(c.Shown) + QStringLiteral("dBu"));
    EXPECT_EQ(input.Sensitivity, c.Shown);
    EXPECT_TRUE(NothingMarked());
    EXPECT_FALSE(isTrue(session.Link.State().WriteHold));
}

INSTANTIATE_TEST_SUITE_P(
    Block, BlockSensitivityTest,
    ::testing::Values(SensitivityCase{"Mic5LineModeRaised", MIC5, true, -55, -5},
                      SensitivityCase{"Mic6MicModeLowered", MIC6, false, 5, -45},
                      SensitivityCase{"Mic5LineModeAlreadyInRange", MIC5, true, 0, 0},
                      SensitivityCase{"Mic6OutsideBothRanges", MIC6, false, -30, -30},
                      SensitivityCase{"Mic3NeverCorrected", MIC3, true, -55, -55},
                      SensitivityCase{"Line3NeverCorrected", LINE3, false, 5, 5}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BlockScreenTest, LineFourShowsRecordSevenAndLightsOnlyTheChosenLamp)
{
    image().InputBlock.Line4Select = 2;
    image().InputBlock.Channel[LINE4A].Switch[SwMuting] = True;
    Loaded();
    for (int lamp = 0; lamp < 6; ++lamp)
        EXPECT_EQ(At(Shape4, lamp).Colour, lamp == 2 ? OnColour : InactiveColour) << lamp;
    EXPECT_EQ(At(Command12, 7).Colour, LockOnColour);

    // There are six lamps, 0 to 5. A selection outside them must put out the lamp lit before and
    // light no other one.
    for (Integer select : {Integer{-1}, Integer{7}}) { // none, and a value from a damaged file
        image().InputBlock.Line4Select = select;
        screen.RenewBlockDisplay();
        for (int lamp = 0; lamp < 6; ++lamp)
            EXPECT_EQ(At(Shape4, lamp).Colour, InactiveColour) << select << " lamp " << lamp;
    }
}

TEST_F(BlockScreenTest, SpeakerAttenuationCaptions)
{
    // 99 is the value for no output at all and is shown as "oo". Other values show a decimal only
    // when they have one, so 98.5 keeps it and 12 does not become 12.0.
    const std::pair<Single, const char*> cases[] = {{99.0F, "oodB"}, {98.5F, "98.5dB"}, {12.0F, "12dB"}, {0.0F, "0dB"}};
    for (const auto& [att, caption] : cases) {
        image().OutputBlock.Speaker[1].Att = att;
        Loaded();
        EXPECT_EQ(At(Command8, 24).Caption, QString::fromLatin1(caption));
    }
}

TEST_F(BlockScreenTest, SeventyVoltLineDisablesSpeakerTwoAndBackRestoresIt)
{
    Loaded();
    // Copied while the field is still enabled, so the end of the test can compare the restored
    // colour with the real one instead of a fixed constant.
    const RgbColour window = At(Text1, 24).Colour;
    image().OutputBlock.SpeakerMode = 1;
    screen.RenewBlockDisplay();
    EXPECT_FALSE(At(Command8, 24).Enabled);
    EXPECT_FALSE(At(Text1, 24).Enabled);
    EXPECT_EQ(At(Text1, 24).Colour, InactiveColour);
    EXPECT_FALSE(At(Image2, 1).Visible);
    EXPECT_TRUE(At(Image3, 0).Visible);
    EXPECT_TRUE(At(Image3, 1).Visible);

    image().OutputBlock.SpeakerMode = 0;
    screen.RenewBlockDisplay();
    EXPECT_TRUE(At(Command8, 24).Enabled);
    EXPECT_TRUE(At(Text1, 24).Enabled);
    EXPECT_EQ(At(Text1, 24).Colour, window);
    // Guards the comparison above: if the colour had been the inactive one from the start, getting
    // it back would prove nothing.
    EXPECT_NE(window, InactiveColour);
    EXPECT_TRUE(At(Image2, 1).Visible);
    EXPECT_FALSE(At(Image3, 0).Visible);
}

TEST_F(BlockScreenTest, JunctionMarkersStandOnTheSelectedOutputRow)
{
    image().OutputBlock.Speaker[0].Selector = 9; // RECOUT 2
    image().OutputBlock.Speaker[1].Selector = 42; // from a damaged file
    Loaded();
    // Rows are 34 apart and the first lies at 53, so row 9 is at 359. A selector with no row, such
    // as 42, puts the marker on the first row and not somewhere off the drawing.
    EXPECT_EQ(At(Image2, 0).Top, 53 + 9 * 34);
    EXPECT_EQ(At(Image2, 1).Top, 53);
}

// The conditions that decide whether a compressor block can be used: the automatic mixer, its edit
// bit, the microphone's own bit, the connection and the firmware. Enabled is the expected result.
struct CompCase {
    const char* Name;
    bool AutoMix;
    bool EditBit;
    bool MicBit;
    bool OnLine;
    const char* Firmware;
    bool Enabled;
};

class BlockCompTest : public BlockScreenTest, public ::testing::WithParamInterface<CompCase> {};

TEST_P(BlockCompTest, CompBlockOfMicThree)
{
    const CompCase& c = GetParam();
    image().AmxRecord.AutoMixOn = c.AutoMix ? True : False;
    // Word 10 holds the edit bit, 0x08. Word 11 holds one bit for each microphone, and 0x04 is the
    // one of MIC 3.
    image().AutoMixData[10] = static_cast<Integer>(0x40 | (c.EditBit ? 0x08 : 0));
    image().AutoMixData[11] = static_cast<Integer>(0x40 | (c.MicBit ? 0x04 : 0));
    image().SystemStatus.OnLineFlag = c.OnLine ? True : False;
    SetDeviceVersion(c.Firmware);
    // The compressor itself is switched on in every case. A disabled block must still lose its lit
    // colour, so the colour check would be empty without this.
    image().InputBlock.Channel[MIC3].Comp = 1;
    Loaded();
    EXPECT_EQ(At(Command4, MIC3).Enabled, c.Enabled);
    EXPECT_EQ(At(Command4, MIC3).Colour, c.Enabled ? OnColour : ButtonFaceColour);
}

// With the automatic mixer off the block is free. With it on, the edit bit must be set and the
// microphone's bit clear. Firmware counts only on line, where 1.20 is enough and 1.15 is not; off
// line even 1.00 passes.
INSTANTIATE_TEST_SUITE_P(
    Block, BlockCompTest,
    ::testing::Values(CompCase{"AutomixOff", false, false, false, true, "1.30    ", true},
                      CompCase{"EditBitClear", true, false, false, false, "1.30    ", false},
                      CompCase{"EditOffLine", true, true, false, false, "1.00    ", true},
                      CompCase{"EditOnLineNewFirmware", true, true, false, true, "1.20    ", true},
                      CompCase{"EditOnLineOldFirmware", true, true, false, true, "1.15    ", false},
                      CompCase{"MicTakenByAutomix", true, true, true, false, "1.30    ", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BlockScreenTest, CompBlocksWithTheEditBitClearAreAllDisabled)
{
    // The edit bit is left clear, so switching the mixer on is enough to disable the blocks of all
    // six microphones, not only the one tested above.
    image().AmxRecord.AutoMixOn = True;
    Loaded();
    for (int mic = 0; mic < 6; ++mic)
        EXPECT_FALSE(At(Command4, mic).Enabled) << mic;
}

TEST_F(BlockScreenTest, AfterAFailedConnectOldFirmwareCompBlocksFollowTheAutomixSwitchOnly)
{
    image().InputBlock.Channel[MIC1].Comp = 1;
    image().AutoMixData[10] = 0x48; // EDIT: the whole refresh would enable the blocks
    Loaded();
    // Connection and version are set after the load, so the first picture is drawn off line and
    // only the redraws below see the old firmware.
    image().SystemStatus.OnLineFlag = True;
    SetDeviceVersion("1.10    ");
    // For firmware before 1.2 this redraw looks at the automix switch alone: off enables the block
    // and on disables it, although the edit bit is set the whole time.
    screen.RedrawAfterConnect(UploadButton);
    EXPECT_TRUE(At(Command4, MIC1).Enabled);
    EXPECT_EQ(At(Command4, MIC1).Colour, OnColour);
    image().AmxRecord.AutoMixOn = True;
    screen.RedrawAfterConnect(UploadButton);
    EXPECT_FALSE(At(Command4, MIC1).Enabled);
    EXPECT_EQ(At(Command4, MIC1).Colour, ButtonFaceColour);
    SetDeviceVersion("1.20    ");
    // The mixer is off again, so a redraw that took part would enable the block. That it stays
    // disabled shows that the upload button leaves it alone from 1.2 on.
    image().AmxRecord.AutoMixOn = False;
    screen.RedrawAfterConnect(UploadButton);
    EXPECT_FALSE(At(Command4, MIC1).Enabled); // 1.2 and later: untouched
    // The download button renews the block at this version too, so the state left over from the
    // earlier redraw is put right here.
    screen.RedrawAfterConnect(DownloadButton);
    EXPECT_TRUE(At(Command4, MIC1).Enabled);
}

TEST_F(BlockScreenTest, ConnectionLampAndMenuChecks)
{
    Loaded();
    EXPECT_EQ(At(Shape10).Colour, InactiveColour);
    EXPECT_FALSE(At(MenuOnLine).Checked);
    EXPECT_TRUE(At(MenuOffLine).Checked);

    image().SystemStatus.OnLineFlag = True;
    screen.RenewBlockDisplay();
    EXPECT_EQ(At(Shape10).Colour, OnColour);
    EXPECT_TRUE(At(MenuOnLine).Checked);
    EXPECT_FALSE(At(MenuOffLine).Checked);
}

TEST_F(BlockScreenTest, TheWholeImageReachesItsBlocks)
{
    image() = test::SampleImage();
    // The same number can mean different inputs, because the name list depends on the position: 1
    // is COMPONENT at place 4, but S VIDEO at place 1.
    image().RemoteSetup.Projector.InputSelect = {0, 1, 2, 0, 1, 2};
    image().OutputBlock.Channel[0].RefLevel = 4;
    image().OutputBlock.Channel[2].RefLevel = -10;
    image().SystemStatus.PanelLockFlag = True;
    image().InputBlock.Channel[MIC2].Switch[SwLCF] = True;
    image().InputBlock.Channel[MIC2].Switch[SwFR] = False;
    image().OutputBlock.Channel[3].Switch[SwDelay] = True;
    Loaded();
    EXPECT_EQ(At(Command9, 0).Caption, QStringLiteral("VIDEO"));
    EXPECT_EQ(At(Command9, 2).Caption, QStringLiteral("LAN"));
    EXPECT_EQ(At(Command9, 4).Caption, QStringLiteral("COMPONENT"));
    // Reference levels carry a plus sign, unlike the sensitivities, where 5 is shown as 5dBu.
    // Output blocks start at index 13, so 15 is the third output.
    EXPECT_EQ(At(Command8, 13).Caption, QStringLiteral("+4dBu"));
    EXPECT_EQ(At(Command8, 15).Caption, QStringLiteral("-10dBu"));
    EXPECT_EQ(At(Command2).Colour, LockOnColour);
    EXPECT_EQ(At(Command3, MIC2).Colour, OnColour);
    // The FR blocks start at 14 in the same control array as the LCF blocks, so one microphone has
    // a block at its own index and another 14 further on.
    EXPECT_EQ(At(Command3, 14 + MIC2).Colour, ButtonFaceColour);
    EXPECT_EQ(At(Command6, 3).Colour, OnColour);
    EXPECT_EQ(At(Text1, 0).Caption.size(), 8);
}

TEST_F(BlockScreenTest, AProjectorInputNoListHoldsStopsTheRefreshButClearsTheHold)
{
    // The 7 at place 2 has no name in its list. The two places before it are valid, which lets the
    // test see how far the drawing came.
    image().RemoteSetup.Projector.InputSelect = {0, 1, 7, 0, 0, 0};
    EXPECT_THROW(screen.Load(), std::out_of_range);
    // The hold must be released even when the load ends in an exception; if it stayed set, it
    // would outlast the failed refresh.
    EXPECT_FALSE(isTrue(session.Link.State().WriteHold));
    EXPECT_EQ(At(Command9, 1).Caption, QStringLiteral("S VIDEO")); // drawn before the failure
    EXPECT_TRUE(At(Command9, 2).Caption.isEmpty());
    EXPECT_FALSE(isTrue(session.Replies.StartupPending));
}

TEST_F(BlockScreenTest, OnlyTheFirstLoadOfTheRunIsCentred)
{
    EXPECT_TRUE(screen.Load());
    // A new screen object on the same session. It is told that it is not the first, so the answer
    // does not hang on the screen object itself.
    BlockScreen second{session, beeper};
    EXPECT_FALSE(second.Load());
}

TEST_F(BlockScreenTest, StatusTakesOverDeviceSideMutesOnBlock)
{
    Loaded();
    // Empties the list of changed controls left by the load, so only later changes count.
    screen.View().TakeChanged();
    // Input 3 muted on the device, as the status reply reports it.
    session.Store.DeviceShadow.InputBlock.Channel[MIC3].Switch[SwMuting] = True;
    // The device shadow holds what the unit last reported. The refresh has to carry a difference
    // over into the image and the drawing, but must not mark it, or the editor would send the
    // unit's own change back.
    session.Store.DeviceShadow.OutputBlock.Channel[9].Switch[SwOutMuting] = True;
    screen.RefreshFromStatus();
    EXPECT_TRUE(isTrue(image().InputBlock.Channel[MIC3].Switch[SwMuting]));
    EXPECT_EQ(At(Command12, MIC3).Colour, LockOnColour);
    EXPECT_TRUE(isTrue(image().OutputBlock.Channel[9].Switch[SwOutMuting]));
    EXPECT_EQ(At(Command10, 9).Colour, LockOnColour);
    EXPECT_TRUE(NothingMarked());
}

TEST_F(BlockScreenTest, StatusRenewsOnlyWhatChanged)
{
    Loaded();
    screen.View().TakeChanged();
    screen.RefreshFromStatus();
    // Nothing differs from the last picture, so a refresh must leave no control changed. Status
    // replies that bring nothing new then cost no redrawing.
    EXPECT_TRUE(screen.View().TakeChanged().empty());

    image().InputBlock.Channel[MIC1].Meter[0] = 0;
    // Output faders start at index 13, so level 4 belongs to fader 17.
    session.Replies.PresentLevelOut[4] = -10;
    image().InputBlock.Line4Select = 3;
    image().OutputBlock.State = True;
    image().InputBlock.Channel[MIC2].State[InStateLampGreen] = True;
    screen.RefreshFromStatus();
    EXPECT_EQ(At(ctl_meter11, 0).Values[0], 6);
    EXPECT_EQ(At(ctl_fader1, 17).Values[0], 18);
    EXPECT_EQ(At(Shape4, 3).Colour, OnColour);
    EXPECT_EQ(At(Shape2, 0).Colour, LockOnColour);
    // The lamp state of MIC 2 locks only its own level block; MIC 1 is checked to show that its
    // neighbour stays usable.
    EXPECT_FALSE(At(Command8, MIC2).Enabled);
    EXPECT_TRUE(At(Command8, MIC1).Enabled);
}

// A control on the diagram, the screen it opens and the codes it leaves behind. A code of -5 means
// that the control must not touch that field.
struct LaunchCase {
    const char* Name;
    ControlRef Control;
    ScreenId Target;
    Integer InputFocus;
    Integer OutputFocus;
    Integer EqChannel; // InputEqChannel or OutputEqChannel
};

class BlockLaunchTest : public BlockScreenTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(BlockLaunchTest, OpensItsScreenWithTheFocusCode)
{
    const LaunchCase& c = GetParam();
    SystemStatus& status = image().SystemStatus;
    // The fields start at -5, which none of the controls stores, so a field written by mistake is
    // noticed as surely as one that was left out.
    status.InputEditorFocus = status.OutputEditorFocus = status.InputEqChannel = status.OutputEqChannel = -5;
    // Finding the target changes nothing and needs no screen object; the codes are written by the
    // separate call below.
    const auto launch = BlockScreen::LaunchTarget(c.Control);
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->Target, c.Target);
    screen.StoreLaunchCodes(c.Control);
    EXPECT_EQ(status.InputEditorFocus, c.InputFocus);
    EXPECT_EQ(status.OutputEditorFocus, c.OutputFocus);
    // For targets other than the output equalizer this reads the input field, so with screens that
    // are no equalizer it checks that the field was left alone.
    const Integer eq = c.Target == ScreenOutputEq ? status.OutputEqChannel : status.InputEqChannel;
    EXPECT_EQ(eq, c.EqChannel);
    if (c.Target == ScreenInputEq)
        EXPECT_EQ(session.Flags.EqScreenInput, c.EqChannel);
}

INSTANTIATE_TEST_SUITE_P(
    Block, BlockLaunchTest,
    ::testing::Values(LaunchCase{"Mic4Level", {Command8, 3}, ScreenInput, 3, -5, -5},
                      LaunchCase{"Line4ELevelIsStripSeven", {Command8, 11}, ScreenInput, 7, -5, -5},
                      LaunchCase{"SpeakerTwoAtt", {Command8, 24}, ScreenOutput, -5, 11, -5},
                      LaunchCase{"Output3RefLevel", {Command8, 15}, ScreenOutput, -5, 2, -5},
                      LaunchCase{"Mic2Meter", {ctl_meter11, 1}, ScreenInput, 1, -5, -5},
                      LaunchCase{"Line3Meter", {ctl_meter21, 0}, ScreenInput, 6, -5, -5},
                      LaunchCase{"Line4Meter", {ctl_meter31, 0}, ScreenInput, 7, -5, -5},
                      LaunchCase{"Recout2Meter", {ctl_meter11, 22}, ScreenOutput, -5, 9, -5},
                      LaunchCase{"Mic6Comp", {Command4, 5}, ScreenInput, 15, -5, -5},
                      LaunchCase{"Line4Fader", {ctl_fader1, 7}, ScreenInput, 27, -5, -5},
                      LaunchCase{"Output1Fader", {ctl_fader1, 13}, ScreenOutput, -5, 20, -5},
                      LaunchCase{"Mic3Muting", {Command12, 2}, ScreenInput, 32, -5, -5},
                      LaunchCase{"Recout1Muting", {Command10, 8}, ScreenOutput, -5, 38, -5},
                      LaunchCase{"Output8Delay", {Command6, 7}, ScreenOutput, -5, 19, -5},
                      LaunchCase{"Mic2Lcf", {Command3, 1}, ScreenInputEq, -5, -5, 1},
                      LaunchCase{"Line3Peq", {Command3, 12}, ScreenInputEq, -5, -5, 6},
                      LaunchCase{"Mic5Fr", {Command3, 18}, ScreenInputEq, -5, -5, 4},
                      LaunchCase{"Output4Eq", {Command5, 3}, ScreenOutputEq, -5, -5, 3},
                      LaunchCase{"RoutingColumn", {Command11, 0}, ScreenRouting, -5, -5, -5},
                      LaunchCase{"Line4cProjectorInput", {Command9, 2}, ScreenRemote, -5, -5, -5}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BlockScreenTest, AutomaticMixerOpensRoutingOnItsAutomixButton)
{
    const auto launch = BlockScreen::LaunchTarget({Command13, 0});
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->Target, ScreenRouting);
    EXPECT_TRUE(launch->FocusAutoMixOn);
    // Lamps open nothing, and neither does an index just past speaker two, the last level block.
    // Both give an empty result, so a caller has to test it before use.
    EXPECT_FALSE(BlockScreen::LaunchTarget({Shape4, 0}));
    EXPECT_FALSE(BlockScreen::LaunchTarget({Command8, 25}));
}

TEST_F(BlockScreenTest, ANameIsStoredTrimmedInTheRecordAndEveryScene)
{
    Loaded();
    // Name fields run through inputs, outputs and speakers in one index: 15 is output 15 - 13 = 2,
    // and 24 further down is the second speaker.
    screen.NameEnter(15, QStringLiteral("  Hall  "));
    const NameText expected = Text<8>("Hall");
    EXPECT_EQ(image().OutputBlock.Channel[2].Name, expected);
    // Each scene keeps its own copy of the names. All of them are changed, so recalling a scene
    // cannot bring the old name back.
    for (const SceneBlock& block : image().SceneMemory)
        EXPECT_EQ(block.OutputBlock.Channel[2].Name, expected);
    EXPECT_TRUE(Marked(DirtyNames));
    EXPECT_TRUE(session.Match.Changed());

    screen.NameEnter(0, QString());
    EXPECT_EQ(image().InputBlock.Channel[0].Name, Text<8>(""));
    screen.NameEnter(24, QStringLiteral("Foyer"));
    EXPECT_EQ(image().SceneMemory[20].OutputBlock.Speaker[1].Name, Text<8>("Foyer"));
}

TEST_F(BlockScreenTest, EnterOnAnUnchangedNameMarksButLeavingItDoesNothing)
{
    image().InputBlock.Channel[MIC1].Name = Text<8>("Lectern");
    Loaded();
    // Leaving the field compares first, so merely passing through the names sends nothing. Enter
    // commits in any case, even when the text is the same once trimmed.
    screen.NameLostFocus(0, QStringLiteral("Lectern"));
    EXPECT_TRUE(NothingMarked());
    EXPECT_FALSE(session.Match.Changed());
    screen.NameEnter(0, QStringLiteral("Lectern "));
    EXPECT_TRUE(Marked(DirtyNames));
}

TEST_F(BlockScreenTest, LeavingAChangedNameCommitsIt)
{
    Loaded();
    screen.NameLostFocus(7, QStringLiteral("Beamer"));
    EXPECT_EQ(image().InputBlock.Channel[LINE4A].Name, Text<8>("Beamer"));
    EXPECT_EQ(image().SceneMemory[5].InputBlock.Channel[LINE4A].Name, Text<8>("Beamer"));
    EXPECT_TRUE(Marked(DirtyNames));
}

} // namespace
} // namespace kdm
