// The whole-image transfers over the in-process device: what goes on the
// wire for each op and firmware generation, how the progress bar and the
// editor window follow, what the device and the shadow hold afterwards, and
// how a transfer gets past an unanswered command or a lost link.

#include "link/bulk_fixture.h"
#include "link/device_blocks.h"
#include "link/dirty_categories.h"
#include "link/logging_transfers.h"
#include "link/sync_ops.h"
#include "support/device_values.h"
#include "support/sample_image.h"

#include <gmock/gmock.h>

namespace kdm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The scene the user had chosen before a write of everything.
constexpr Integer UserScene = 3;

// Keeps the four-character command code and drops the selector and data, so "CSTR1..." and
// "CSTR2..." both become "CSTR". Tests use it to check the order of commands whatever they are
// addressed to.
QList<QByteArray> Codes(const QList<QByteArray>& frames)
{
    QList<QByteArray> codes;
    for (const QByteArray& frame : frames)
        codes.append(frame.left(4));
    return codes;
}

// The sample parameters with the rig's running state (port, on line).
void LoadSample(BulkRig& rig)
{
    // Copied by value before the image is replaced as a whole. Without this the sample's own
    // status would overwrite the on-line flag that Connect set, and the transfer under test would
    // start from the wrong link state.
    const SystemStatus running = rig.Image().SystemStatus;
    rig.Image() = SampleImage();
    rig.Image().SystemStatus = running;
}

// Marks all scenes as stored and makes their headers tell them apart, so that a scene written to
// or read from the wrong place shows up in the comparison with the device.
void StoreEveryScene(ParameterImage& image)
{
    image.SceneEmpty.fill(False);
    for (std::size_t s = 0; s < SceneCount; ++s) {
        image.SceneHeader.SceneTable[s].Name = Text<8>("SCENE");
        // Position 6 leaves one place after the five letters of "SCENE"; s = 0 gives 'A' and s =
        // 19 gives 'T', so no two of the twenty names are equal.
        image.SceneHeader.SceneTable[s].Name[6] = static_cast<std::uint8_t>('A' + s);
        // Runs over filter entries 1 to 10 and then repeats: s = 9 sets entry 10 and s = 10 sets
        // entry 1 again. Scenes ten apart share a filter entry but still differ in name.
        image.SceneHeader.SceneTable[s].RecallFilter[1 + s % 10] = True;
    }
}

// A fresh image as before a download: only the running state.
void ForgetTheImage(BulkRig& rig)
{
    const SystemStatus running = rig.Image().SystemStatus;
    rig.Image() = {};
    rig.Image().SystemStatus = running;
    // The shadow is emptied together with the image; otherwise records left from the preceding
    // write could pass for ones the read brought back.
    rig.session.Store.DeviceShadow = {};
}

// The expected nesting: the editor is disabled before the progress dialog appears and enabled
// after it is hidden. It holds no scene texts, so transfers of stored scenes are compared through
// RecordingDisplay::Frame().
const QStringList ProgressFrame{"editor off", "show", "hide", "editor on"};

// --- the firmware generation ----------------------------------------------------

struct VersionCase {
    const char* text;
    FirmwareGeneration generation;
    const char* stored; // the text after trimming
};

class VersionChoice : public ::testing::TestWithParam<VersionCase> {};

// TrimDeviceVersion changes its argument in place, so the second check looks at what the first one
// left behind. Swapping the two would compare the untrimmed text.
TEST_P(VersionChoice, TrimmedTextSelectsTheRoutineByValue)
{
    NameText version = Text<8>(GetParam().text);
    EXPECT_EQ(GenerationOf(TrimDeviceVersion(version)), GetParam().generation);
    EXPECT_EQ(version, Text<8>(GetParam().stored));
}

// The choice is by numeric value: 1.19 is still below 1.2, 1.10 equals 1.1, and 1.05 lies below
// 1.1. Leading blanks are trimmed, while text that does not start with a number, such as "V1.2" or
// an empty reply, falls back to the oldest generation.
INSTANTIATE_TEST_SUITE_P(Versions, VersionChoice, ::testing::Values(
    VersionCase{" 1.1", FirmwareGeneration::From11, "1.1"},
    VersionCase{"1.19", FirmwareGeneration::From11, "1.19"},
    VersionCase{"1.10", FirmwareGeneration::From11, "1.10"},
    VersionCase{"1.2", FirmwareGeneration::From12, "1.2"},
    VersionCase{"  1.30", FirmwareGeneration::From12, "1.30"},
    VersionCase{"2.0", FirmwareGeneration::From12, "2.0"},
    VersionCase{"1.05", FirmwareGeneration::Before11, "1.05"},
    VersionCase{"", FirmwareGeneration::Before11, ""},
    VersionCase{"V1.2", FirmwareGeneration::Before11, "V1.2"}));

// Each logged call reads as routine, op and selector. So "11:1,0" is SyncDevice11 with op 1 (read
// everything) and selector 0, and "10:0,0" is SyncDevice10 with op 0 (write everything).
TEST(SyncWholeImage, RunsTheOpOfTheVersionsRoutineForTheCurrentSettings)
{
    LoggingTransfers transfers;
    NameText version = Text<8>(" 1.15");
    SyncWholeImage(transfers, version, SyncOp::ReadEverything);
    version = Text<8>("1.02");
    SyncWholeImage(transfers, version, SyncOp::WriteEverything);
    version = Text<8>("1.3");
    SyncWholeImage(transfers, version, SyncOp::ReadEverything);
    EXPECT_THAT(transfers.Calls, ElementsAre("11:1,0", "10:0,0", "12:1,0"));
}

