// Which command a dirty category asks for, and what the shadow holds after it.

#include "link/change_finder.h"
#include "link/mute_numbers.h"
#include "link/write_commands.h"
#include "support/sample_image.h"

#include <gtest/gtest.h>

#include <functional>

namespace kdm {
namespace {

using test::Text;

// One row of the suites below. The edit is made after the shadow is taken, and expected is nullopt
// where no command may come. Targets read kind, selector, sub: K{10, 7, 0} recalls scene 7, K{1,
// 0, 5} writes input channel 5.
struct FinderCase {
    const char* name;
    Integer category;
    std::function<void(ParameterImage&)> edit;
    std::optional<WriteTarget> expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in FinderCase's
// namespace. Without it a failing row would print as raw bytes.
void PrintTo(const FinderCase& c, std::ostream* os) { *os << c.name; }

class CategoryCommandCase : public ::testing::TestWithParam<FinderCase> {};

TEST_P(CategoryCommandCase, FirstDifferenceGivesItsCommand)
{
    const FinderCase& c = GetParam();
    ParameterImage image = test::SampleImage();
    // The scene commands take their selector from here; the recall, store and clear rows expect 7.
    image.SceneHeader.CurrentScene = 7;
    // Has to come before the edit: a shadow taken afterwards would already hold the changed field,
    // and the comparison would find nothing.
    DeviceShadowRecords shadow = test::ConnectedShadow(image);
    c.edit(image);
    EditContext context;
    context.UserTestCode = '4';
    // The MUTING buttons of index 1 clicked, kind after kind.
    ClickedMutes clicked;
    // With index 1 the mute numbers are 1, 9, 17 and 27, the subs expected in the Mutes suite.
    for (const MuteKind kind : {MuteKind::InputStrip, MuteKind::Output, MuteKind::Group, MuteKind::Speaker})
        clicked.Click(MuteNumber(kind, 1));
    EXPECT_EQ(CategoryCommand(c.category, image, shadow, context, clicked), c.expected);
}

using K = WriteTarget;
// Returns an accessor to channel ch of the image it is handed. The reference return type must be
// written out: a deduced one would return a copy, and the edit would miss the image.
auto In(int ch) { return [ch](ParameterImage& i) -> InputChannel& { return i.InputBlock.Channel[ch]; }; }
auto Out(int ch) { return [ch](ParameterImage& i) -> OutputChannel& { return i.OutputBlock.Channel[ch]; }; }

// Input, output and speaker names share this category but lead to different commands. Input record
// 13 gives none, however its name changes.
INSTANTIATE_TEST_SUITE_P(Names, CategoryCommandCase, ::testing::Values(
    FinderCase{"LINE 4D name builds CIL4", DirtyNames, [](ParameterImage& i) { In(10)(i).Name = Text<8>("DVD"); }, K{1, 0, 10}},
    FinderCase{"input before output", DirtyNames, [](ParameterImage& i) {
        // Output 0 is edited first, yet input 5 is expected: the search order decides, not the
        // order of the edits.
        Out(0)(i).Name = Text<8>("X"); In(5)(i).Name = Text<8>("Y"); }, K{1, 0, 5}},
    FinderCase{"output name", DirtyNames, [](ParameterImage& i) { Out(9)(i).Name = Text<8>("REC"); }, K{4, 0, 9}},
    FinderCase{"speaker name", DirtyNames, [](ParameterImage& i) { i.OutputBlock.Speaker[1].Name = Text<8>("S"); }, K{5}},
    FinderCase{"spare record has no command", DirtyNames, [](ParameterImage& i) { In(13)(i).Name = Text<8>("S"); }, std::nullopt},
    FinderCase{"a fader is no name", DirtyNames, [](ParameterImage& i) { In(0)(i).Fader = 3; }, std::nullopt}));

INSTANTIATE_TEST_SUITE_P(InputStrip, CategoryCommandCase, ::testing::Values(
    FinderCase{"fader", DirtyInputStrip, [](ParameterImage& i) { In(2)(i).Fader = 3; }, K{1, 0, 2}},
    FinderCase{"comp", DirtyInputStrip, [](ParameterImage& i) { In(5)(i).Comp = 3; }, K{1, 0, 5}},
    FinderCase{"LINE 4C sensitivity", DirtyInputStrip, [](ParameterImage& i) { In(9)(i).Sensitivity = 0; }, K{1, 0, 9}},
    FinderCase{"LINE 4A trim", DirtyInputStrip, [](ParameterImage& i) { In(7)(i).Trim = 4; }, K{1, 0, 7}},
    // Fields no command carries would never settle; they are not compared.
    FinderCase{"LINE 4C trim", DirtyInputStrip, [](ParameterImage& i) { In(9)(i).Trim = 4; }, std::nullopt},
    FinderCase{"LINE 3 comp", DirtyInputStrip, [](ParameterImage& i) { In(6)(i).Comp = 2; }, std::nullopt},
    FinderCase{"unused switch", DirtyInputStrip, [](ParameterImage& i) { In(0)(i).Switch[4] = True; }, std::nullopt},
    FinderCase{"muting goes with CMUT", DirtyInputStrip, [](ParameterImage& i) { In(0)(i).Switch[SwMuting] = True; }, std::nullopt},
    FinderCase{"LINE 4 source C", DirtyInputStrip, [](ParameterImage& i) { i.InputBlock.Line4Select = 2; }, K{17, 0, 3}},
    FinderCase{"LINE 4 source F", DirtyInputStrip, [](ParameterImage& i) { i.InputBlock.Line4Select = 5; }, K{17, 0, 6}},
    FinderCase{"strip before selection", DirtyInputStrip, [](ParameterImage& i) {
        i.InputBlock.Line4Select = 4; In(12)(i).Sensitivity = 0; }, K{1, 0, 12}}));

INSTANTIATE_TEST_SUITE_P(InputEq, CategoryCommandCase, ::testing::Values(
    FinderCase{"notch gain", DirtyInputEq, [](ParameterImage& i) { In(0)(i).Notch[2].Gain = -6; }, K{1, 0, 0}},
    FinderCase{"notch Q is the device's", DirtyInputEq, [](ParameterImage& i) { In(0)(i).Notch[2].Q = 4.7f; }, std::nullopt},
    FinderCase{"LINE 3 second band", DirtyInputEq, [](ParameterImage& i) { In(6)(i).Peq[1].Q = 4.7f; }, K{1, 0, 6}},
    FinderCase{"LINE 3 third band is never sent", DirtyInputEq, [](ParameterImage& i) { In(6)(i).Peq[2].Q = 4.7f; }, std::nullopt},
    FinderCase{"FR switch", DirtyInputEq, [](ParameterImage& i) { In(3)(i).Switch[SwFR] = True; }, K{1, 0, 3}}));

// A cross-point's sub is its row: row 4, column 3 gives 4. Outputs differ in band count, so the
// eleventh band counts on OUTPUT 1 while the fifth does not on OUTPUT 3. Both speakers share one
// command without a sub.
INSTANTIATE_TEST_SUITE_P(RoutingAndOutput, CategoryCommandCase, ::testing::Values(
    FinderCase{"cross-point", DirtyRouting, [](ParameterImage& i) { i.RoutingMatrix[4].Att[3] = -9; }, K{3, 0, 4}},
    FinderCase{"RECOUT reference level", DirtyOutput, [](ParameterImage& i) { Out(9)(i).RefLevel = 0; }, K{4, 0, 9}},
    FinderCase{"RECOUT fader is not carried", DirtyOutput, [](ParameterImage& i) { Out(9)(i).Fader = 0; }, std::nullopt},
    FinderCase{"delay", DirtyOutput, [](ParameterImage& i) { Out(3)(i).Delay = {2.9f, 1, 3.3f}; }, K{4, 0, 3}},
    FinderCase{"speaker mode", DirtyOutput, [](ParameterImage& i) { i.OutputBlock.SpeakerMode = 0; }, K{5}},
    FinderCase{"speaker attenuation", DirtyOutput, [](ParameterImage& i) { i.OutputBlock.Speaker[0].Att = 6; }, K{5}},
    FinderCase{"speaker mute goes with CMUT", DirtyOutput, [](ParameterImage& i) { i.OutputBlock.Speaker[0].Muting[0] = True; }, std::nullopt},
    FinderCase{"OUTPUT 3 fourth band", DirtyOutputEq, [](ParameterImage& i) { Out(2)(i).Peq[3].Gain = 3; }, K{4, 0, 2}},
    FinderCase{"OUTPUT 3 fifth band is never sent", DirtyOutputEq, [](ParameterImage& i) { Out(2)(i).Peq[4].Gain = 3; }, std::nullopt},
    FinderCase{"OUTPUT 1 eleventh band", DirtyOutputEq, [](ParameterImage& i) { Out(0)(i).Peq[10].Gain = 3; }, K{4, 0, 0}},
    FinderCase{"output muting goes with CMUT", DirtyOutputEq, [](ParameterImage& i) { Out(0)(i).Switch[SwOutMuting] = True; }, std::nullopt}));

// For an output port the new value picks the kind, 15 for on and 16 for off, and the port is the
// sub.
INSTANTIATE_TEST_SUITE_P(Remote, CategoryCommandCase, ::testing::Values(
    FinderCase{"port function before switching", DirtyRemote, [](ParameterImage& i) {
        i.RemoteSetup.OutPort[2].OnOff = True; i.RemoteSetup.InPort[4].Function = 2; }, K{6}},
    FinderCase{"machine type", DirtyRemote, [](ParameterImage& i) { i.RemoteSetup.Machine.Port[6].Type = 2; }, K{7}},
    FinderCase{"projector input", DirtyRemote, [](ParameterImage& i) { i.RemoteSetup.Projector.InputSelect[5] = 1; }, K{7}},
    FinderCase{"test button", DirtyRemote, [](ParameterImage& i) {
        // The sub is the tested port, 3, not the button. The button is what asks for the command:
        // the next row changes the port alone and gets none.
        i.RemoteSetup.Machine.TestTarget = 3; i.RemoteSetup.Machine.TestButton = 4; }, K{14, 0, 3}},
    FinderCase{"tested port alone", DirtyRemote, [](ParameterImage& i) { i.RemoteSetup.Machine.TestTarget = 3; }, std::nullopt},
    FinderCase{"output on", DirtyRemote, [](ParameterImage& i) { i.RemoteSetup.OutPort[2].OnOff = True; }, K{15, 0, 2}},
    FinderCase{"output off", DirtyRemote, [](ParameterImage& i) { i.RemoteSetup.OutPort[9].OnOff = False; }, K{16, 0, 9}},
    FinderCase{"input lamp is the device's", DirtyRemote, [](ParameterImage& i) { i.RemoteSetup.InPort[3].State = False; }, std::nullopt}));

// Information text and recall keys lie in the same header, so one edit of SceneRecall[0] is tried
// in both categories: it must give kind 20 in one and nothing in the other.
INSTANTIATE_TEST_SUITE_P(GroupsScenesUser, CategoryCommandCase, ::testing::Values(
    FinderCase{"group member", DirtyFaderGroups, [](ParameterImage& i) { i.GroupTable[5].Member(0, 2) = True; }, K{8, 0, 5}},
    FinderCase{"group level is the device's", DirtyFaderGroups, [](ParameterImage& i) { i.GroupTable[5].Level = 3; }, std::nullopt},
    FinderCase{"information text", DirtyInfo, [](ParameterImage& i) { i.SceneHeader.InfoText[0] = 'X'; }, K{9}},
    FinderCase{"recall keys are not information", DirtyInfo, [](ParameterImage& i) { i.SceneHeader.SceneRecall[0] = '9'; }, std::nullopt},
    FinderCase{"recall keys", DirtyRecallKeys, [](ParameterImage& i) { i.SceneHeader.SceneRecall[0] = '9'; }, K{20}},
    FinderCase{"format", DirtyUserFormat, [](ParameterImage& i) { i.defPJ_Format.Time[2] = 'C'; }, K{22}},
    FinderCase{"one command", DirtyUserCommands, [](ParameterImage& i) { i.UserCommands[4][0] = '0'; }, K{23, 0, 4}},
    FinderCase{"automix word", DirtyAutoMixParams, [](ParameterImage& i) { i.AutoMixData[13] = 'A'; }, K{25}}));

// A mute needs a click as well as a difference: strip 2 differs but was not clicked, so nothing is
// sent. The sub is the mute number, which runs on through the kinds: output index 1 is 9, group
// index 1 is 17.
INSTANTIATE_TEST_SUITE_P(Mutes, CategoryCommandCase, ::testing::Values(
    FinderCase{"clicked input strip", DirtyMute, [](ParameterImage& i) { In(1)(i).Switch[SwMuting] = True; }, K{18, 0, 1}},
    FinderCase{"strip not clicked", DirtyMute, [](ParameterImage& i) { In(2)(i).Switch[SwMuting] = True; }, std::nullopt},
    FinderCase{"output 2", DirtyMute, [](ParameterImage& i) { Out(1)(i).Switch[SwOutMuting] = True; }, K{18, 0, 9}},
    FinderCase{"first clicked of two", DirtyMute, [](ParameterImage& i) {
        Out(1)(i).Switch[SwOutMuting] = True; In(1)(i).Switch[SwMuting] = True; }, K{18, 0, 1}},
    FinderCase{"MASTER B", DirtyMute, [](ParameterImage& i) { i.GroupTable[1].Muting[0] = True; }, K{18, 0, 17}},
    FinderCase{"speaker 2", DirtyMute, [](ParameterImage& i) { i.OutputBlock.Speaker[1].Muting[0] = False; }, K{18, 0, 27}}));

// These categories give their command without needing a difference, so most edits are empty. Store
// and clear share kind 11. The last two rows have no command and must give nothing rather than
// some default kind.
INSTANTIATE_TEST_SUITE_P(Always, CategoryCommandCase, ::testing::Values(
    FinderCase{"automix ON", DirtyAutoMixOn, [](ParameterImage&) {}, K{2}},
    FinderCase{"lock", DirtyLock, [](ParameterImage&) {}, K{13}},
    FinderCase{"feedback set-up", DirtyFeedbackSetup, [](ParameterImage& i) { i.SystemStatus.FbrSetupMode = 1; }, K{12, 0, 1}},
    FinderCase{"recall", DirtySceneRecall, [](ParameterImage&) {}, K{10, 7, 0}},
    FinderCase{"store", DirtySceneStore, [](ParameterImage&) {}, K{11, 7, 0}},
    FinderCase{"clear", DirtySceneClear, [](ParameterImage&) {}, K{11, 7, 0}},
    FinderCase{"reset", DirtyReset, [](ParameterImage&) {}, K{21}},
    FinderCase{"user test", DirtyUserTest, [](ParameterImage&) {}, K{24, 0, '4'}},
    FinderCase{"never marked", DirtyUnused, [](ParameterImage&) {}, std::nullopt},
    FinderCase{"no category", 23, [](ParameterImage&) {}, std::nullopt}));

// The shadow must take over what the command carried and no more. A field copied too many would
// look settled while the device still holds the old value.
TEST(CopySentFields, OneChannelLeavesTheRestOfItsBlockDifferent)
{
    const ParameterImage before = test::SampleImage();
    DeviceShadowRecords shadow;
    InitShadowFromImage(before, shadow);
    ParameterImage image = before;
    // Four edits: a field this command carries, the same field on another channel, and two on
    // channel 0 that must stay unsettled.
    image.InputBlock.Channel[0].Fader = 3;
    image.InputBlock.Channel[1].Fader = 4;
    image.InputBlock.Channel[0].Switch[SwMuting] = True;
    image.InputBlock.Channel[0].Meter[0] = 0;

    CopySentFields({WriteKind::InputChannel, 0, 0}, image, shadow);
    EXPECT_EQ(shadow.InputBlock.Channel[0].Fader, 3);
    EXPECT_EQ(shadow.InputBlock.Channel[1].Fader, before.InputBlock.Channel[1].Fader);
    // The mute follows the device; the meter is a report.
    EXPECT_FALSE(isTrue(shadow.InputBlock.Channel[0].Switch[SwMuting]));
    EXPECT_EQ(shadow.InputBlock.Channel[0].Meter[0], before.InputBlock.Channel[0].Meter[0]);
}

TEST(CopySentFields, Line4CommandSettlesAllSixSources)
{
    ParameterImage image = test::SampleImage();
    DeviceShadowRecords shadow;
    InitShadowFromImage(image, shadow);
    for (int ch = LINE4A; ch <= LINE4F; ++ch)
        image.InputBlock.Channel[ch].Sensitivity = 0;
    image.InputBlock.Channel[LINE4A].Peq[0].Gain = 6;
    CopySentFields({WriteKind::InputChannel, 0, 11}, image, shadow);
    EXPECT_FALSE(CategoryCommand(DirtyInputStrip, image, shadow, {}));
    EXPECT_FALSE(CategoryCommand(DirtyInputEq, image, shadow, {}));
}

TEST(CopySentFields, SceneRecallLeavesPendingHeaderEditsVisible)
{
    ParameterImage image = test::SampleImage();
    // Left at its defaults instead of filled from the image, so the information text and the
    // recall keys differ from the start.
    DeviceShadowRecords shadow;
    image.SceneHeader.CurrentScene = 4;
    CopySentFields({WriteKind::SceneRecall, 4, 0}, image, shadow);
    EXPECT_EQ(shadow.SceneHeader.CurrentScene, 4);
    EXPECT_TRUE(CategoryCommand(DirtyInfo, image, shadow, {}));
    EXPECT_TRUE(CategoryCommand(DirtyRecallKeys, image, shadow, {}));
}

// Sending the command a category asks for settles that difference: however
// the image and the shadow differ, each category runs out of commands. One
// that cannot be built (the machine set-up without a projector code the
// device takes) settles nothing and comes last; the judgment stops there.
TEST(CategoryCommand, EveryComparingCategorySettlesAfterFinitelyManyCommands)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Few byte values: many fields equal, some differ.
        const ParameterImage image = test::NoiseImage(seed, 4);
        // The offset keeps the seeds apart, 1 to 20 against 1001 to 1020, so an image is not
        // compared with itself.
        const ParameterImage device = test::NoiseImage(seed + 1000, 4);
        for (Integer category = 0; category < DirtyCategoryCount; ++category) {
            // A category that asks without comparing would come up again after every copy, and the
            // loop below could not run out.
            if (!CategoryCompares(category))
                continue;
            // Built anew for each category, so that what an earlier one settled does not hide
            // differences from this one.
            DeviceShadowRecords shadow;
            InitShadowFromImage(device, shadow);
            shadow.RemoteSetup = device.RemoteSetup;
            shadow.SceneHeader = device.SceneHeader;
            // Every mute clicked, from a mute of the seed's on.
            ClickedMutes clicked;
            // Starts at the seed and wraps round: seed 5 clicks 5, 6 and so on to the last number,
            // then 0 to 4. Each mute is clicked once.
            for (int n = 0; n < MuteNumberCount; ++n)
                clicked.Click(static_cast<Integer>((n + seed) % MuteNumberCount));
            int commands = 0;
            while (const auto target = CategoryCommand(category, image, shadow, {}, clicked)) {
                // An empty command settles nothing, so without the break the same target would
                // come back for ever.
                if (SetWriteCommand(image, shadow, target->Kind, target->Selector, target->Sub).isEmpty())
                    break;
                CopySentFields(*target, image, shadow);
                // Lets 63 commands through and fails at the 64th. ASSERT returns from the test,
                // where EXPECT would keep looping.
                ASSERT_LT(++commands, 64) << "category " << category << " seed " << seed;
            }
        }
    }
}

} // namespace
} // namespace kdm
