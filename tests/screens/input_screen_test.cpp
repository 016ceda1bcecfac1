#include "screens/input_screen.h"

#include "eq/string_box.h"
#include "link/bulk_transfers.h"
#include "link/sync_ops.h"
#include "screens/screen_fixture.h"
#include "support/sample_image.h"

#include <QString>

#include <string>
#include <vector>

namespace kdm {
namespace {

using enum ControlArray;
using test::Text;

// Takes the place of the real bulk transfers. SyncDevice10 is recorded with its arguments in call
// order; the other transfers do nothing, so a test cannot notice them here.
struct RecordingTransfers : BulkTransfers {
    std::vector<std::pair<Integer, Integer>> Sync10;
    void SyncDevice10(Integer op, Integer arg) override { Sync10.emplace_back(op, arg); }
    void SyncDevice11(Integer, Integer) override {}
    void SyncDevice12(Integer, Integer) override {}
    void TransmitAll(Integer) override {}
};

class InputScreenTest : public test::ScreenFixture {
protected:
    InputChannel& Channel(int ch) { return image().InputBlock.Channel[static_cast<std::size_t>(ch)]; }
    const ControlState& At(ControlArray array, int index = 0) { return screen.View().At(array, index); }
    void GoOnLine(const char* firmware)
    {
        // Being on line takes both an open port and the flag in the image. The version text is
        // compared later, so it must be set before the action under test.
        port.Open(QStringLiteral("fake"));
        image().SystemStatus.OnLineFlag = True;
        session.Replies.DeviceVersion = Text<8>(firmware);
    }