TEST(ProgressPercent, RoundsHalvesToTheEvenPercent)
{
    struct Case {
        double done, total;
        int percent;
    };
    // The cases that fall exactly on a half are 1/8 = 12.5 to 12, 3/8 = 37.5 to 38, 1/200 = 0.5 to
    // 0 and 3/200 = 1.5 to 2. A total of zero gives 0 percent instead of a division by zero.
    for (const Case c : {Case{1, 9, 11}, Case{5, 9, 56}, Case{8, 9, 89}, Case{2, 7, 29}, Case{1, 8, 12},
                         Case{3, 8, 38}, Case{1, 200, 0}, Case{3, 200, 2}, Case{160, 180, 89}, Case{1, 0, 0}})
        EXPECT_EQ(ProgressPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

// --- write everything and read everything, by generation --------------------------

struct Generation {
    const char* firmware;
    // Excludes the scene headers, which the tests add as SceneCount.
    int currentWrites; // commands of the current settings, selector 0
    // Compared with the end of the recorded sequence only; the commands before it are covered by
    // the count, and for firmware 1.02 by the full list in SendsEveryCommandInTheDevicesOrder.
    QList<QByteArray> writeTail;
    int currentReads;
    QList<QByteArray> readTail;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Generation. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Generation& g, std::ostream* os) { *os << g.firmware; }

// The thirteen commands that firmware from 1.1 on takes in addition. They serve both as part of
// the write tails and as the complete expected traffic of the UserDefineSet op, so a change here
// affects both.
const QList<QByteArray> UserWrites{"CUDF", "CUON", "CUST", "CUV1", "CUV2", "CUS1", "CUS2",
                                   "CUR1", "CUR2", "CUC1", "CUC2", "CUL1", "CUL2"};
const QList<QByteArray> UserReads{"RUDF", "RUON", "RUST", "RUV1", "RUV2", "RUS1", "RUS2",
                                  "RUR1", "RUR2", "RUC1", "RUC2", "RUL1", "RUL2"};

// The current settings' mutes, one by one.
const QList<QByteArray> MuteWrites(MuteNumberCount, "CMUT");

// One firmware for each generation. The counts build on each other: 44 writes before 1.1, 44 + 13
// user commands = 57 from 1.1, and one more for CAMP = 58 from 1.2; the reads go 65, 78, 79 in the
// same way. Mutes are written one command per mute number but read back with a single RMTS.
std::vector<Generation> Generations()
{
    return {
        {"1.02", 44 + MuteNumberCount, QList<QByteArray>{"CINF", "CLCK", "CSEL", "CRSA"} + MuteWrites, 65,
         {"RSCI", "RRSA", "RVER", "RMTS"}},
        {"1.15", 57 + MuteNumberCount, QList<QByteArray>{"CRSA"} + UserWrites + MuteWrites, 78,
         QList<QByteArray>{"RMTS"} + UserReads},
        {"1.20", 58 + MuteNumberCount, QList<QByteArray>{"CRSA"} + UserWrites + QList<QByteArray>{"CAMP"} + MuteWrites,
         79, QList<QByteArray>{"RMTS"} + UserReads + QList<QByteArray>{"RAMP"}},
    };
}

class WholeImage : public ::testing::TestWithParam<Generation> {
protected:
    // Connect uses ASSERT macros, which return only from Connect itself. The wrapper stops the
    // test here when the connection fails, instead of letting it run on with an unread device
    // version.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(rig.Connect()); }
    // Passes the version that Connect read from the device, so the routine is chosen by the
    // device's reply and not by the test parameter.
    void Sync(Integer op) { SyncWholeImage(rig.sync, rig.session.Replies.DeviceVersion, op); }
    // The 0.5 is needed because the conversion truncates: 1.15 * 100 comes out just below 115 in
    // binary floating point and would become 114.
    int Hundredths() const { return static_cast<int>(QByteArray(GetParam().firmware).toDouble() * 100 + 0.5); }

    // GoogleTest builds a new fixture for each test, with the parameter already set, so every case
    // starts with a fresh device of its firmware.
    BulkRig rig{GetParam().firmware};
};

TEST_P(WholeImage, WriteWithoutStoredScenesSendsTheHeadersThenTheCurrentSettings)
{
    LoadSample(rig);
    // With no scene stored, a write sends just a header for each scene, and the count below
    // depends on that.
    rig.Image().SceneEmpty.fill(True);
    rig.Image().InputBlock.Line4Select = -1;
    rig.Image().SceneHeader.CurrentScene = UserScene;
    Sync(SyncOp::WriteEverything);

    const QList<QByteArray>& frames = rig.port.Frames;
    ASSERT_EQ(frames.size(), SceneCount + GetParam().currentWrites);
    // Scene selectors start at 1 because selector 0 addresses the current settings; scene index 0
    // therefore goes out as "CSTR1".
    for (int s = 0; s < SceneCount; ++s)
        EXPECT_EQ(frames[s].left(5), "CSTR" + QByteArray(1, SelectorChar(s + 1)));
    const QList<QByteArray> current = Codes(frames.mid(SceneCount));
    EXPECT_FALSE(current.contains("CMTS")) << "no all-mutes command to the current settings";
    EXPECT_TRUE(frames.contains("CSEL0")) << "no LINE 4 source: CSEL with sub 0";
    EXPECT_EQ(current.mid(current.size() - GetParam().writeTail.size()), GetParam().writeTail);

    // Empty scenes plan no progress steps, so the bar receives nothing but the closing 100.
    EXPECT_THAT(rig.display.Progress, ElementsAre(100));
    EXPECT_EQ(rig.display.Events, ProgressFrame);
    EXPECT_FALSE(isTrue(rig.State().BulkBusy));
    // The transfer must leave the idle poll running again, otherwise the link would go quiet after
    // it.
    EXPECT_TRUE(rig.session.Link.StatusPollRunning());
    // The headers went out through the current scene; the user's is current again.
    EXPECT_EQ(rig.Image().SceneHeader.CurrentScene, UserScene);
    EXPECT_EQ(rig.session.Store.DeviceShadow.SceneHeader.CurrentScene, UserScene);
    EXPECT_TRUE(ValuesDifferingFromTheDevice(rig.Image(), rig.port.Blocks(), Hundredths()).isEmpty());
}

TEST_P(WholeImage, WriteLeavesTheShadowHoldingWhatWasSent)
{
    LoadSample(rig);
    Sync(SyncOp::WriteEverything);
    const ParameterImage& image = rig.Image();
    const DeviceShadowRecords& shadow = rig.session.Store.DeviceShadow;
    EXPECT_EQ(shadow.InputBlock, image.InputBlock);
    EXPECT_EQ(shadow.RoutingMatrix, image.RoutingMatrix);
    EXPECT_EQ(shadow.OutputBlock, image.OutputBlock);
    EXPECT_EQ(shadow.GroupTable, image.GroupTable);
    EXPECT_EQ(shadow.RemoteSetup, image.RemoteSetup);
    EXPECT_EQ(shadow.SceneHeader.InfoText, image.SceneHeader.InfoText);
    // Only a generation that sends them believes the device holds them.
    const bool user = Hundredths() >= 110;
    // Compares two truth values, so it also demands that the records differ when the generation
    // does not send them. A shadow that claimed unsent records would make a later comparison skip
    // a change the device never received.
    EXPECT_EQ(shadow.UserCommands == image.UserCommands, user);
    EXPECT_EQ(shadow.AutoMixData == image.AutoMixData, Hundredths() >= 120);
    // The live records are the current settings again, not the last scene sent.
    EXPECT_EQ(image.InputBlock, SampleImage().InputBlock);
}

// A projector code the device cannot take (a file's unknown model) never
// stops the machine types: the set-up goes with the device's own code. With
// the device's own not known either, nothing of it goes, the shadow keeps
// what the device holds, and the transfer counts the command as not sent.
TEST_P(WholeImage, AProjectorCodeTheDeviceCannotTakeGoesAsItsOwnReadFirstWhenNotKnown)
{
    LoadSample(rig);
    DeviceShadowRecords& shadow = rig.session.Store.DeviceShadow;
    // The image asks for a code that cannot be sent, while the shadow below supplies 3 as the
    // device's own. The changed type of port 0 shows whether the rest of the set-up still gets
    // through.
    rig.Image().RemoteSetup.Projector.Code = NoProjectorCode;
    rig.Image().RemoteSetup.Machine.Port[0].Type = 5;
    shadow.RemoteSetup.Projector.Code = 3; // read from the device before
    shadow.ProjectorCodeKnown = true;
    Sync(SyncOp::WriteEverything);
    // Character 0 of this block is the type of machine port 0 and character 22 is the projector
    // code. Type 5 with the shadow's code 3 must therefore give '5' and '3'.
    const QByteArray held = rig.port.Blocks().value(QStringLiteral("SIO -"));
    ASSERT_EQ(held.size(), 24);
    EXPECT_EQ(held.at(0), '5');
    EXPECT_EQ(held.at(22), '3');
    // The code was already known, so no extra read may appear on the wire.
    EXPECT_FALSE(Codes(rig.port.Frames).contains("RSIO"));
    EXPECT_EQ(rig.State().BulkUnsent, 0);
    EXPECT_EQ(shadow.RemoteSetup.Projector.Code, 3);
    EXPECT_EQ(shadow.RemoteSetup.Machine.Port[0].Type, 5);

    // Not known: the device is asked for it, and the set-up goes with it.
    rig.port.Frames.clear();
    shadow.ProjectorCodeKnown = false;
    rig.Image().RemoteSetup.Machine.Port[0].Type = 6;
    Sync(SyncOp::WriteEverything);
    const QList<QByteArray> codes = Codes(rig.port.Frames);
    ASSERT_TRUE(codes.contains("RSIO"));
    // The read has to come first, because the set-up command carries the code that the read
    // returns.
    EXPECT_LT(codes.indexOf("RSIO"), codes.indexOf("CSIO"));
    EXPECT_EQ(rig.port.Blocks().value(QStringLiteral("SIO -")).at(0), '6');
    EXPECT_EQ(rig.port.Blocks().value(QStringLiteral("SIO -")).at(22), '3');
    EXPECT_EQ(rig.State().BulkUnsent, 0);
    EXPECT_EQ(shadow.RemoteSetup.Projector.Code, 3);
    EXPECT_TRUE(shadow.ProjectorCodeKnown);
    // The substitute code goes to the device and the shadow only; the user's image keeps its own
    // value, even though that value cannot be sent.
    EXPECT_EQ(rig.Image().RemoteSetup.Projector.Code, NoProjectorCode);
    EXPECT_EQ(rig.Image().RemoteSetup.Machine.Port[0].Type, 6);

    // The read unanswered: the set-up cannot go, and counts once, as the read given up.
    rig.port.Frames.clear();
    shadow.ProjectorCodeKnown = false;
    rig.Image().RemoteSetup.Machine.Port[0].Type = 7;
    // A frame for which Silent returns true gets no reply. Here that is just the projector read,
    // so every other command of the transfer is still answered.
    rig.port.Silent = [](const QByteArray& frame) { return frame == "RSIO"; };
    Sync(SyncOp::WriteEverything);
    EXPECT_FALSE(Codes(rig.port.Frames).contains("CSIO"));
    // Still '6' from the second transfer: the type 7 set in the image did not reach the device,
    // and the shadow checked below has to agree with the device and not with the image.
    EXPECT_EQ(rig.port.Blocks().value(QStringLiteral("SIO -")).at(0), '6');
    EXPECT_EQ(rig.State().BulkGiveUps, 1);
    EXPECT_EQ(rig.State().BulkUnsent, 0);
    EXPECT_EQ(shadow.RemoteSetup.Machine.Port[0].Type, 6);
    EXPECT_FALSE(shadow.ProjectorCodeKnown);
}

TEST_P(WholeImage, ReadWithoutStoredScenesReadsStatusSceneFiltersAndTheCurrentSettings)
{
    Sync(SyncOp::ReadEverything);

    const QList<QByteArray> codes = Codes(rig.port.Frames);
    // The two extra commands are the status read and the scene header read, which come ahead of
    // the current settings.
    ASSERT_EQ(codes.size(), 2 + GetParam().currentReads);
    EXPECT_EQ(codes.mid(0, 2), (QList<QByteArray>{"RAST", "RSTR"}));
    EXPECT_EQ(codes.mid(codes.size() - GetParam().readTail.size()), GetParam().readTail);
    EXPECT_THAT(rig.display.Progress, ElementsAre(100));
    EXPECT_EQ(rig.display.Events, ProgressFrame);
    // The remembered scene number must follow the one just read, so that the two do not look like
    // a scene change.
    EXPECT_EQ(rig.session.Replies.PrevSceneNo, rig.Image().SystemStatus.SceneNo);
    EXPECT_FALSE(isTrue(rig.State().BulkBusy));
    // The image now holds the device's factory state.
    EXPECT_EQ(rig.Image().InputBlock.Channel[MIC1].Name, Text<8>("MIC 1"));
    // ElementsAre() with no arguments demands an empty list like isEmpty() does, but prints the
    // differing values when it fails.
    EXPECT_THAT(ValuesDifferingFromTheDevice(rig.Image(), rig.port.Blocks(), Hundredths()), ElementsAre());
}

TEST_P(WholeImage, ReadKeepsTheRecordsTheDeviceDoesNotHold)
{
    LoadSample(rig);
    const ParameterImage editor = rig.Image();
    rig.session.Store.DeviceShadow = {}; // nothing of the projector set or automix sent or read yet
    Sync(SyncOp::ReadEverything);
    const ParameterImage& image = rig.Image();
    const bool projectorSet = Hundredths() >= 110;
    // Both sides are truth values. With firmware 1.15, for example, the user commands must have
    // been replaced by the device's, while the automix data must still be the editor's. This works
    // because the sample differs from the device's factory values.
    EXPECT_EQ(image.UserCommands == editor.UserCommands, !projectorSet);
    EXPECT_EQ(image.defPJ_Format == editor.defPJ_Format, !projectorSet);
    EXPECT_EQ(image.AutoMixData == editor.AutoMixData, Hundredths() < 120);
    if (Hundredths() >= 120)
        EXPECT_EQ(image.AutoMixData, AutoMixDefaults) << "the device's factory parameters";
}

TEST_P(WholeImage, EveryStoredSceneGoesToTheDeviceAndComesBack)
{
    LoadSample(rig);
    StoreEveryScene(rig.Image());
    Sync(SyncOp::WriteEverything);
    // Nine planned steps for each of the twenty scenes.
    EXPECT_EQ(rig.sync.Progress().Total, 180);
    // 8 of 9 planned steps for each scene written, then the current settings.
    ASSERT_EQ(rig.display.Progress.size(), 8u * SceneCount + 1);
    // The last scene step is the 160th of 180, which is 88.9 percent and rounds to 89. The bar
    // then jumps to 100 once the current settings are through.
    EXPECT_EQ(rig.display.Progress[8 * SceneCount - 1], 89);
    EXPECT_EQ(rig.display.Progress.back(), 100);
    EXPECT_THAT(ValuesDifferingFromTheDevice(rig.Image(), rig.port.Blocks(), Hundredths()), ElementsAre());

    // With image and shadow emptied, whatever matches the device after the next transfer must have
    // come from the read.
    ForgetTheImage(rig);
    rig.display = {};
    rig.port.Frames.clear();
    Sync(SyncOp::ReadEverything);
    // A read uses all nine steps per scene, so step 180 already shows 100 and the closing value
    // repeats it, which makes 181 entries.
    ASSERT_EQ(rig.display.Progress.size(), 9u * SceneCount + 1);
    EXPECT_EQ(rig.display.Progress[9 * SceneCount - 1], 100);
    EXPECT_EQ(rig.display.Events.filter("SCENE No.").size(), SceneCount);
    // Every scene read as stored, so that the comparison covers each.
    EXPECT_THAT(rig.Image().SceneEmpty, ::testing::Each(False));
    EXPECT_THAT(ValuesDifferingFromTheDevice(rig.Image(), rig.port.Blocks(), Hundredths()), ElementsAre());
}

INSTANTIATE_TEST_SUITE_P(Firmware, WholeImage, ::testing::ValuesIn(Generations()),
                         [](const ::testing::TestParamInfo<Generation>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so the dot is removed: "1.02" becomes "v102".
                             return "v" + std::string(info.param.firmware).erase(1, 1);
                         });

// The wire order of a write-everything before firmware 1.1, command by
// command: the twenty scene headers, then the current settings with the
// remote ports ahead of the machine and projector set.
TEST(WriteEverything, SendsEveryCommandInTheDevicesOrder)
{
    BulkRig rig{"1.02"};
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    LoadSample(rig);
    rig.Image().SceneEmpty.fill(True);
    SyncWholeImage(rig.sync, rig.session.Replies.DeviceVersion, SyncOp::WriteEverything);

    QList<QByteArray> expected(SceneCount, "CSTR");
    expected += {"CIM1", "CIM2", "CIM3", "CIM4", "CIM5", "CIM6", "CIL3", "CIL4",
                 "CAMX",
                 "CRL1", "CRL2", "CRL3", "CRL4", "CRL5", "CRL6", "CRL7", "CRL8", "CRR1", "CRR2",
                 "COL1", "COL2", "COL3", "COL4", "COL5", "COL6", "COL7", "COL8", "COR1", "COR2",
                 "COSP", "CPIO", "CSIO",
                 "CGFA", "CGFB", "CGF1", "CGF2", "CGF3", "CGF4", "CGF5", "CGF6",
                 "CINF", "CLCK", "CSEL", "CRSA"};
    // The mutes come last, after the 20 headers and 44 other commands, so that channel and group
    // writes cannot follow them.
    expected += QList<QByteArray>(MuteNumberCount, "CMUT");
    EXPECT_THAT(Codes(rig.port.Frames), ElementsAreArray(expected));
}

// --- scene transfers ------------------------------------------------------------

class OneScene : public ::testing::Test {
protected:
    // Starts with every scene marked empty; a test then stores just the one it needs, and the
    // progress steps belong to that scene alone.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(rig.Connect());
        LoadSample(rig);
        rig.Image().SceneEmpty.fill(True);
    }
    BulkRig rig;
};

// SceneEmpty counts from 0, so index 4 is scene 5, as the dialog text shows. A write stops at 8/9
// = 89 percent and then closes with 100; a read reaches 9/9 = 100 by itself and closes with a
// second 100.
TEST_F(OneScene, WriteAdvancesEightOfNineStepsAndReadAllNine)
{
    rig.Image().SceneEmpty[4] = False;
    rig.sync.SyncDevice12(SyncOp::WriteEverything, 0);
    EXPECT_THAT(rig.display.Progress, ElementsAre(11, 22, 33, 44, 56, 67, 78, 89, 100));
    EXPECT_TRUE(rig.display.Events.contains("SCENE No.5"));
    // The stored scene goes out before the current settings, so the first CIM1 must carry selector
    // 5 and the data of scene 5.
    EXPECT_EQ(rig.port.FramesOf({"CIM1"}).first(), SetWriteCommand(
        [&] {
            // The scene is recalled into a copy, since recalling into the rig's image would change
            // the current settings that the test goes on using.
            ParameterImage scene = rig.Image();
            RecallSceneSection(scene, SectionInputFunction, 5);
            RecallSceneSection(scene, SectionInputFader, 5);
            return scene;
        }(),
        WriteKind::InputChannel, 5, 0));

    ForgetTheImage(rig);
    rig.display = {};
    rig.sync.SyncDevice12(SyncOp::ReadEverything, 0);
    EXPECT_THAT(rig.display.Progress, ElementsAre(11, 22, 33, 44, 56, 67, 78, 89, 100, 100));
}

TEST_F(OneScene, TwentiethSceneTravelsWithTheSelectorOfMemoryTwenty)
{
    // SceneEmpty counts from 0 but SceneMemory from 1, so index 19 here and memory 20 below are
    // the same scene.
    rig.Image().SceneEmpty[19] = False;
    rig.Image().SceneMemory[20].InputBlock.Channel[MIC3].Fader = 6;
    rig.sync.SyncDevice10(SyncOp::WriteEverything, 0);
    // Skips the first SceneCount frames. The next 40 all belong to scene 20 and end with its own
    // CSTR.
    const QList<QByteArray> scene = rig.port.Frames.mid(SceneCount, 40);
    for (const QByteArray& frame : scene) {
        if (!frame.startsWith("CAMX"))
            EXPECT_EQ(frame[4], 'D') << frame.left(4).constData();
    }
    EXPECT_EQ(Codes(scene).back(), "CSTR");
    // mid(5) cuts the four-character code and the selector off the expected command, leaving the
    // data as the device stores it.
    EXPECT_EQ(rig.port.Device().store().block("IM3", 'D'), SetWriteCommand(
        [&] {
            ParameterImage copy = rig.Image();
            copy.InputBlock = copy.SceneMemory[20].InputBlock;
            return copy;
        }(),
        WriteKind::InputChannel, 20, MIC3).mid(5));

    rig.port.Frames.clear();
    rig.sync.SyncDevice10(SyncOp::ReadEverything, 0);
    // Starts after the status and header reads that open every read of everything.
    const QList<QByteArray> reads = rig.port.Frames.mid(2, 41);
    EXPECT_TRUE(reads.contains("RIM3D"));
    EXPECT_TRUE(reads.contains("RSCI1")) << "a scene read asks for scene 1's name";
    EXPECT_EQ(rig.Image().SceneMemory[20].InputBlock.Channel[MIC3].Fader, 6);
}

// --- the partial transfers ---------------------------------------------------------

struct BlockSetCase {
    Integer op;
    // 0 addresses the current settings, other values a scene memory.
    Integer selector;
};

class SceneBlockSet : public ::testing::TestWithParam<BlockSetCase> {};

// The 39 commands are grouped into seven progress rows: 1/7 is 14 percent, 2/7 rounds to 29, and
// 7/7 is 100. Unlike the whole-image transfers, no second closing value follows.
TEST_P(SceneBlockSet, SendsSevenRowsToTheSelectedMemory)
{
    BulkRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    LoadSample(rig);
    rig.sync.SyncDevice10(GetParam().op, GetParam().selector);

    const QList<QByteArray>& frames = rig.port.Frames;
    ASSERT_EQ(frames.size(), 39);
    const char selector = SelectorChar(GetParam().selector);
    for (const QByteArray& frame : frames) {
        if (frame.startsWith("CAMX"))
            EXPECT_EQ(frame, SetWriteCommand(rig.Image(), WriteKind::AutoMixSwitch, 0, 0)) << "no selector";
        else
            EXPECT_EQ(frame[4], selector) << frame.left(4).constData();
    }
    EXPECT_EQ(Codes(frames).back(), "CMTS");
    EXPECT_THAT(rig.display.Progress, ElementsAre(14, 29, 43, 57, 71, 86, 100));
    EXPECT_EQ(rig.display.Events, ProgressFrame);
}

INSTANTIATE_TEST_SUITE_P(Ops, SceneBlockSet, ::testing::Values(BlockSetCase{SyncOp::OpenedScene, 0},
                                                                BlockSetCase{SyncOp::SceneBlockSet, 7}));

struct ShownCase {
    Integer screen;
    const char* firstCode; // nullptr: only the mutes
    int channels;
    // Whether the editor window is disabled and enabled around the transfer.
    bool editor;
};

class ShownChannels : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownChannels, SendsTheChannelsOfTheScreenAndSixteenMutesWithoutTheDialog)
{
    BulkRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    LoadSample(rig);
    rig.Image().SystemStatus.CurrentScreen = GetParam().screen;
    rig.Image().OutputBlock.Channel[7].Switch[SwOutMuting] = True;
    // Selector 3 is passed on purpose: the channel frames must still carry '0', since this op
    // addresses the current settings whatever selector it gets.
    rig.sync.SyncDevice10(SyncOp::ShownChannels, 3);

