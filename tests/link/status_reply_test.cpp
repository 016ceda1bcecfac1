// The status reply: its decoding, the sensitivity shift of MIC 5/6, the scene
// number, and when it is held back.

#include "link/dirty_categories.h"
#include "link/read_commands.h"
#include "link/reply_fixture.h"
#include "link/status_reply.h"
#include "support/sample_image.h"

#include <iterator>
#include <string>

namespace kdm::test {
namespace {

// The lowest status the check accepts: every meter and level at its first
// code, every flag clear, no LINE 4 source, no scene.
const std::string QuietStatus = "000000000000000000000000@@@@@@@@@@@@@@@@000000000000000000000000@@@@@@00@0";

// Patches single bytes of the quiet status, so a test names just the positions it cares about and
// the rest stay at their lowest codes. Positions count from 0 and must stay below the string's
// length of 74, because operator[] doesn't check them. If a position is given twice, the later
// byte wins.
std::string StatusWith(std::initializer_list<std::pair<std::size_t, char>> bytes)
{
    std::string reply = QuietStatus;
    for (const auto& [at, byte] : bytes)
        reply[at] = byte;
    return reply;
}

class StatusReply : public ReplyFixture {
protected:
    bool StoreStatus(const std::string& reply) { return Store(ReadKind::Status, 0, reply); }
};

TEST_F(StatusReply, DecodesMetersLevelsLampsAndSystemFields)
{
    const std::string reply = StatusWith({{0, '@'}, {7, '1'}, {13, '2'}, {23, '='},
                                          {24, 'C'}, {25, 'B'}, {26, '`'}, {27, 'B'}, {28, 'A'}, {29, 'A'},
                                          {30, 'D'}, {31, 'B'}, {32, 'A'}, {33, 'A'}, {34, 'F'}, {35, 'E'},
                                          {36, 'A'}, {37, '`'}, {38, 'B'}, {39, 'H'},
                                          {40, 'Y'}, {47, 'v'}, {48, ';'}, {56, 'Y'}, {63, '1'},
                                          {72, 'A'}, {73, '@'}});
    ASSERT_TRUE(StoreStatus(reply));
    const auto& in = image().InputBlock.Channel;
    const auto& out = image().OutputBlock.Channel;
    // Meter codes don't run in even dB steps: '1' reads -30, '2' reads -20, '=' reads 0 and '@'
    // reads 3. MIC 2 keeps the quiet '0', which reads -99.
    EXPECT_EQ(in[MIC1].Meter[0], 3);
    EXPECT_EQ(in[MIC2].Meter[0], -99);
    EXPECT_EQ(in[LINE3].Meter[1], -30);
    EXPECT_EQ(in[LINE4A].Meter[5], -20);
    EXPECT_EQ(out[9].Meter, 0);
    EXPECT_EQ(in[MIC1].State[InStateLampRed], True);
    EXPECT_EQ(in[MIC2].State[InStateLampRed], True);
    EXPECT_EQ(in[MIC3].State[InStateLampRed], False);
    EXPECT_EQ(in[MIC2].State[InStateLampGreen], True);
    EXPECT_EQ(in[MIC6].State[LevelAboveTrim], True);
    EXPECT_EQ(in[LINE4A].State[LevelAboveTrim], True);
    EXPECT_EQ(in[MIC1].State[ChannelOff], True);
    EXPECT_EQ(in[LINE3].State[ChannelOff], True);
    EXPECT_EQ(out[2].State[OutLevelAboveTrim], True);
    EXPECT_EQ(out[7].State[OutLevelAboveTrim], True);
    EXPECT_EQ(out[0].State[OutChannelOff], True);
    EXPECT_EQ(out[6].State[OutChannelOff], True);
    // Position 34 is 'F' (0x46), so bits 1 and 2 are set: speaker B and the state of the whole
    // output block. Bit 0, speaker A, stays clear.
    EXPECT_EQ(image().OutputBlock.Speaker[0].State[0], False);
    EXPECT_EQ(image().OutputBlock.Speaker[1].State[0], True);
    EXPECT_EQ(image().OutputBlock.State, True);
    // The character of position 35 is kept whole here, not split into flags.
    EXPECT_EQ(state.AutoMixActivity, 'E');
    EXPECT_EQ(image().RemoteSetup.InPort[0].State, True);
    EXPECT_EQ(image().RemoteSetup.InPort[11].State, True);
    EXPECT_EQ(image().RemoteSetup.InPort[6].State, False);
    EXPECT_EQ(image().RemoteSetup.OutPort[1].OnOff, True);
    // 'H' at position 39 is bit 3 of the second output port byte; six ports come before it, so 6 +
    // 3 gives index 9.
    EXPECT_EQ(image().RemoteSetup.OutPort[9].OnOff, True);
    EXPECT_EQ(state.PresentLevelIn[0], 0);
    EXPECT_EQ(state.PresentLevelIn[7], 20);
    EXPECT_EQ(state.PresentLevelOut[0], -25);
    EXPECT_EQ(image().GroupTable[0].Level, 0);
    EXPECT_EQ(image().GroupTable[7].Level, -70);
    EXPECT_EQ(image().SystemStatus.FaderMode, 1);
    // The progress is the byte less '0': '@' is 64, and 64 - 48 = 16.
    EXPECT_EQ(image().SystemStatus.FbrProgress, 16);
    EXPECT_EQ(refreshed, std::vector<int>{ReadKind::Status});
}

TEST_F(StatusReply, FaderModeAndPanelLockComeFromPosition72)
{
    // 'A' sets bit 0, the fader mode, and 'B' sets bit 1, the panel lock. The second reply must
    // also bring the fader mode back to 0, so a clear bit is taken over just as a set one is.
    ASSERT_TRUE(StoreStatus(StatusWith({{72, 'A'}})));
    EXPECT_EQ(image().SystemStatus.FaderMode, 1);
    EXPECT_EQ(image().SystemStatus.PanelLockFlag, False);
    ASSERT_TRUE(StoreStatus(StatusWith({{72, 'B'}})));
    EXPECT_EQ(image().SystemStatus.FaderMode, 0);
    EXPECT_EQ(image().SystemStatus.PanelLockFlag, True);
}

TEST_F(StatusReply, Line4SelectionComesFromPosition70)
{
    // Starts from a selection other than -1, so the first check shows that '0' clears it. Other
    // bytes give the index as byte - '0' - 1: '6' becomes 5.
    image().InputBlock.Line4Select = 3;
    ASSERT_TRUE(StoreStatus(StatusWith({{70, '0'}})));
    EXPECT_EQ(image().InputBlock.Line4Select, -1);
    ASSERT_TRUE(StoreStatus(StatusWith({{70, '6'}})));
    EXPECT_EQ(image().InputBlock.Line4Select, 5);
}

// A scene recalled on the device is applied by the screen refresh, which
// compares the new number with the one before.
TEST_F(StatusReply, RecordsASceneChangeFromTheDeviceForTheRefresh)
{
    ASSERT_TRUE(StoreStatus(StatusWith({{71, '4'}})));
    ASSERT_TRUE(StoreStatus(StatusWith({{71, 'D'}})));
    // The scene number is the byte less '0', so 'D' (68 - 48) is scene 20.
    EXPECT_EQ(image().SystemStatus.SceneNo, 20);
    EXPECT_EQ(state.PrevSceneNo, 4);
    ASSERT_TRUE(StoreStatus(StatusWith({{71, 'D'}})));
    // An accepted reply moves the current number into PrevSceneNo before taking the new one, even
    // if both are equal. After the repeated 'D' both are 20, and the refresh sees no change.
    EXPECT_EQ(state.PrevSceneNo, 20);
    EXPECT_EQ(refreshed.size(), 3u);
}

TEST_F(StatusReply, DeviceMutesOfChannelsGoToTheShadowAndGroupMutesGoLive)
{
    // 'x' is 0x78: besides the '@' base it sets bits 3, 4 and 5, which are output index 9 and both
    // speakers.
    ASSERT_TRUE(StoreStatus(StatusWith({{64, 'A'}, {65, 'B'}, {66, '`'}, {67, 'x'}, {68, 'B'}, {69, 'A'}})));
    EXPECT_EQ(shadow().InputBlock.Channel[MIC1].Switch[SwMuting], True);
    // A channel mute reported by the device reaches the shadow alone; the working image keeps its
    // own value until something else applies it. Speaker mutes behave the same way, but group
    // mutes are written to the image at once.
    EXPECT_EQ(image().InputBlock.Channel[MIC1].Switch[SwMuting], False);
    EXPECT_EQ(shadow().InputBlock.Channel[LINE4A].Switch[SwMuting], True);
    EXPECT_EQ(shadow().OutputBlock.Channel[5].Switch[SwOutMuting], True);
    EXPECT_EQ(shadow().OutputBlock.Channel[9].Switch[SwOutMuting], True);
    EXPECT_EQ(shadow().OutputBlock.Speaker[1].Muting[0], True);
    EXPECT_EQ(image().OutputBlock.Speaker[1].Muting[0], False);
    EXPECT_EQ(image().GroupTable[1].Muting[0], True);
    EXPECT_EQ(image().GroupTable[2].Muting[0], True);
    EXPECT_EQ(image().GroupTable[3].Muting[0], False);
}

// Position 67 holds the mutes of outputs 7 to 10 (bits 0-3) and of speaker
// outputs A and B (bits 4 and 5); each bit must land on its own output alone.
TEST_F(StatusReply, EachMuteBitOfPosition67ReachesOnlyItsOwnOutput)
{
    struct Case {
        const char* what;
        char position67;
        std::array<Boolean, 4> outputs; // OUTPUT 7, OUTPUT 8, RECOUT 1, RECOUT 2
        std::array<Boolean, 2> speakers; // A, B
    };
    for (const Case& c : {Case{"OUTPUT 7", 'A', {True, False, False, False}, {False, False}},
                          Case{"RECOUT 2", 'H', {False, False, False, True}, {False, False}},
                          Case{"speaker A", 'P', {False, False, False, False}, {True, False}},
                          Case{"speaker B", '`', {False, False, False, False}, {False, True}}}) {
        // The cases share one fixture, so each reply must also clear the mute which the case
        // before it left set in the shadow.
        ASSERT_TRUE(StoreStatus(StatusWith({{67, c.position67}}))) << c.what;
        const OutputBlock& device = shadow().OutputBlock;
        for (std::size_t k = 0; k < c.outputs.size(); ++k)
            EXPECT_EQ(device.Channel[6 + k].Switch[SwOutMuting], c.outputs[k]) << c.what << ", output " << 6 + k;
        EXPECT_EQ(device.Speaker[0].Muting[0], c.speakers[0]) << c.what << ", speaker A";
        EXPECT_EQ(device.Speaker[1].Muting[0], c.speakers[1]) << c.what << ", speaker B";
    }
}

// One start condition for MIC 5 or MIC 6, the status byte that reports its microphone or line use,
// and the sensitivity expected afterwards.
struct ShiftCase {
    const char* what;
    int channel;
    char position24;
    // While start-up is pending, a change of use must leave the sensitivity as it is: -55 stays
    // -55.
    Boolean startupPending;
    // The use held before the reply. Despite the name, the test puts it into the working image as
    // well as the shadow.
    Boolean shadowLineMode;
    Integer before;
    Integer after;
};

void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.what; }

class SensitivityShift : public ReplyFixture, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(SensitivityShift, MovesASensitivityLeftInTheOtherRange)
{
    const ShiftCase& c = GetParam();
    const auto ch = static_cast<std::size_t>(c.channel);
    state.StartupPending = c.startupPending;
    image().InputBlock.Channel[ch].Sensitivity = c.before;
    image().InputBlock.Channel[ch].State[LineMode] = c.shadowLineMode;
    shadow().InputBlock.Channel[ch].Sensitivity = c.before;
    shadow().InputBlock.Channel[ch].State[LineMode] = c.shadowLineMode;