    InputScreen screen{session};
};

// ---- Opening: the focus code names the control ---------------------------------

struct FocusCase {
    const char* Name;
    // The tens pick the kind of control and the units the strip: 12 is the compressor list of
    // strip 2, 23 the fader or trim of strip 3, 37 the muting button of strip 7. Codes outside
    // these ranges, such as 16 or 38, name nothing.
    Integer Code;
    Integer FaderMode;
    Integer Line4Select;
    bool Wireless; // MIC 1 and MIC 2 are wireless
    bool AutoMix;
    // Empty means that Load names no control to focus.
    std::optional<ControlRef> Focus;
};

class InputFocusTest : public InputScreenTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(InputFocusTest, FocusesTheControlTheCodeNames)
{
    const FocusCase& c = GetParam();
    image().SystemStatus.InputEditorFocus = c.Code;
    image().SystemStatus.FaderMode = c.FaderMode;
    image().InputBlock.Line4Select = c.Line4Select;
    // For MIC 1 and MIC 2 this state is what the screen takes as wireless.
    Channel(MIC1).State[InStateLampGreen] = c.Wireless ? True : False;
    Channel(MIC2).State[InStateLampGreen] = c.Wireless ? True : False;
    image().AmxRecord.AutoMixOn = c.AutoMix ? True : False;
    // Load does not set the focus itself but returns the control, so the expectation is on its
    // result.
    EXPECT_EQ(screen.Load(), c.Focus);
    EXPECT_FALSE(isTrue(session.Link.State().WriteHold));
    EXPECT_EQ(image().SystemStatus.CurrentScreen, ScreenInput);
    EXPECT_TRUE(NothingMarked());
}

// The pairs differ in one condition each. Code 27 without a sub-source is skipped in INACTIVE,
// where it would mean the disabled trim, but still reaches the fader in ACTIVE. Code 5 without a
// sub-source is diverted to button A, while codes 0 and 1 keep to their own strip.
INSTANTIATE_TEST_SUITE_P(
    Input, InputFocusTest,
    ::testing::Values(
        FocusCase{"FaderCodeActiveFocusesTheFader", 23, 1, 0, false, false, ControlRef{ctl_slider1, 3}},
        FocusCase{"FaderCodeInactiveFocusesTheTrim", 23, 0, 0, false, false, ControlRef{Text2, 3}},
        FocusCase{"StripCodeWithoutSubSourceFocusesButtonA", 5, 0, -1, false, false, ControlRef{Command13, 0}},
        FocusCase{"StripCodeWithSubSource", 5, 0, 2, false, false, ControlRef{Text2, 5}},
        FocusCase{"WirelessMicOneFocusesSetup", 0, 0, 0, true, false, ControlRef{Command12, 0}},
        FocusCase{"WirelessMicTwoFocusesSetup", 1, 0, -1, true, false, ControlRef{Command12, 1}},
        FocusCase{"WiredMicOneFocusesTheTrim", 0, 0, -1, false, false, ControlRef{Text2, 0}},
        FocusCase{"CompCodeWithAutomixOffFocusesTheList", 12, 0, 0, false, false, ControlRef{Combo1, 2}},
        FocusCase{"CompCodeWithAutomixOnFocusesNothing", 10, 0, 0, false, true, std::nullopt},
        FocusCase{"LastCompCodeWithAutomixOn", 15, 0, 0, false, true, std::nullopt},
        FocusCase{"MutingCode", 37, 0, 0, false, false, ControlRef{Command8, 7}},
        FocusCase{"WirelessTrimInInactiveIsSkipped", 20, 0, 0, true, false, std::nullopt},
        FocusCase{"LineFourTrimWithoutSubSourceIsSkipped", 27, 0, -1, false, false, std::nullopt},
        FocusCase{"LineFourFaderWithoutSubSourceInActive", 27, 1, -1, false, false, ControlRef{ctl_slider1, 7}},
        FocusCase{"NoCodeFocusesNothing", -1, 0, 0, false, false, std::nullopt},
        FocusCase{"CodeBetweenRangesFocusesNothing", 16, 0, 0, false, false, std::nullopt},
        FocusCase{"CodeAboveRangesFocusesNothing", 38, 0, 0, false, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- The whole refresh --------------------------------------------------------------

TEST_F(InputScreenTest, LineFourShowsTheSubSourcesNameAndTrimAndChannelSevensRest)
{
    // Selection 2 means channel 7 + 2 = 9, which is why the name and trim are set there.
    image().InputBlock.Line4Select = 2; // LINE 4C
    Channel(9).Name = Text<8>(" Podium ");
    Channel(9).Sensitivity = 0;
    // Channel 7 gets a different sensitivity on purpose: reading the wrong record would show
    // -10dBu instead of 0dBu.
    Channel(LINE4A).Sensitivity = -10;
    Channel(LINE4A).Trim = 4;
    Channel(LINE4A).Switch[SwPEQ] = True;
    Channel(LINE4A).Switch[SwMuting] = True;
    Channel(LINE4A).Fader = -12;
    screen.Load();
    // The stored name has a blank on either side; the caption is expected without them.
    EXPECT_EQ(At(Label1, 7).Caption, QStringLiteral("Podium"));
    EXPECT_EQ(At(Text2, 7).Caption, QStringLiteral("0dBu"));
    EXPECT_TRUE(At(Text2, 7).Enabled);
    EXPECT_EQ(At(Text3, 7).Caption, QStringLiteral("4dB"));
    EXPECT_EQ(At(Command7, 7).Colour, OnColour);
    EXPECT_EQ(At(Command8, 7).Colour, LockOnColour);
    EXPECT_EQ(At(ctl_slider1, 7).Level, -12.0F);
    for (int button = 0; button < 6; ++button)
        EXPECT_EQ(At(Command13, button).Colour, button == 2 ? OnColour : ButtonFaceColour) << button;
}

TEST_F(InputScreenTest, LineFourWithoutSubSourceIsBlankAndItsTrimDisabled)
{
    for (Integer select : {Integer{-1}, Integer{6}}) { // none, and one a damaged file names
        image().InputBlock.Line4Select = select;
        screen.Load();
        // The caption is eight blanks, not an empty string.
        EXPECT_EQ(At(Label1, 7).Caption, QString(8, QChar(u' '))) << select;
        EXPECT_FALSE(At(Text2, 7).Enabled) << select;
        EXPECT_EQ(At(Text2, 7).Colour, InactiveColour) << select;
        EXPECT_FALSE(At(Command3, 7).Enabled) << select;
        EXPECT_FALSE(At(Command4, 7).Enabled) << select;
        for (int button = 0; button < 6; ++button)
            EXPECT_EQ(At(Command13, button).Colour, ButtonFaceColour) << select << " button " << button;
        // Nothing indexes a record past LINE 4F.
        screen.TrimStep(7, 1);
        // The step was called directly, past the disabled buttons, so TrimStep itself has to
        // refuse when there is no sub-source.
        EXPECT_TRUE(NothingMarked());
    }
}

struct AlignCase {
    const char* Name;
    int Channel;
    bool LineMode;
    Integer Stored;
    Integer Shown;
};

class InputAlignTest : public InputScreenTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(InputAlignTest, MicFiveAndSixFollowTheirModeInImageAndShadow)
{
    const AlignCase& c = GetParam();
    Channel(c.Channel).State[LineMode] = c.LineMode ? True : False;
    Channel(c.Channel).Sensitivity = c.Stored;
    // The shadow starts equal to the image. Load must move both together, or the correction would
    // leave a difference that looks like an edit of the user.
    session.Store.DeviceShadow.InputBlock.Channel[static_cast<std::size_t>(c.Channel)].Sensitivity = c.Stored;
    screen.Load();
    EXPECT_EQ(At(Text2, c.Channel).Caption, QString::number(c.Shown) + QStringLiteral("dBu"));
    EXPECT_EQ(Channel(c.Channel).Sensitivity, c.Shown);
    EXPECT_EQ(session.Store.DeviceShadow.InputBlock.Channel[static_cast<std::size_t>(c.Channel)].Sensitivity, c.Shown);
    EXPECT_TRUE(NothingMarked());
}

// The corrected value is not always the nearest end: -50 in line mode becomes 0 although a line
// trim may go down to -10, while 5 in mic mode becomes -45, the top of the mic range. MIC 4 keeps
// its value even with the line flag set.
INSTANTIATE_TEST_SUITE_P(Input, InputAlignTest,
                         ::testing::Values(AlignCase{"Mic5LineModeRaised", MIC5, true, -50, 0},
                                           AlignCase{"Mic6MicModeLowered", MIC6, false, 5, -45},
                                           AlignCase{"Mic5AlreadyInRange", MIC5, false, -50, -50},
                                           AlignCase{"Mic4NeverAligned", MIC4, true, -50, -50}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Off line the stored mode must not light these lamps, so both settings of the flag have to give
// the same grey.
TEST_F(InputScreenTest, OffLineThePhantomAndLineLampsOfMicFiveAndSixAreGrey)
{
    for (const bool lineMode : {false, true}) {
        Channel(MIC5).State[LineMode] = lineMode ? True : False;
        Channel(MIC6).State[LineMode] = lineMode ? True : False;
        screen.Load();
        for (int mic : {MIC5, MIC6}) {
            EXPECT_EQ(At(Shape1, mic).Colour, InactiveColour) << lineMode;
            EXPECT_EQ(At(Shape5, mic).Colour, InactiveColour) << lineMode;
        }
    }
}

struct CompCase {
    const char* Name;
    bool OnLine;
    const char* Firmware;
    bool AutoMix;
    bool EditBit;
    // One entry for each microphone strip, in order.
    std::array<bool, 6> Enabled;
};

class InputCompTest : public InputScreenTest, public ::testing::WithParamInterface<CompCase> {};

TEST_P(InputCompTest, CompListsFollowFirmwareAndAutomix)
{
    const CompCase& c = GetParam();
    // Without the port the firmware text of the case is not used at all.
    if (c.OnLine)
        GoOnLine(c.Firmware);
    image().AmxRecord.AutoMixOn = c.AutoMix ? True : False;
    // The bytes carry their bits on a base of '@', 0x40: with the edit bit set the value is 0x48,
    // without it 0x40.
    image().AutoMixData[10] = static_cast<Integer>('@' | (c.EditBit ? 0x08 : 0));
    image().AutoMixData[11] = static_cast<Integer>('@' | 0x02); // only microphone 2 under automix
    screen.Load();
    for (int mic = 0; mic < 6; ++mic) {
        EXPECT_EQ(At(Combo1, mic).Enabled, c.Enabled[static_cast<std::size_t>(mic)]) << mic;
        // An enabled list is white, a disabled one grey. The outer parentheses are needed because
        // the macro would otherwise split the argument at the commas inside the braces.
        EXPECT_EQ(At(Combo1, mic).Colour, (c.Enabled[static_cast<std::size_t>(mic)] ? RgbColour{255, 255, 255} : InactiveColour))
            << mic;
    }
}

// With automix off each list is free. With it on, 1.10 disables them all whatever the edit bit
// says, while 1.20 honours the bit and then locks just the microphone under automix. Off line the
// screen behaves as with the newer firmware.
INSTANTIATE_TEST_SUITE_P(
    Input, InputCompTest,
    ::testing::Values(CompCase{"AutomixOffAllEnabled", true, "1.10    ", false, false, {true, true, true, true, true, true}},
                      CompCase{"OldFirmwareAutomixOnAllDisabled", true, "1.10    ", true, true, {false, false, false, false, false, false}},
                      CompCase{"NewFirmwareEditLeavesMixedMicOut", true, "1.20    ", true, true, {true, false, true, true, true, true}},
                      CompCase{"NewFirmwareWithoutEditAllDisabled", true, "1.20    ", true, false, {false, false, false, false, false, false}},
                      CompCase{"OffLineEditLeavesMixedMicOut", false, "        ", true, true, {true, false, true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InputScreenTest, ACompressorChoiceFromADamagedFileSelectsNothing)
{
    Channel(MIC2).Comp = 2;
    // 9 lies outside the list, so the box must show no selection, -1, rather than pass the number
    // on to the control.
    Channel(MIC3).Comp = 9;
    screen.Load();
    EXPECT_EQ(At(Combo1, MIC2).Values[0], 2);
    EXPECT_EQ(At(Combo1, MIC3).Values[0], -1);
}

// ---- Edits ----------------------------------------------------------------------------

struct TrimStepCase {
    const char* Name;
    int Strip;
    Integer Line4Select;
    bool LineMode;
    Integer Before;
    int Delta; // +1 is the "-" button, -1 the "+" button
    int EditedChannel;
    Integer After;
};

class InputTrimStepTest : public InputScreenTest, public ::testing::WithParamInterface<TrimStepCase> {};

TEST_P(InputTrimStepTest, StepsWithinTheChannelsRangeAndMarksAlways)
{
    const TrimStepCase& c = GetParam();
    image().InputBlock.Line4Select = c.Line4Select;
    // The mode must be set before Load, which would otherwise bring the trim of MIC 5 and MIC 6
    // into the other mode's range.
    Channel(c.EditedChannel).State[LineMode] = c.LineMode ? True : False;
    Channel(c.EditedChannel).Sensitivity = c.Before;
    screen.Load();
    screen.TrimStep(c.Strip, c.Delta);
    EXPECT_EQ(Channel(c.EditedChannel).Sensitivity, c.After);
    EXPECT_EQ(At(Text2, c.Strip).Caption, QString::number(c.After) + QStringLiteral("dBu"));
    // A step marks the strip even when the value was already at its end and did not move.
    EXPECT_TRUE(Marked(DirtyInputStrip));
}

INSTANTIATE_TEST_SUITE_P(
    Input, InputTrimStepTest,
    ::testing::Values(TrimStepCase{"MinusAddsButKeepsMic3AtTop", MIC3, 0, false, -45, 1, MIC3, -45},
                      TrimStepCase{"MinusAddsOnMic3", MIC3, 0, false, -50, 1, MIC3, -49},
                      TrimStepCase{"PlusSubtractsButKeepsMic1AtBottom", MIC1, 0, false, -60, -1, MIC1, -60},
                      TrimStepCase{"Mic5LineModeMinusKeepsTop", MIC5, 0, true, 5, 1, MIC5, 5},
                      TrimStepCase{"Mic5LineModePlusSubtracts", MIC5, 0, true, 5, -1, MIC5, 4},
                      TrimStepCase{"Mic6MicModeKeepsMicTop", MIC6, 0, false, -45, 1, MIC6, -45},
                      TrimStepCase{"Line3MinusKeepsItsTopAtZero", LINE3, 0, false, 0, 1, LINE3, 0},
                      TrimStepCase{"Line3MinusKeepsTheDevicesFive", LINE3, 0, false, 5, 1, LINE3, 5},
                      TrimStepCase{"Line3PlusFromTheDevicesFiveEntersAtZero", LINE3, 0, false, 5, -1, LINE3, 0},
                      TrimStepCase{"LineFourCPlusFromTheDevicesThreeEntersAtZero", 7, 2, false, 3, -1, 9, 0},
                      TrimStepCase{"LineFourCMinusKeepsTheDevicesThree", 7, 2, false, 3, 1, 9, 3},
                      TrimStepCase{"LineFourAKeepsItsBottom", 7, 0, false, -10, -1, LINE4A, -10},
                      TrimStepCase{"LineFourDEditsChannelTen", 7, 3, false, -5, -1, 10, -6}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TypedCase {
    const char* Name;
    bool GainLimit;
    int Strip;
    bool LineMode;
    const char* Typed;
    const char* Shown; // the box afterwards
    Integer Stored;    // the value afterwards (it was Before)
    bool Message8;
};

// No accepted entry in the cases results in 2, so a stored 2 afterwards means that the entry was
// refused.
constexpr Integer TypedBefore = 2;

class InputTypedTest : public InputScreenTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(InputTypedTest, TypedEntriesAreCheckedCutAndClamped)
{
    const TypedCase& c = GetParam();
    // Strip 7 is looked up as channel 7 here, which fits its trim as long as sub-source A is
    // chosen.
    InputChannel& input = Channel(c.Strip);
    input.State[LineMode] = c.LineMode ? True : False;
    input.Sensitivity = TypedBefore;
    input.Trim = TypedBefore;
    screen.Load();
    // The commit reads the typed text from this box and writes the normalised text back into it,
    // so the box is both input and result.
    StringBox entry(QString::fromUtf8(c.Typed));
    if (c.GainLimit)
        screen.GainLimitCommit(c.Strip, entry);
    else
        screen.TrimCommit(c.Strip, entry);
    EXPECT_EQ(entry.Value, QString::fromUtf8(c.Shown));
    EXPECT_EQ(c.GainLimit ? input.Trim : input.Sensitivity, c.Stored);
    // A fatal check, because front() on an empty history below would be undefined.
    ASSERT_EQ(box.History.size(), c.Message8 ? 1U : 0U);
    if (c.Message8)
        EXPECT_TRUE(box.History.front().Prompt.startsWith(QString::fromUtf8(c.Typed)));
    // Unlike a step, a typed entry marks the strip only in the cases where the stored value
    // changes.
    EXPECT_EQ(Marked(DirtyInputStrip), c.Stored != TypedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Input, InputTypedTest,
    ::testing::Values(TypedCase{"TrimBelowRangeIsClamped", false, MIC5, true, "-20", "-10dBu", -10, false},
                      TypedCase{"TrimFractionIsCut", false, MIC5, true, "3.7dBu", "3dBu", 3, false},
                      TypedCase{"GainLimitAboveRangeIsClamped", true, LINE3, false, "25", "10dB", 10, false},
                      TypedCase{"GainLimitTwentyGivesTen", true, MIC1, false, "20", "10dB", 10, false},
                      TypedCase{"GainLimitBelowRangeIsClamped", true, MIC4, false, "-11", "-10dB", -10, false},
                      TypedCase{"LineTrimAboveRangeIsClamped", false, LINE3, false, "9", "0dBu", 0, false},
                      TypedCase{"Line3TrimPlusThreeGivesZero", false, LINE3, false, "+3", "0dBu", 0, false},
                      TypedCase{"LineFourTrimPlusThreeGivesZero", false, 7, false, "+3dBu", "0dBu", 0, false},
                      TypedCase{"Mic6LineTrimKeepsItsPlusFive", false, MIC6, true, "+5", "5dBu", 5, false},
                      TypedCase{"GainLimitTextGivesMessage8", true, MIC1, false, "abc", "abc", TypedBefore, true},
                      TypedCase{"GainLimitInfiniteIsSilent", true, MIC1, false, "oo", "oo", TypedBefore, false}),
    [](const auto& info) { return std::string(info.param.Name); });

struct LampCase {
    const char* Name;
    Single Fader;
    bool Muted;
    bool OverGain;
    bool Off;
};

class InputOffLineLampTest : public InputScreenTest, public ::testing::WithParamInterface<LampCase> {};

TEST_P(InputOffLineLampTest, OffLineTheScreenLightsOverGainAndMinusInfinity)
{
    const LampCase& c = GetParam();
    // The trim field is the gain limit the fader is compared with, here 0 dB.
    Channel(MIC4).Trim = 0;
    // The opposite of the wanted state is stored, so the toggle ends at c.Muted and also leaves a
    // click to check.
    Channel(MIC4).Switch[SwMuting] = c.Muted ? False : True; // toggled below
    screen.Load();
    screen.ToggleMute(MIC4);
    screen.FaderApplied(MIC4, c.Fader);
    EXPECT_EQ(At(Shape3, MIC4).Colour, c.OverGain ? LockOnColour : InactiveColour);
    EXPECT_EQ(At(Shape4, MIC4).Colour, c.Off ? SelectedModeColour : InactiveColour);
    // The lamp states are kept in the image as well as in the view, so the two must agree.
    EXPECT_EQ(isTrue(Channel(MIC4).State[LevelAboveTrim]), c.OverGain);
    EXPECT_EQ(isTrue(Channel(MIC4).State[ChannelOff]), c.Off);
    // The click is recorded as a mute number, the strip added to the base for input strips.
    EXPECT_EQ(session.Link.State().MutesClicked.InOrder(), std::vector<Integer>{MuteOfInputStrip + MIC4});
    // Two categories are marked: the toggle touches the mutes, the fader the strip.
    EXPECT_TRUE(Marked(DirtyMute));
    EXPECT_TRUE(Marked(DirtyInputStrip));
}

// 5 is above the limit of 0 and lights the over-gain lamp, -20 is not. Muting takes precedence: at
// 5 dB the over-gain lamp stays dark and the off lamp lights, just as it does for a fader at -99.
INSTANTIATE_TEST_SUITE_P(Input, InputOffLineLampTest,
                         ::testing::Values(LampCase{"FaderBelowGainLimit", -20.0F, false, false, false},
                                           LampCase{"FaderAboveGainLimit", 5.0F, false, true, false},
                                           LampCase{"MutedAboveGainLimit", 5.0F, true, false, true},
                                           LampCase{"FaderAtMinusInfinity", -99.0F, false, false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InputScreenTest, GainLimitStepRelightsTheLampsOffLine)
{
    // The fader starts level with the limit. The step lowers the limit to -1, and 0 is then above
    // it, so the lamp has to be worked out again by the step although the fader did not move.
    Channel(MIC2).Fader = 0;
    Channel(MIC2).Trim = 0;
    screen.Load();
    screen.GainLimitStep(MIC2, -1);
    EXPECT_EQ(Channel(MIC2).Trim, -1);
    EXPECT_EQ(At(Text3, MIC2).Caption, QStringLiteral("-1dB"));
    EXPECT_EQ(At(Shape3, MIC2).Colour, LockOnColour);
}

struct GainLimitStepCase {
    const char* Name;
    Integer Before;
    int Delta; // +1 is the "+" button, -1 the "-" button
    Integer After;
};

class GainLimitStepTest : public InputScreenTest, public ::testing::WithParamInterface<GainLimitStepCase> {};

// The user steps within -10..+10 dB. A gain limit the device reported above
// that (up to +15) is kept by "+" and brought to +10 by "-", the nearest the
// screen sets, as a typed 14 is.
TEST_P(GainLimitStepTest, StepsWithinTheScreensRangeAndKeepsTheDevicesValueUntilStepsDown)
{
    const GainLimitStepCase& c = GetParam();
    Channel(MIC3).Trim = c.Before;
    screen.Load();
    screen.GainLimitStep(MIC3, c.Delta);
    EXPECT_EQ(Channel(MIC3).Trim, c.After);
    EXPECT_EQ(At(Text3, MIC3).Caption, QString::number(c.After) + QStringLiteral("dB"));
    // The mark is expected in each case, including those where the limit stays as it was.
    EXPECT_TRUE(Marked(DirtyInputStrip));
}

// From 15 a step down gives 14, which is above 10 and therefore becomes 10; from 11 the plain step
// already gives 10. A step up from 15 must not pull the value down to 10.
INSTANTIATE_TEST_SUITE_P(Input, GainLimitStepTest,
                         ::testing::Values(GainLimitStepCase{"PlusBelowTheTop", 9, 1, 10},
                                           GainLimitStepCase{"PlusAtTheTopKeepsTen", 10, 1, 10},
                                           GainLimitStepCase{"MinusAtTheBottomKeepsMinusTen", -10, -1, -10},
                                           GainLimitStepCase{"PlusKeepsTheDevicesFifteen", 15, 1, 15},
                                           GainLimitStepCase{"MinusFromTheDevicesFifteenGivesTen", 15, -1, 10},
                                           GainLimitStepCase{"MinusFromTheDevicesElevenGivesTen", 11, -1, 10}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A value the device reported beyond what the user may set (gain limit +15 dB,
// LINE 3's or LINE 4C's trim +5 dBu) is shown as it is and survives the other
// edits of its strip and the box entered again as it reads; a number typed
// over it is held at the screen's range.
struct HeldCase {
    const char* Name;
    bool GainLimit;
    int Strip;
    int Channel;
    Integer Held;
    const char* Shown;
    const char* Typed;
    // The value stored once Typed has been committed.
    Integer Entered;
};

class HeldBeyondEntryTest : public InputScreenTest, public ::testing::WithParamInterface<HeldCase> {
protected:
    // Picks the field the case is about, so one test body serves gain limits and trims.
    Integer Value(const HeldCase& c) { return c.GainLimit ? Channel(c.Channel).Trim : Channel(c.Channel).Sensitivity; }
    const ControlState& Box(const HeldCase& c) { return At(c.GainLimit ? Text3 : Text2, c.Strip); }
    // The parameter box is the entry box and hides the fixture's message box of the same name.
    void Commit(const HeldCase& c, TextBox& box)
    {
        if (c.GainLimit)
            screen.GainLimitCommit(c.Strip, box);
        else
            screen.TrimCommit(c.Strip, box);
    }
};

TEST_P(HeldBeyondEntryTest, IsShownAndKeptUntilTheUserTypesOverIt)
{
    const HeldCase& c = GetParam();
    image().InputBlock.Line4Select = 2;
    (c.GainLimit ? Channel(c.Channel).Trim : Channel(c.Channel).Sensitivity) = c.Held;
    screen.Load();
    EXPECT_EQ(Box(c).Caption, QString::fromLatin1(c.Shown));

    // These edits change other fields of the same strip. Any of them could clamp the held value in
    // passing, which is what the checks below would reveal.
    screen.ToggleSwitch(c.Strip, SwPEQ);
    screen.ToggleMute(c.Strip);
    screen.FaderApplied(c.Strip, 5.0F);
    // The step goes to another strip, since stepping the held limit itself would be allowed to
    // change it.
    screen.GainLimitStep(c.Strip == MIC1 ? MIC2 : MIC1, 1);
    // The same text is entered again, as when the user passes through the box. Read as a number it
    // is out of range, so it must be recognised as unchanged before any clamping.
    StringBox again(QString::fromLatin1(c.Shown));
    Commit(c, again);
    EXPECT_EQ(again.Value, QString::fromLatin1(c.Shown));
    EXPECT_EQ(Value(c), c.Held);
    EXPECT_EQ(Box(c).Caption, QString::fromLatin1(c.Shown));

    // A different number is a real entry and is clamped: 14 typed over a held 15 becomes 10,
    // although 14 lies below the value held so far.
    StringBox typed(QString::fromLatin1(c.Typed));
    Commit(c, typed);
    EXPECT_EQ(Value(c), c.Entered);
    // The commit has rewritten the box, so it must agree with the caption in the view.
    EXPECT_EQ(Box(c).Caption, typed.Value);
}

INSTANTIATE_TEST_SUITE_P(
    Input, HeldBeyondEntryTest,
    ::testing::Values(HeldCase{"GainLimitOfMic1", true, MIC1, MIC1, 15, "15dB", "14", 10},
                      HeldCase{"GainLimitOfLine4", true, 7, 7, 12, "12dB", "20", 10},
                      HeldCase{"TrimOfLine3", false, LINE3, LINE3, 5, "5dBu", "+3", 0},
                      HeldCase{"TrimOfLine4C", false, 7, 9, 5, "5dBu", "1", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InputScreenTest, SwitchesToggleAndRecolour)
{
    screen.Load();
    screen.ToggleSwitch(MIC6, SwFR);
    EXPECT_TRUE(isTrue(Channel(MIC6).Switch[SwFR]));
    EXPECT_EQ(At(Command6, MIC6).Colour, OnColour);
    screen.ToggleSwitch(MIC6, SwFR);
    EXPECT_FALSE(isTrue(Channel(MIC6).Switch[SwFR]));
    EXPECT_EQ(At(Command6, MIC6).Colour, ButtonFaceColour);
    screen.ToggleSwitch(7, SwPEQ);
    EXPECT_TRUE(isTrue(Channel(LINE4A).Switch[SwPEQ]));
    EXPECT_TRUE(Marked(DirtyInputStrip));
}

TEST_F(InputScreenTest, MutingOnLineFourTogglesChannelSeven)
{
    // Sub-source D is channel 10. The mute must not follow it there, as a name or trim would.
    image().InputBlock.Line4Select = 3;
    screen.Load();
    screen.ToggleMute(7);
    EXPECT_TRUE(isTrue(Channel(LINE4A).Switch[SwMuting]));
    EXPECT_FALSE(isTrue(Channel(10).Switch[SwMuting]));
    EXPECT_EQ(At(Command8, 7).Colour, LockOnColour);
}

TEST_F(InputScreenTest, TheSameSubSourceChosenTwiceMarksOnce)
{
    image().InputBlock.Line4Select = -1;
    // Channel 8 is sub-source B, 7 + 1, so its name and trim should appear once it is chosen.
    Channel(8).Name = Text<8>("Lectern ");
    Channel(8).Sensitivity = -4;
    screen.Load();
    screen.ChooseSubSource(1);
    EXPECT_EQ(image().InputBlock.Line4Select, 1);
    EXPECT_EQ(At(Label1, 7).Caption, QStringLiteral("Lectern"));
    EXPECT_EQ(At(Text2, 7).Caption, QStringLiteral("-4dBu"));
    EXPECT_TRUE(At(Text2, 7).Enabled);
    // Button B lights, not button A.
    EXPECT_EQ(At(Command13, 1).Colour, OnColour);
    EXPECT_EQ(At(Command13, 0).Colour, ButtonFaceColour);
    EXPECT_TRUE(Marked(DirtyInputStrip));

    // Both records of the first choice are cleared, so that whatever shows up afterwards comes
    // from the second one.
    session.Match.MatchFreshStart();
    session.Link.State().DirtyFlags = {};
    screen.ChooseSubSource(1);
    EXPECT_TRUE(NothingMarked());
    EXPECT_FALSE(session.Match.Changed());
}

TEST_F(InputScreenTest, ACompressorChoiceIsStoredAndMarked)
{
    screen.Load();
    screen.ChooseComp(MIC4, 3);
    EXPECT_EQ(Channel(MIC4).Comp, 3);
    // The choice has to appear in the list's own state too, not just in the channel.
    EXPECT_EQ(At(Combo1, MIC4).Values[0], 3);
    EXPECT_TRUE(Marked(DirtyInputStrip));
}

TEST_F(InputScreenTest, TheFaderReleaseStoresItsLevel)
{
    screen.Load();
    // The call returns the level that was applied. -7.5 has an exact binary form, so comparing for
    // equality is sound.
    EXPECT_EQ(screen.FaderApplied(MIC3, -7.5F), -7.5F);
    EXPECT_EQ(Channel(MIC3).Fader, -7.5F);
    EXPECT_EQ(At(ctl_slider1, MIC3).Level, -7.5F);
    EXPECT_TRUE(Marked(DirtyInputStrip));
}

TEST_F(InputScreenTest, SetupStoresTheChannelForInputEq)
{
    screen.StoreSetupChannel(7);
    // The channel is kept in two places, the image's status and the session flags, and both must
    // be set for the EQ screen.
    EXPECT_EQ(image().SystemStatus.InputEqChannel, 7);
    EXPECT_EQ(session.Flags.EqScreenInput, 7);
}

TEST_F(InputScreenTest, EntryKeys)
{
    // Backspace and Return arrive as characters like the digits; refusing them would make it
    // impossible to correct or finish an entry.
    for (const QChar key : QStringLiteral("0123456789+-.,\b\r"))
        EXPECT_TRUE(InputScreen::EntryKeyPasses(key)) << static_cast<int>(key.unicode());
    // The letters of the unit are refused as keys, although a commit accepts a text that contains
    // them.
    for (const QChar key : QStringLiteral("ao dB*"))
        EXPECT_FALSE(InputScreen::EntryKeyPasses(key)) << static_cast<int>(key.unicode());
}

// ---- The fader mode --------------------------------------------------------------

class InputFaderModeTest : public InputScreenTest {
protected:
    void SetUp() override
    {
        // The screen reaches the bulk transfers through this pointer, so it is set before a test
        // changes the mode.
        session.Transfers = &transfers;
        // -20 differs from the reset level of -99, so a reset that ran, or did not, can be told
        // from the faders.
        for (int strip = 0; strip < InputStrips; ++strip)
            Channel(strip).Fader = -20;
    }

    RecordingTransfers transfers;
};

TEST_F(InputFaderModeTest, OffLineActiveTakesTheStoredFaders)
{
    screen.Load();
    screen.ChooseFaderMode(1);
    EXPECT_EQ(image().SystemStatus.FaderMode, 1);
    // The two mode buttons exclude each other: choosing 1 lights its button and puts the other
    // back to the face colour.
    EXPECT_EQ(At(Command14, 1).Colour, SelectedModeColour);
    EXPECT_EQ(At(Command14, 0).Colour, ButtonFaceColour);
    EXPECT_TRUE(At(ctl_slider1, 4).FaderMode);
    EXPECT_TRUE(box.History.empty());
    EXPECT_TRUE(Marked(DirtyLock));

    // Clearing the flags separates the repeat from the first choice; choosing the mode already in
    // force must leave no mark.
    session.Link.State().DirtyFlags = {};
    screen.ChooseFaderMode(1); // the mode in force
    EXPECT_TRUE(NothingMarked());
}

TEST_F(InputFaderModeTest, FirmwareOneOFourAsksNoReset)
{
    GoOnLine("1.04    ");
    // The flag is the character '1', not a number. Under 1.04 it is ignored: no question is asked
    // and it keeps its value.
    session.Replies.FaderResetPending = '1';
    screen.Load();
    screen.ChooseFaderMode(1);
    EXPECT_TRUE(box.History.empty());
    EXPECT_EQ(image().SystemStatus.FaderMode, 1);
    EXPECT_EQ(Channel(MIC1).Fader, -20.0F);
    EXPECT_TRUE(transfers.Sync10.empty());
    EXPECT_EQ(session.Replies.FaderResetPending, '1');
}

TEST_F(InputFaderModeTest, CancellingTheResetLeavesEverything)
{
    GoOnLine("1.05    ");
    session.Replies.FaderResetPending = '1';
    screen.Load();
    // Cancelling the first question ends the whole action: the mode, the faders and the pending
    // flag stay as they were and nothing is sent.
    box.Answer = MsgCancel;
    screen.ChooseFaderMode(1);
    ASSERT_EQ(box.History.size(), 1U);
    EXPECT_TRUE(box.History[0].Prompt.startsWith(QStringLiteral("Input faders will be reset")));
    EXPECT_EQ(image().SystemStatus.FaderMode, 0);
    EXPECT_EQ(Channel(MIC1).Fader, -20.0F);
    EXPECT_TRUE(transfers.Sync10.empty());
    EXPECT_EQ(session.Replies.FaderResetPending, '1');
}

TEST_F(InputFaderModeTest, ConfirmedResetSendsMinimumFadersThenTheJumpWarningCanStillCancel)
{
    GoOnLine("1.05    ");
    session.Replies.FaderResetPending = '1';
    // ACTIVE would raise OUTPUT 6 from the reported -10 dB to its fader at +10 dB.
    session.Replies.PresentLevelOut[5] = -10;
    image().OutputBlock.Channel[5].Fader = 10;
    screen.Load();
    // The answers are used in order: OK to the reset question, Cancel to the jump warning.
    box.Answers = {MsgOk, MsgCancel};
    screen.ChooseFaderMode(1);
    ASSERT_EQ(box.History.size(), 2U);
    EXPECT_TRUE(box.History[0].Prompt.startsWith(QStringLiteral("Input faders will be reset")));
    EXPECT_TRUE(box.History[1].Prompt.startsWith(QStringLiteral("A large sound may be heard.")));
    // The reset stands; the mode does not change.
    for (int strip = 0; strip < InputStrips; ++strip) {
        EXPECT_EQ(Channel(strip).Fader, -99.0F) << strip;
        EXPECT_EQ(At(ctl_slider1, strip).Level, -99.0F) << strip;
    }
    // The reset goes out as one bulk transfer of the input strips rather than a transfer per
    // strip.
    ASSERT_EQ(transfers.Sync10.size(), 1U);
    EXPECT_EQ(transfers.Sync10[0].first, SyncOp::InputStrips);
    // The reset has been carried out, so the flag is cleared even though the mode change was then
    // cancelled.
    EXPECT_EQ(session.Replies.FaderResetPending, '0');
    EXPECT_EQ(image().SystemStatus.FaderMode, 0);
    EXPECT_FALSE(Marked(DirtyLock));
}

TEST_F(InputFaderModeTest, ConfirmedJumpWarningSwitches)
{
    GoOnLine("1.05    ");
    // The stored fader is at -20 and the reported level at -30, hence the rise of 10 dB.
    session.Replies.PresentLevelIn[MIC2] = -30; // INACTIVE to ACTIVE raises MIC 2 by 10 dB
    screen.Load();
    // One answer is enough: this test sets no pending reset, so the jump warning is the single
    // question.
    box.Answers = {MsgOk};
    screen.ChooseFaderMode(1);
    ASSERT_EQ(box.History.size(), 1U);
    EXPECT_TRUE(box.History[0].Prompt.startsWith(QStringLiteral("A large sound may be heard.")));
    EXPECT_EQ(image().SystemStatus.FaderMode, 1);
    // Confirming the warning switches the mode without resetting or sending the faders.
    EXPECT_TRUE(transfers.Sync10.empty());
}

} // namespace
} // namespace kdm