    const QList<QByteArray>& frames = rig.port.Frames;
    ASSERT_EQ(frames.size(), GetParam().channels + 16);
    if (GetParam().firstCode)
        EXPECT_EQ(frames.first().left(5), QByteArray(GetParam().firstCode) + '0');
    const QList<QByteArray> mutes = frames.mid(GetParam().channels);
    for (int m = 0; m < 16; ++m)
        EXPECT_EQ(mutes[m], SetWriteCommand(rig.Image(), WriteKind::Mute, 0, static_cast<Integer>(m)));
    // No "show" or "hide" is expected on any screen, and on the automix screen not even the editor
    // window is touched.
    EXPECT_EQ(rig.display.Events, (GetParam().editor ? QStringList{"editor off", "editor on"} : QStringList{}));
    EXPECT_EQ(rig.session.Store.DeviceShadow.OutputBlock, rig.Image().OutputBlock);
}

// Input screens send 8 strips and output screens 10 channels. The block and automix screens have
// no channels of their own, which leaves the sixteen mutes.
INSTANTIATE_TEST_SUITE_P(Screens, ShownChannels, ::testing::Values(
    ShownCase{ScreenInput, "CIM1", 8, true}, ShownCase{ScreenInputEq, "CIM1", 8, true},
    ShownCase{ScreenOutput, "COL1", 10, true}, ShownCase{ScreenOutputEq, "COL1", 10, true},
    ShownCase{ScreenBlock, nullptr, 0, true}, ShownCase{ScreenAutomix, nullptr, 0, false}));