    ASSERT_TRUE(Store(ReadKind::Status, 0, StatusWith({{24, c.position24}})));
    // Bit 4 of position 24 is the line use of MIC 5 and bit 5 that of MIC 6, so 'P' (0x50) means
    // MIC 5 and '`' (0x60) means MIC 6.
    const Boolean lineMode = toBoolean(c.position24 & (1 << (4 + c.channel - MIC5)));
    EXPECT_EQ(image().InputBlock.Channel[ch].State[LineMode], lineMode);
    EXPECT_EQ(image().InputBlock.Channel[ch].Sensitivity, c.after);
    // The shift goes into image and shadow alike, so the two still agree and the moved value
    // doesn't look like an edit waiting to be sent.
    EXPECT_EQ(shadow().InputBlock.Channel[ch].Sensitivity, c.after);
    // The line use in the shadow keeps its old value; the reply updates it in the working image
    // alone.
    EXPECT_EQ(shadow().InputBlock.Channel[ch].State[LineMode], c.shadowLineMode);
    // The flag is indexed from MIC 5, 0 or 1, and is set just when the value moved. The next reply
    // clears it again, as the repeat below shows.
    EXPECT_EQ(state.SensitivityShifted[ch - MIC5], c.before != c.after);

    // Repeated, the reply moves nothing more.
    ASSERT_TRUE(Store(ReadKind::Status, 0, StatusWith({{24, c.position24}})));
    EXPECT_EQ(image().InputBlock.Channel[ch].Sensitivity, c.after);
    EXPECT_FALSE(state.SensitivityShifted[ch - MIC5]);
}

// The two ranges lie 50 apart: going to line adds 50 (-55 becomes -5), going back subtracts 50 (0
// becomes -50). A value that doesn't belong to the range being left stays put, such as -5 on the
// way to line or -20 on the way back.
INSTANTIATE_TEST_SUITE_P(Cases, SensitivityShift, ::testing::Values(
    ShiftCase{"MIC5 to line from -55", MIC5, 'P', False, False, -55, -5},
    ShiftCase{"MIC5 to line from the range top", MIC5, 'P', False, False, -45, 5},
    ShiftCase{"MIC5 to line already in line range", MIC5, 'P', False, False, -5, -5},
    ShiftCase{"MIC5 to line during start-up", MIC5, 'P', True, False, -55, -55},
    ShiftCase{"MIC6 to line", MIC6, '`', False, False, -60, -10},
    ShiftCase{"MIC6 back to microphone", MIC6, '@', False, True, 0, -50},
    ShiftCase{"MIC6 back to microphone below the line range", MIC6, '@', False, True, -20, -20},
    ShiftCase{"MIC5 unchanged line use", MIC5, 'P', False, True, -55, -55}));

// Whether a pending edit of each dirty category holds the status reply back:
// those that the reply, or a recall it reports, could undo do. A recall
// copies the working records into the shadow (an unsent name would count as
// sent) and sets the current scene (which a clear or store addresses).
struct PendingEdit {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest demands.
    const char* Name;
    DirtyCategory Category;
    // True if the reply must be dropped while this category has an edit pending.
    bool Holds;
};

void PrintTo(const PendingEdit& row, std::ostream* os) { *os << row.Name; }

const PendingEdit PendingEdits[] = {
    {"Names", DirtyNames, true},
    {"InputStrip", DirtyInputStrip, true},
    {"InputEq", DirtyInputEq, true},
    {"AutoMixOn", DirtyAutoMixOn, true},
    {"Routing", DirtyRouting, true},
    {"Output", DirtyOutput, true},
    {"OutputEq", DirtyOutputEq, true},
    {"Remote", DirtyRemote, true},
    {"FaderGroups", DirtyFaderGroups, true},
    {"Info", DirtyInfo, true},
    {"Lock", DirtyLock, true},
    {"FeedbackSetup", DirtyFeedbackSetup, false}, // its mode is no record a recall copies
    {"SceneRecall", DirtySceneRecall, true},
    {"SceneStore", DirtySceneStore, true},
    {"SceneClear", DirtySceneClear, true},
    {"Mute", DirtyMute, true},
    {"RecallKeys", DirtyRecallKeys, true},
    {"Reset", DirtyReset, false},                 // carries nothing
    {"UserFormat", DirtyUserFormat, false},       // the projector's records are not copied
    {"UserCommands", DirtyUserCommands, false},
    {"UserTest", DirtyUserTest, false},           // carries nothing
    {"AutoMixParams", DirtyAutoMixParams, false}, // not among the automix switch's fields
    {"Unused", DirtyUnused, false},
};
// A new category stops the build until somebody decides whether it holds the reply. Only the
// number of rows is compared, so the new row must name the new category.
static_assert(std::size(PendingEdits) == DirtyCategoryCount, "every category has its row");

class StatusReplyHold : public ReplyFixture, public ::testing::WithParamInterface<PendingEdit> {};

// A held reply is consumed without effect, its scene change too: the next
// reply, once the edit has gone, reports the change again and it is taken.
TEST_P(StatusReplyHold, APendingEditHoldsTheReplyWhenItsFieldsCouldBeUndone)
{
    image() = SampleImage();
    // A connection under way, whose device has reported its scene before.
    link.ReadBack.StatusApplied();
    // Full copies taken before the reply, since image() and state are changed in place.
    const ImageStore before = store;
    const ReplyState stateBefore = state;
    // Carries a meter, a mute and a new scene together, so a reply that was applied only in part
    // would show up in the comparisons below.
    const std::string recall = StatusWith({{0, '@'}, {71, '5'}, {64, 'A'}});
    link.DirtyFlags[static_cast<std::size_t>(GetParam().Category)] = True;
    // A held reply still counts as a good one: Store returns true although nothing is stored.
    ASSERT_TRUE(Store(ReadKind::Status, 0, recall));
    if (GetParam().Holds) {
        EXPECT_EQ(store.Image, before.Image);
        EXPECT_EQ(store.DeviceShadow, before.DeviceShadow);
        // If PrevSceneNo moved on here, the scene change could be lost before the refresh had seen
        // it.
        EXPECT_EQ(state.PrevSceneNo, stateBefore.PrevSceneNo);
        EXPECT_TRUE(refreshed.empty());

        link.DirtyFlags[static_cast<std::size_t>(GetParam().Category)] = False;
        ASSERT_TRUE(Store(ReadKind::Status, 0, recall));
    }
    // Both kinds of row end here. For a category that doesn't hold, the first reply was applied
    // with its flag still set; for the others it was the second reply, so one refresh is expected
    // either way.
    EXPECT_EQ(image().SystemStatus.SceneNo, 5);
    EXPECT_EQ(state.PrevSceneNo, before.Image.SystemStatus.SceneNo) << "the refresh sees the scene change";
    EXPECT_EQ(refreshed, std::vector<int>{ReadKind::Status});
}

INSTANTIATE_TEST_SUITE_P(Categories, StatusReplyHold, ::testing::ValuesIn(PendingEdits),
                         [](const ::testing::TestParamInfo<PendingEdit>& info) { return std::string(info.param.Name); });

TEST_F(StatusReply, NotesWhenTheDeviceReportsTheLockOtherwise)
{
    ASSERT_TRUE(StoreStatus(StatusWith({{72, 'B'}})));
    EXPECT_TRUE(isTrue(image().SystemStatus.PanelLockFlag));
    // Says whether this very reply changed the lock. It is set for locking and unlocking alike,
    // and a reply that repeats the known state resets it.
    EXPECT_TRUE(state.PanelLockChanged);
    ASSERT_TRUE(StoreStatus(StatusWith({{72, 'B'}})));
    EXPECT_FALSE(state.PanelLockChanged);
    ASSERT_TRUE(StoreStatus(StatusWith({{72, '@'}})));
    EXPECT_FALSE(isTrue(image().SystemStatus.PanelLockFlag));
    EXPECT_TRUE(state.PanelLockChanged);
}

TEST_F(StatusReply, IsHeldDuringABulkTransferThePresetACopyAndAnUnsentEditorSet)
{
    // Raises one flag at a time and lowers it again, so each must hold the reply by itself. The
    // scene stays 0 and no refresh is asked for until all four are down.
    for (Boolean* busy : {&link.BulkBusy, &state.PresetBusy, &state.CopyBusy, &state.EditorSetUnsent}) {
        *busy = True;
        EXPECT_TRUE(StoreStatus(StatusWith({{71, '9'}})));
        EXPECT_EQ(image().SystemStatus.SceneNo, 0);
        *busy = False;
    }
    EXPECT_TRUE(refreshed.empty());
    ASSERT_TRUE(StoreStatus(StatusWith({{71, '9'}})));
    EXPECT_EQ(image().SystemStatus.SceneNo, 9);
}


} // namespace
} // namespace kdm::test