TEST(InputRows, StripsAndMutesOfTheEightInputStrips)
{
    BulkRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    LoadSample(rig);
    rig.Image().InputBlock.Channel[LINE3].Switch[SwMuting] = True;
    rig.sync.SyncDevice10(SyncOp::InputStrips, 0);
    EXPECT_THAT(Codes(rig.port.Frames), ElementsAre("CIM1", "CIM2", "CIM3", "CIM4", "CIM5", "CIM6", "CIL3", "CIL4"));
    rig.port.Frames.clear();
    rig.sync.SyncDevice10(SyncOp::InputMutes, 0);
    ASSERT_EQ(rig.port.Frames.size(), 8);
    // The strip number is also the mute number and the position in the sequence, so LINE3 can
    // index the frames. Being the strip muted above, it proves that the switch itself is sent.
    EXPECT_EQ(rig.port.Frames[LINE3], SetWriteCommand(rig.Image(), WriteKind::Mute, 0, LINE3));
    EXPECT_EQ(rig.session.Store.DeviceShadow.InputBlock, rig.Image().InputBlock);
    // Two transfers, each with its own disable and enable, and neither with the progress dialog.
    EXPECT_EQ(rig.display.Events, (QStringList{"editor off", "editor on", "editor off", "editor on"}));
}

TEST(UserDefineSet, SendsExactlyTheThirteenCommandsAndShowsTheEditorAgain)
{
    BulkRig rig("1.20");
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    LoadSample(rig);
    rig.sync.CloseUserDefineEditor = [&] { rig.display.Events << "close editor"; };
    // Runs in the middle of the transfer, after the dialog is hidden and before the editor window
    // is enabled, so the poll check inside it sees the link as it is while the modal editor is
    // open.
    rig.sync.ShowUserDefineEditorModal = [&] {
        rig.display.Events << "show editor";
        EXPECT_FALSE(rig.session.Link.StatusPollRunning()) << "no status poll while the editor is shown";
    };
    // Copies taken before the transfer, to prove below that a set of user commands leaves the
    // scene memories and the bulk backup alone.
    const ParameterImage before = rig.Image();
    const BulkBackupRecords backup = rig.session.Store.BulkBackup;
    rig.sync.SyncDevice11(SyncOp::UserDefineSet, 0);

    EXPECT_EQ(Codes(rig.port.Frames), UserWrites);
    // This op begins by showing 0 and then takes one step per command: 1/13 is 7.7 and shows 8,
    // 7/13 is 53.8 and shows 54. That makes 14 values for 13 commands.
    EXPECT_THAT(rig.display.Progress, ElementsAre(0, 8, 15, 23, 31, 38, 46, 54, 62, 69, 77, 85, 92, 100));
    EXPECT_EQ(rig.display.Events,
              (QStringList{"editor off", "close editor", "show", "hide", "show editor", "editor on"}));
    EXPECT_EQ(rig.session.Store.DeviceShadow.UserCommands, rig.Image().UserCommands);
    EXPECT_EQ(rig.session.Store.DeviceShadow.defPJ_Format, rig.Image().defPJ_Format);
    EXPECT_EQ(rig.Image().SceneMemory, before.SceneMemory);
    EXPECT_EQ(rig.session.Store.BulkBackup, backup);
    // The step counters are back at zero afterwards, in contrast to a write of everything, which
    // leaves its total standing.
    EXPECT_EQ(rig.sync.Progress().Total, 0);
    EXPECT_EQ(rig.sync.Progress().Step, 0);
}

TEST(TransferFrame, NoEditorWindowIsTouchedAtStartUpOrOnAutomix)
{
    BulkRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    // The rig clears this flag in its constructor, so start-up has to be set up again here. The
    // dialog still appears, but the editor events are missing.
    rig.session.Replies.StartupPending = True;
    rig.sync.SyncDevice10(SyncOp::ReadEverything, 0);
    EXPECT_EQ(rig.display.Events, (QStringList{"show", "hide"}));

    rig.display = {};
    rig.session.Replies.StartupPending = False;
    rig.Image().SystemStatus.CurrentScreen = ScreenAutomix;
    rig.sync.SyncDevice10(SyncOp::InputMutes, 0);
    EXPECT_TRUE(rig.display.Events.isEmpty());
}

// --- TransmitAll -------------------------------------------------------------------

class TransmitAll : public ::testing::TestWithParam<Generation> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(rig.Connect());
        LoadSample(rig);
        // One strip muted by the user, so that restoring the strips can be told apart from simply
        // unmuting all of them.
        rig.Image().InputBlock.Channel[MIC2].Switch[SwMuting] = True;
        // Mutes that no channel, speaker or group write carries.
        rig.Image().OutputBlock.Channel[2].Switch[SwOutMuting] = True; // OUTPUT 3
        rig.Image().OutputBlock.Channel[9].Switch[SwOutMuting] = True; // RECOUT 2
        rig.Image().OutputBlock.Speaker[0].Muting[0] = True;
        rig.Image().GroupTable[2].Muting[0] = True; // REMOTE 1
        // Mode 0 differs from the mode 1 used during the transfer, so the two lock commands can be
        // distinguished.
        rig.Image().SystemStatus.FaderMode = 0;
        rig.session.Replies.FaderResetPending = '1';
    }
    // The image as sent: the eight input strips muted.
    ParameterImage Muted()
    {
        // Works on a copy; the rig's image must keep the user's mutes, which the tests expect to
        // be sent again at the end.
        ParameterImage muted = rig.Image();
        for (int strip = MIC1; strip <= LINE4A; ++strip)
            muted.InputBlock.Channel[strip].Switch[SwMuting] = True;
        return muted;
    }
    // Builds the lock command expected for a given fader mode, again from a copy so that the
    // image's own mode stays untouched.
    QByteArray Lock(Integer faderMode)
    {
        ParameterImage image = rig.Image();
        image.SystemStatus.FaderMode = faderMode;
        return SetWriteCommand(image, WriteKind::Lock, 0, 0);
    }
    BulkRig rig{GetParam().firmware};
};

// The expected layout is eight muted strips at 0 to 7, the lock with fader mode 1 at 8, the write
// of everything from 9, then the lock with the original mode ninth from the end, and the eight
// real mutes last.
TEST_P(TransmitAll, SendsEverythingWithTheInputStripsMutedAndTheFadersInModeOne)
{
    const InputBlock kept = rig.Image().InputBlock;
    rig.sync.TransmitAll(TransmitMode::Everything);

    // The write of everything ends with every mute, the input strips' held
    // muted; they are restored last.
    const QList<QByteArray>& frames = rig.port.Frames;
    ASSERT_GT(frames.size(), 10 + 8 + MuteNumberCount);
    const ParameterImage muted = Muted();
    for (Integer m = 0; m < 8; ++m) {
        EXPECT_EQ(frames[m], SetWriteCommand(muted, WriteKind::Mute, 0, m));
        EXPECT_EQ(frames[frames.size() - 8 + m], SetWriteCommand(rig.Image(), WriteKind::Mute, 0, m));
    }
    EXPECT_EQ(frames[8], Lock(1));
    EXPECT_EQ(frames[9].left(5), "CSTR1");
    // The search starts at 10 to pass over the eight strip mutes at the front, which have the same
    // code.
    const qsizetype mutes = Codes(frames).indexOf("CMUT", 10);
    ASSERT_GT(mutes, 10);
    for (Integer m = 0; m < MuteNumberCount; ++m)
        EXPECT_EQ(frames[mutes + m], SetWriteCommand(muted, WriteKind::Mute, 0, m));
    EXPECT_EQ(frames[frames.size() - 9], Lock(0));
    // mid(5, 6) takes the first six data characters of the all-mutes command, after its code and
    // selector, to match the first six of the device's block.
    EXPECT_EQ(rig.port.Blocks().value(QStringLiteral("MTS 0")).left(6),
              SetWriteCommand(rig.Image(), WriteKind::AllMutes, 0, 0).mid(5, 6))
        << "the device holds the editor's mutes";

    EXPECT_EQ(rig.Image().SystemStatus.FaderMode, 0);
    // The strips are muted only for the duration of the transfer: both the image and the shadow
    // must end up with the user's switches.
    EXPECT_EQ(rig.Image().InputBlock, kept);
    EXPECT_EQ(rig.session.Store.DeviceShadow.InputBlock, kept);
    EXPECT_EQ(rig.session.Replies.FaderResetPending, '0');
    EXPECT_FALSE(AnyEditPending(rig.State()));
    const int hundredths = static_cast<int>(QByteArray(GetParam().firmware).toDouble() * 100 + 0.5);
    EXPECT_THAT(ValuesDifferingFromTheDevice(rig.Image(), rig.port.Blocks(), hundredths), ElementsAre());
}

TEST_P(TransmitAll, OpenedSceneSendsTheSceneBlockSetToTheCurrentSettings)
{
    rig.session.Replies.FaderResetPending = '0';
    rig.sync.TransmitAll(TransmitMode::OpenedScene);
    const QList<QByteArray> codes = Codes(rig.port.Frames);
    // Eight strip mutes, one lock, the 39 commands of the scene block set, one lock and eight
    // restored mutes: 57 frames. The block set therefore fills positions 9 to 47, and its closing
    // all-mutes command is at 47.
    ASSERT_EQ(codes.size(), 8 + 1 + 39 + 1 + 8);
    EXPECT_EQ(rig.port.Frames[8], Lock(1));
    EXPECT_EQ(codes[9], "CIM1");
    // Even the all-mutes command inside the transfer carries the input strips as muted; otherwise
    // it would open them before the restoring mutes at the end.
    EXPECT_EQ(rig.port.Frames[47], SetWriteCommand(Muted(), WriteKind::AllMutes, 0, 0));
    EXPECT_EQ(rig.port.Frames[48], Lock(0));
    EXPECT_EQ(rig.session.Replies.FaderResetPending, '0');
}

INSTANTIATE_TEST_SUITE_P(Firmware, TransmitAll, ::testing::ValuesIn(Generations()),
                         [](const ::testing::TestParamInfo<Generation>& info) {
                             return "v" + std::string(info.param.firmware).erase(1, 1);
                         });

// --- failures ------------------------------------------------------------------------

// The third routing row of the current settings gets no answer.
bool IsThirdRoutingRow(const QByteArray& frame) { return frame.startsWith("CRL30"); }

TEST(TransferFailure, UnansweredCommandIsGivenUpAndTheTransferGoesOn)
{
    BulkRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    LoadSample(rig);
    rig.port.Silent = IsThirdRoutingRow;
    rig.sync.SyncDevice10(SyncOp::OpenedScene, 0);

    EXPECT_EQ(rig.port.FramesOf({"CRL3"}).size(), 3) << "three transmissions in all";
    // The 39 commands of the set plus the two repeats of the unanswered one.
    EXPECT_EQ(Codes(rig.port.Frames).size(), 39 + 2);
    EXPECT_EQ(Codes(rig.port.Frames).back(), "CMTS");
    EXPECT_TRUE(rig.session.OnLine());
    EXPECT_TRUE(isTrue(rig.Image().SystemStatus.PortOpenFlag)) << "the port is reopened";
    EXPECT_TRUE(rig.events.Messages.empty());
    EXPECT_EQ(rig.display.Progress.back(), 100);
}

TEST(TransferFailure, PortThatCannotBeReopenedEndsTheTransferOffLine)
{
    BulkRig rig;
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    LoadSample(rig);
    // The port stays openable until the third routing row is sent, so the earlier commands go
    // through normally and the failure hits only the recovery from that row.
    rig.port.Silent = [&](const QByteArray& frame) {
        if (!IsThirdRoutingRow(frame))
            return false;
        rig.port.Openable = false;
        return true;
    };
    rig.sync.SyncDevice10(SyncOp::OpenedScene, 0);

    // The unanswered row must be the last thing on the wire: once the port cannot be reopened, the
    // remaining commands are dropped.
    EXPECT_EQ(Codes(rig.port.Frames).back(), "CRL3");
    EXPECT_FALSE(rig.session.OnLine());
    EXPECT_THAT(rig.events.Messages, ElementsAre(LinkFailureMessage));
    EXPECT_FALSE(isTrue(rig.State().BulkBusy));
    EXPECT_EQ(rig.display.Events, ProgressFrame) << "the dialog is closed and the editor enabled again";
    EXPECT_EQ(rig.session.Store.DeviceShadow.RoutingMatrix, rig.Image().RoutingMatrix);
}

struct LossCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table may not capture anything; they reach
    // the link through the rig they are given.
    void (*lose)(BulkRig& rig);
    bool message; // the link failure's message 1
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.what; }

class LinkLost : public ::testing::TestWithParam<LossCase> {};

TEST_P(LinkLost, TransferEndsOffLineWithoutSendingMore)
{
    BulkRig rig("1.20");
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    LoadSample(rig);
    StoreEveryScene(rig.Image());
    // The link is lost while the tenth command of the first scene is awaited.
    rig.port.Silent = [&](const QByteArray& frame) {
        // The write that comes first contains no such frame, so the trap is set for both transfers
        // but closes only during the read, at the third input read of scene 1.
        if (frame != "RIM3" + QByteArray(1, SelectorChar(1)))
            return false;
        // Posted to the event loop instead of called here, because this code runs while the device
        // is taking the frame. The link is thus lost afterwards, while the transfer waits for the
        // reply.
        QTimer::singleShot(0, &rig.session.Link, [&] { GetParam().lose(rig); });
        return true;
    };
    // Puts the stored scenes on the device first; without them the read would find no scene 1 to
    // ask for.
    rig.sync.SyncDevice12(SyncOp::WriteEverything, 0);
    rig.port.Frames.clear();
    rig.sync.SyncDevice12(SyncOp::ReadEverything, 0);

    // mid(2) passes over RAST and RSTR. Nothing may follow RIM3, not even a repeat of it.
    EXPECT_THAT(Codes(rig.port.Frames).mid(2), ElementsAre("RIM1", "RIM2", "RIM3"));
    EXPECT_FALSE(rig.session.OnLine());
    EXPECT_FALSE(isTrue(rig.Image().SystemStatus.PortOpenFlag));
    EXPECT_FALSE(isTrue(rig.State().BulkBusy));
    EXPECT_EQ(rig.events.Messages.size(), GetParam().message ? 1u : 0u);
    // Two complete frames, one for each transfer: the lost link must still close the dialog and
    // enable the editor. Frame() leaves out the scene texts that the stored scenes add.
    EXPECT_EQ(rig.display.Frame(), ProgressFrame + ProgressFrame);
}

// Both ways end off line with the port closed, but only the vanished port is reported to the user
// with a message.
INSTANTIATE_TEST_SUITE_P(Ways, LinkLost, ::testing::Values(
    LossCase{"port vanishes", [](BulkRig& rig) { rig.port.Vanish(); }, true},
    LossCase{"system notification", [](BulkRig& rig) { rig.session.Link.OnSystemEvent(); }, false}));

} // namespace
} // namespace kdm::test
