// A parameter file is taken only when it holds values that the program can
// hold, from a device's reply or a screen: one value outside, in any kind of
// record, refuses the file as damaged, naming the file and the value, and
// leaves the image, the equipment tables and the file as they were; Open
// Scene refuses just the scene that holds it. A file at every edge of what
// the device reports loads whole, whatever bytes its names and texts hold.

#include "app/parameter_file.h"

#include "model/automix_tables.h"
#include "model/scene_sections.h"
#include "model/user_define_record.h"
#include "model/value_tables.h"
#include "support/sample_image.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

namespace kdm {
namespace {

// The expected message holds this bare name, without the temporary directory, so a loader that put
// the whole path into its message would fail the comparison.
constexpr char FileName[] = "damaged.q4t";

// Each test gets its own fixture object, so each has a fresh directory and freshly filled
// equipment tables. What one load enters into the tables cannot reach the next test.
class FileRangesFixture : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test goes on without a
    // directory to write to. The tables have to be filled before a load because the loader is
    // handed them through CodeTables, and the refusal test compares their last rows before and
    // after.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetProjectorTable(tables.ProjectorTable);
        InitMachineTypeTable(tables.MachineTypeTable);
    }

    QString Path() const { return dir.filePath(QLatin1String(FileName)); }

    // The ASSERT macros return from the function they stand in, so this one must return void, and
    // a failure here leaves only Write: the calling test is marked failed but runs on. The QFile
    // closes when it goes out of scope, which puts the bytes on disk before a test opens the path
    // again.
    void Write(const ParameterImage& image)
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Unlike a save, nothing the device reported is cleared, so a lamp
        // or a selected scene out of range is written too.
        const QByteArray bytes = ParameterFileBytes(image);
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A file that cannot be opened reads as an empty array. A file deleted by a refused load
    // therefore shows up as a difference from the bytes read before it, not as an error of its
    // own.
    QByteArray Contents() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    EquipmentTables tables;
};

// One value out of range: where it lies, what it is made, and how the
// message names it. Scene is the scene memory (1-20) whose taking by Open
// Scene is refused for it; 0 when the value lies in no scene memory.
struct OutOfRangeCase {
    // Used as the last part of the generated test name, so it must be unique in the table and made
    // of letters and digits only, with no spaces or dashes.
    const char* Name;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    void (*Spoil)(ParameterImage&);
    // The end of the expected message, after the fixed prefix that the test adds. It is compared
    // letter for letter, including how a number is printed: 9.5 and not 9.50, nan for a value that
    // is not a number.
    const char* Value;
    int Scene;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay in the
// same namespace as the struct. Without it a failing case would be printed as the raw bytes of the
// struct.
void PrintTo(const OutOfRangeCase& c, std::ostream* os) { *os << c.Name; }

// Block 0 holds the current settings and blocks 1 to 20 the scenes of the same number, so In(i, 7,
// MIC4) is reported as "MIC 4 ... in scene 7". The channel counts from 0.
InputChannel& In(ParameterImage& image, int block, int ch)
{
    return image.SceneMemory[static_cast<std::size_t>(block)].InputBlock.Channel[static_cast<std::size_t>(ch)];
}
// Channels 0 to 7 are OUTPUT 1 to 8, and 8 and 9 are RECOUT 1 and 2. The messages count from 1, so
// channel 2 is named OUTPUT 3.
OutputChannel& Out(ParameterImage& image, int block, int ch)
{
    return image.SceneMemory[static_cast<std::size_t>(block)].OutputBlock.Channel[static_cast<std::size_t>(ch)];
}
// For the values that belong to the block as a whole or to its speaker outputs, not to one output
// channel.
OutputBlock& Outputs(ParameterImage& image, int block)
{
    return image.SceneMemory[static_cast<std::size_t>(block)].OutputBlock;
}

// Each row spoils one value, mostly by the smallest amount that leaves its range, so that a limit
// wrong by one is noticed. A control input with function 6 takes parameters 0 to 19, so its row
// uses 20. Values stored as characters are named by their number: '3' as a speed is reported as
// 51, and ' ' - 1 as 31. A recall filter in the scene header's table still has a scene in the last
// column, because Open Scene takes that entry together with the scene: SceneTable[4] belongs to
// scene 5.
const OutOfRangeCase OutOfRangeCases[] = {
    // An input strip.
    {"MicInputTrimAboveItsRange", [](ParameterImage& i) { In(i, 0, MIC1).Sensitivity = -44; },
     "MIC 1/WL 1 input trim -44 in the current settings", 0},
    {"MicInputTrimBelowItsRange", [](ParameterImage& i) { In(i, 7, MIC4).Sensitivity = -61; },
     "MIC 4 input trim -61 in scene 7", 7},
    {"Mic5InputTrimBetweenMicAndLineRange", [](ParameterImage& i) { In(i, 0, MIC5).Sensitivity = -44; },
     "MIC 5/LINE 1 input trim -44 in the current settings", 0},
    {"Mic6InputTrimAboveTheLineRange", [](ParameterImage& i) { In(i, 0, MIC6).Sensitivity = 6; },
     "MIC 6/LINE 2 input trim 6 in the current settings", 0},
    {"Line4SourceInputTrimAboveItsRange", [](ParameterImage& i) { In(i, 20, LINE4A + 2).Sensitivity = 6; },
     "LINE 4C input trim 6 in scene 20", 20},
    {"Line3InputTrimBelowItsRange", [](ParameterImage& i) { In(i, 0, LINE3).Sensitivity = -11; },
     "LINE 3 input trim -11 in the current settings", 0},
    {"CompBeyondHard", [](ParameterImage& i) { In(i, 0, MIC1).Comp = 9; },
     "MIC 1/WL 1 COMP 9 in the current settings", 0},
    {"CompOneBeyondHard", [](ParameterImage& i) { In(i, 11, MIC6).Comp = 4; },
     "MIC 6/LINE 2 COMP 4 in scene 11", 11},
    {"CompBelowOff", [](ParameterImage& i) { In(i, 0, MIC3).Comp = -1; },
     "MIC 3 COMP -1 in the current settings", 0},
    {"GainLimitAboveItsRange", [](ParameterImage& i) { In(i, 0, LINE3).Trim = 16; },
     "LINE 3 gain limit 16 in the current settings", 0},
    {"GainLimitBelowItsRange", [](ParameterImage& i) { In(i, 0, MIC2).Trim = -11; },
     "MIC 2/WL 2 gain limit -11 in the current settings", 0},
    {"FaderBetweenTwoSteps", [](ParameterImage& i) { In(i, 0, MIC2).Fader = 9.5f; },
     "MIC 2/WL 2 fader 9.5 in the current settings", 0},
    {"FaderNotANumber", [](ParameterImage& i) { In(i, 3, LINE4A).Fader = std::numeric_limits<Single>::quiet_NaN(); },
     "LINE 4 fader nan in scene 3", 3},
    {"EqFrequencyBetweenTwoSteps", [](ParameterImage& i) { In(i, 0, MIC3).Peq[2].Freq = 1001; },
     "MIC 3 EQ band 3 frequency 1001 in the current settings", 0},
    {"EqQBeyondTheTable", [](ParameterImage& i) { In(i, 0, LINE3).Peq[1].Q = 27; },
     "LINE 3 EQ band 2 Q 27 in the current settings", 0},
    {"EqGainBeyondTheTable", [](ParameterImage& i) { In(i, 0, MIC1).Peq[0].Gain = 15.5f; },
     "MIC 1/WL 1 EQ band 1 gain 15.5 in the current settings", 0},
    {"NotchGainBetweenTwoSteps", [](ParameterImage& i) { In(i, 0, MIC6).Notch[4].Gain = -14.75f; },
     "MIC 6/LINE 2 notch 5 gain -14.75 in the current settings", 0},
    {"SwitchNeitherOnNorOff", [](ParameterImage& i) { In(i, 0, MIC1).Switch[SwPEQ] = 1; },
     "MIC 1/WL 1 PEQ 1 in the current settings", 0},
    {"LampNeitherLitNorDark", [](ParameterImage& i) { In(i, 0, MIC5).State[LineMode] = 2; },
     "MIC 5/LINE 1 LINE lamp 2 in the current settings", 0},
    {"Line4SourceBeyondF", [](ParameterImage& i) { i.SceneMemory[0].InputBlock.Line4Select = 6; },
     "LINE 4 source 6 in the current settings", 0},
    // The automix record of a scene.
    {"AutomixSwitchNeitherOnNorOff", [](ParameterImage& i) { i.SceneMemory[0].AmxRecord.AutoMixOn = 1; },
     "AUTOMIX switch 1 in the current settings", 0},
    // Routing.
    {"RoutingAttenuationOfNoLevelCode", [](ParameterImage& i) { i.SceneMemory[0].RoutingMatrix[2].Att[13] = -31; },
     "routing OUTPUT 3 from LINE 4 SW attenuation -31 in the current settings", 0},
    {"RoutingAttenuationAboveNone", [](ParameterImage& i) { i.SceneMemory[4].RoutingMatrix[0].Att[0] = 1; },
     "routing OUTPUT 1 from MIC 1 attenuation 1 in scene 4", 4},
    {"RoutingSwitchNeitherOnNorOff", [](ParameterImage& i) { i.SceneMemory[9].RoutingMatrix[9].On[0] = 2; },
     "routing RECOUT 2 from MIC 1 ON 2 in scene 9", 9},
    // An output.
    {"RefLevelAboveItsRange", [](ParameterImage& i) { Out(i, 0, 2).RefLevel = 6; },
     "OUTPUT 3 REF LEVEL 6 in the current settings", 0},
    {"RefLevelBelowItsRange", [](ParameterImage& i) { Out(i, 0, 8).RefLevel = -11; },
     "RECOUT 1 REF LEVEL -11 in the current settings", 0},
    {"OutputTrimAboveItsRange", [](ParameterImage& i) { Out(i, 0, 7).Trim = 16; },
     "OUTPUT 8 trim 16 in the current settings", 0},
    {"OutputFaderAboveTheTable", [](ParameterImage& i) { Out(i, 0, 0).Fader = 21; },
     "OUTPUT 1 fader 21 in the current settings", 0},
    {"DelayBeyondTheLongest", [](ParameterImage& i) { Out(i, 0, 1).Delay[0] = 150.9f; },
     "OUTPUT 2 delay (ms) 150.9 in the current settings", 0},
    // A delay is read in its block's unit (the sample's scene n has unit n % 3: ms, metres, feet).
    {"DelayBelowNone", [](ParameterImage& i) { Out(i, 5, 3).Delay[2] = -3.3f; },
     "OUTPUT 4 delay (ft) -3.3 in scene 5", 5},
    {"DelayBelowNoneInMetres", [](ParameterImage& i) { Out(i, 4, 0).Delay[1] = -0.5f; },
     "OUTPUT 1 delay (m) -0.5 in scene 4", 4},
    {"DelayBeyondTheLongestInFeet", [](ParameterImage& i) { Out(i, 2, 7).Delay[2] = 173.4f; },
     "OUTPUT 8 delay (ft) 173.4 in scene 2", 2},
    {"DelayNotANumber", [](ParameterImage& i) { Out(i, 0, 5).Delay[0] = std::numeric_limits<Single>::quiet_NaN(); },
     "OUTPUT 6 delay (ms) nan in the current settings", 0},
    {"DelayUnitBeyondFeet", [](ParameterImage& i) { Outputs(i, 0).DelayUnit = 3; },
     "DELAY UNIT 3 in the current settings", 0},
    {"EqBandOfOutput3BeyondTheTable", [](ParameterImage& i) { Out(i, 0, 2).Peq[3].Freq = 0; },
     "OUTPUT 3 EQ band 4 frequency 0 in the current settings", 0},
    {"RecoutMutingNeitherOnNorOff", [](ParameterImage& i) { Out(i, 0, 9).Switch[SwOutMuting] = 1; },
     "RECOUT 2 MUTING 1 in the current settings", 0},
    // A speaker output.
    {"SpeakerModeBeyond70VLine", [](ParameterImage& i) { Outputs(i, 0).SpeakerMode = 2; },
     "speaker MODE 2 in the current settings", 0},
    {"SpeakerSelectorBeyondRecout2", [](ParameterImage& i) { Outputs(i, 0).Speaker[1].Selector = 10; },
     "speaker output 2 SELECTOR 10 in the current settings", 0},
    {"SpeakerAttenuationOffTheSteps", [](ParameterImage& i) { Outputs(i, 0).Speaker[0].Att = 27.5f; },
     "speaker output 1 attenuation 27.5 in the current settings", 0},
    {"SpeakerMutingNeitherOnNorOff", [](ParameterImage& i) { Outputs(i, 6).Speaker[1].Muting[0] = 1; },
     "speaker output 2 MUTING 1 in scene 6", 6},
    {"SpeakerLampNeitherLitNorDark", [](ParameterImage& i) { Outputs(i, 0).Speaker[0].State[0] = 2; },
     "speaker output 1 lamp 2 in the current settings", 0},
    // A fader group.
    {"GroupMemberNeitherInNorOut", [](ParameterImage& i) { i.SceneMemory[0].GroupTable[0].Member(1, 3) = 1; },
     "MASTER A member OUTPUT 4 1 in the current settings", 0},
    {"GroupMutingNeitherOnNorOff", [](ParameterImage& i) { i.SceneMemory[0].GroupTable[7].Muting[0] = 5; },
     "REMOTE 6 MUTING 5 in the current settings", 0},
    {"RecallFilterOfASceneBlock", [](ParameterImage& i) { i.SceneMemory[20].SceneRecord.RecallFilter[4] = 1; },
     "scene record recall filter 4 1 in scene 20", 20},
    // The remote set-up.
    {"ControlInputFunctionBeyondItsList", [](ParameterImage& i) { i.RemoteSetup.InPort[0].Function = 10; },
     "control input 1 function 10 in the remote set-up", 0},
    {"ControlInputParameterBeyondItsList", [](ParameterImage& i) { i.RemoteSetup.InPort[11] = {False, False, 6, 20}; },
     "control input 12 parameter 20 in the remote set-up", 0},
    {"ControlOutputParameterBeyondItsList", [](ParameterImage& i) { i.RemoteSetup.OutPort[9] = {False, False, 5, 2}; },
     "control output 10 parameter 2 in the remote set-up", 0},
    {"ControlInputLampNeitherLitNorDark", [](ParameterImage& i) { i.RemoteSetup.InPort[2].State = 1; },
     "control input 3 lamp 1 in the remote set-up", 0},
    {"MachineTypeBeyondACharacter", [](ParameterImage& i) { i.RemoteSetup.Machine.Port[6].Type = 208; },
     "LINE4F machine type 208 in the remote set-up", 0},
    {"MachineTypeBelowACharacter", [](ParameterImage& i) { i.RemoteSetup.Machine.Port[1].Type = -1; },
     "LINE4A machine type -1 in the remote set-up", 0},
    {"ControlSChannelBeyondNone", [](ParameterImage& i) { i.RemoteSetup.Machine.Port[0].Connection = 5; },
     "LINE3 CTRL S OUTPUT CH 5 in the remote set-up", 0},
    {"ControlSChannelBelowTheFirst", [](ParameterImage& i) { i.RemoteSetup.Machine.Port[2].Connection = -1; },
     "LINE4B CTRL S OUTPUT CH -1 in the remote set-up", 0},
    {"ConnectionTypeBeyondIr", [](ParameterImage& i) { i.RemoteSetup.Machine.CtrlSOut[3] = 2; },
     "CONTROL S CH4 connection type 2 in the remote set-up", 0},
    {"ControlTestTargetBeyondLine4", [](ParameterImage& i) { i.RemoteSetup.Machine.TestTarget = 8; },
     "CONTROL TEST target 8 in the remote set-up", 0},
    {"ControlTestButtonBeyondTheSeventh", [](ParameterImage& i) { i.RemoteSetup.Machine.TestButton = 7; },
     "CONTROL TEST button 7 in the remote set-up", 0},
    {"ControlTestButtonBelowReleased", [](ParameterImage& i) { i.RemoteSetup.Machine.TestButton = -2; },
     "CONTROL TEST button -2 in the remote set-up", 0},
    {"ProjectorProtocolBeyondACharacter", [](ParameterImage& i) { i.RemoteSetup.Projector.Code = 208; },
     "projector protocol 208 in the remote set-up", 0},
    {"ProjectorProtocolBelowTheUnknownModel", [](ParameterImage& i) { i.RemoteSetup.Projector.Code = -2; },
     "projector protocol -2 in the remote set-up", 0},
    {"ProjectorInterfaceBeyondTheThird", [](ParameterImage& i) { i.RemoteSetup.Projector.Interface = 3; },
     "projector I/F TYPE 3 in the remote set-up", 0},
    {"ProjectorSignalBeyondLan", [](ParameterImage& i) { i.RemoteSetup.Projector.InputSelect[5] = 3; },
     "SIGNAL DEFINE of LINE 4F 3 in the remote set-up", 0},
    {"ProjectorSignalBelowTheFirstEntry", [](ParameterImage& i) { i.RemoteSetup.Projector.InputSelect[0] = -1; },
     "SIGNAL DEFINE of LINE 4A -1 in the remote set-up", 0},
    // The scene header and the scene marks.
    {"SelectedSceneBeyond20", [](ParameterImage& i) { i.SceneHeader.CurrentScene = 21; },
     "selected scene 21 in the scene header", 0},
    {"PowerOnSettingBeyondSceneNo1", [](ParameterImage& i) { i.SceneHeader.PowerOnSetting = 3; },
     "POWER ON SETTING 3 in the scene header", 0},
    {"SceneRecallKeyBeyondAByte", [](ParameterImage& i) { i.SceneHeader.SceneRecall[3] = 256; },
     "SCENE RECALL 4 256 in the scene header", 0},
    {"RecallFilterOfTheSceneTable", [](ParameterImage& i) { i.SceneHeader.SceneTable[4].RecallFilter[0] = 1; },
     "scene 5 recall filter ALL 1 in the scene header", 5},
    {"RecallFilterOfTheLastSceneInTheTable",
     [](ParameterImage& i) { i.SceneHeader.SceneTable[19].RecallFilter[10] = 1; },
     "scene 20 recall filter 10 1 in the scene header", 20},
    {"RecallFilterOfTheFirstSceneInTheTable",
     [](ParameterImage& i) { i.SceneHeader.SceneTable[0].RecallFilter[1] = -2; },
     "scene 1 recall filter 1 -2 in the scene header", 1},
    {"SceneEmptyMarkNeitherSetNorClear", [](ParameterImage& i) { i.SceneEmpty[19] = 1; },
     "scene 20 empty 1 in the scene marks", 0},
    // The user-defined projector protocol and the automix parameters.
    {"ProjectorSpeedBeyond38400", [](ParameterImage& i) { i.defPJ_Format.Bps = '3'; },
     "speed 51 in the user-defined projector protocol", 0},
    {"ProjectorParityBelowNone", [](ParameterImage& i) { i.defPJ_Format.Parity = '/'; },
     "parity 47 in the user-defined projector protocol", 0},
    {"ProjectorWaitBeyondItsSteps", [](ParameterImage& i) { i.defPJ_Format.Time[3] = 'D'; },
     "WAIT 2 68 in the user-defined projector protocol", 0},
    {"AutomixThresholdBelowItsTable", [](ParameterImage& i) { i.AutoMixData[CompThreshold] = ' ' - 1; },
     "THRESHOLD 1 31 in the automix parameters", 0},
    {"AutomixRatioBeyondInfinite", [](ParameterImage& i) { i.AutoMixData[CompRatio] = '>'; },
     "RATIO 62 in the automix parameters", 0},
    {"AutomixTimeBeyondItsTable", [](ParameterImage& i) { i.AutoMixData[LimitRelease] = 'M'; },
     "TIME 6 77 in the automix parameters", 0},
    {"AutomixSwitchesBeyondTheirBits", [](ParameterImage& i) { i.AutoMixData[OutBitsHigh] = 'P'; },
     "OUT switches 7 to 10 80 in the automix parameters", 0},
    {"AutomixMicSwitchesBeyondTheirBits", [](ParameterImage& i) { i.AutoMixData[MicBits] = 128; },
     "MIC switches 128 in the automix parameters", 0},
};

// The fixture supplies the directory and tables, the interface the row. GoogleTest builds a new
// object of this class for each row.
class OutOfRangeFileTest : public FileRangesFixture, public ::testing::WithParamInterface<OutOfRangeCase> {};

// The spoiled file goes through both ways of reading it. Open must refuse it and leave the store,
// the table rows and the file alone; Open Scene must refuse the scene in the row's last column, if
// there is one, and still take another.
TEST_P(OutOfRangeFileTest, IsRefusedNamingTheValueAndChangesNothing)
{
    const OutOfRangeCase& c = GetParam();
    // The sample has to load without complaint by itself, or the message would name some value
    // other than the one the row spoils.
    ParameterImage file = test::SampleImage();
    // Codes no table knows: a file that loads enters them into the tables' last rows.
    file.RemoteSetup.Projector.Code = 12;
    file.RemoteSetup.Machine.Port[3].Type = 20;
    // Must come after the two codes above. The projector protocol rows write the same Code field,
    // and setting 12 afterwards would wipe out their 208 or -2.
    c.Spoil(file);
    Write(file);
    // Read back from disk, not taken from the image, so that the check at the end compares the
    // file with itself.
    const QByteArray bytes = Contents();

    ImageStore store;
    // Gives the store a setting made before the load, as if the user had been working. The
    // comparisons below then look for this state and not merely for an untouched new store.
    store.Image.SceneHeader.PowerOnSetting = 1;
    // Taken after the setting above and before the load. ImageStore is compared through its two
    // parts, the image and the file scratch, since a load could leave half-read records in either.
    const ImageStore before = store;
    const EquipmentTables tablesBefore = tables;
    // The result converts to true when the load failed and then gives access to the error.
    const auto error = LoadParameterFile(store, CodeTables{tables, "1.30"}, true, Path());
    // An ASSERT and not an EXPECT, because the lines below read through the error and there is
    // nothing to read when the file was taken.
    ASSERT_TRUE(error) << "the file was taken";
    // For the MIC 4 row this gives "Invalid file format: damaged.q4t holds a value out of range:
    // MIC 4 input trim -61 in scene 7".
    const QString expected = QStringLiteral("Invalid file format: %1 holds a value out of range: %2")
                                 .arg(QLatin1String(FileName), QLatin1String(c.Value));
    EXPECT_EQ(error->Number, FileErrorNumber::InvalidFileFormat);
    // Compared as std::string so that a mismatch is printed as readable text.
    EXPECT_EQ(error->Description.toStdString(), expected.toStdString());
    EXPECT_EQ(store.Image, before.Image);
    EXPECT_EQ(store.FileScratch, before.FileScratch);
    // The last row is where a load enters a code that the table does not know. A loader that
    // entered 12 or 20 first and checked the ranges afterwards would pass the image comparison but
    // fail here.
    EXPECT_EQ(tables.ProjectorTable[ProjectorUnknownRow].Code, tablesBefore.ProjectorTable[ProjectorUnknownRow].Code);
    EXPECT_EQ(tables.MachineTypeTable[MachineTypeUnknownRow].Code,
              tablesBefore.MachineTypeTable[MachineTypeUnknownRow].Code);
    EXPECT_EQ(Contents(), bytes);

    // Open Scene refuses the scene that holds the value, and only that one.
    if (c.Scene > 0) {
        // A new scratch for each call, so that the comparison with an empty one below shows that
        // the refused scene left nothing behind.
        FileScratchRecords scratch;
        // The scene argument counts from 0, so scene 7 is asked for as 6, while its block in
        // SceneMemory is number 7.
        const auto sceneError = LoadSceneFromWholeFile(scratch, Path(), c.Scene - 1);
        ASSERT_TRUE(sceneError) << "scene " << c.Scene << " was taken";
        // Both ways of opening must give the same words for the same value.
        EXPECT_EQ(sceneError->text(), error->text());
        EXPECT_EQ(scratch, FileScratchRecords{});
    }
    // Any scene but the spoiled one: scene 1, or scene 2 when scene 1 is the spoiled one. This
    // part also runs for rows with 0 in the last column, so a bad value in the current settings,
    // the remote set-up or the automix parameters must not stop a scene from being opened.
    const int other = c.Scene == 1 ? 2 : 1;
    FileScratchRecords scratch;
    const auto otherError = LoadSceneFromWholeFile(scratch, Path(), other - 1);
    // GoogleTest evaluates the streamed text only when the check fails, so the error is read only
    // when there is one. The same holds for the other checks of this form.
    EXPECT_FALSE(otherError) << otherError->text().toStdString();
    // Compared with the file's own block, which shows that the right scene was read and not its
    // neighbour: the call counts scenes from 0 and this index from 1.
    EXPECT_EQ(scratch.SceneBlock, file.SceneMemory[static_cast<std::size_t>(other)]);
}

// The generator function names each test after its row, so one case can be picked with a filter
// instead of by its position in the table.
INSTANTIATE_TEST_SUITE_P(Values, OutOfRangeFileTest, ::testing::ValuesIn(OutOfRangeCases),
                         [](const ::testing::TestParamInfo<OutOfRangeCase>& info) { return std::string(info.param.Name); });

// A delay between two steps of its block's unit opens as the step at or below
// it, in all three units, whatever the other two units held: by Open and by
// Open Scene. Nothing else of the file changes.
struct BetweenStepsCase {
    const char* Name;
    int Block; // the sample's block n has unit n % 3: ms, metres, feet
    // Counts from 0, so 6 is OUTPUT 7.
    int Output;
    // The delay as the file holds it, in ms, metres and feet. Only the entry for the block's unit
    // decides the step; the other two may hold anything, even 0.
    std::array<Single, 3> Held;
    // The same step in all three units, as it must stand after loading.
    std::array<Single, 3> Opened;
};

void PrintTo(const BetweenStepsCase& c, std::ostream* os) { *os << c.Name; }

// In the first row block 0 is read in ms: 100.0 lies above the step of 98.6 ms, so the delay opens
// as 98.6 ms, 34 m and 113.3 ft. In the second, 98.5 is just short of that step and drops to 95.7,
// 33 and 110; rounding to the nearest would give the wrong answer here. In the row for block 2 the
// feet entry 173.2 decides, so 150.8 ms and 52 m come down as well. In the row with 8.7 ms and 2 m
// the delay is already on a step, and only the metres are brought into line.
const BetweenStepsCase BetweenStepsCases[] = {
    {"HundredMs", 0, 6, {100.0f, 0, 0}, {98.6f, 34.0f, 113.3f}},
    {"JustBelowAStepInMs", 3, 0, {98.5f, 34.0f, 113.3f}, {95.7f, 33.0f, 110.0f}},
    {"BetweenTwoMetres", 4, 1, {0, 34.5f, 0}, {98.6f, 34.0f, 113.3f}},
    {"BetweenTwoStepsInFeet", 5, 4, {0, 0, 115.0f}, {98.6f, 34.0f, 113.3f}},
    {"JustBelowTheLongestInFeet", 2, 7, {150.8f, 52.0f, 173.2f}, {147.9f, 51.0f, 170.0f}},
    {"BetweenNoneAndTheFirstStepInFeet", 8, 3, {2.9f, 1.0f, 3.2f}, {0, 0, 0}},
    {"OtherUnitsOnOtherSteps", 0, 2, {8.7f, 2.0f, 10.0f}, {8.7f, 3.0f, 10.0f}},
    {"AtTheLongestInMetres", 7, 5, {0, 52.0f, 0}, {150.8f, 52.0f, 173.3f}},
};

class BetweenStepsFileTest : public FileRangesFixture, public ::testing::WithParamInterface<BetweenStepsCase> {};

// A delay off the steps is corrected, not refused, as long as it lies between none and the
// longest; the delay rows of the first table cover what lies outside.
TEST_P(BetweenStepsFileTest, OpensOnTheStepAtOrBelowInAllThreeUnits)
{
    const BetweenStepsCase& c = GetParam();
    ParameterImage file = test::SampleImage();
    // Replaces all three units at once, so nothing of the sample's own delay is left to influence
    // the result.
    Out(file, c.Block, c.Output).Delay = c.Held;
    Write(file);
    // A copy of the written image with only this delay changed. Comparing the whole scene memory
    // with it below proves that no other delay or setting was moved.
    ParameterImage expected = file;
    Out(expected, c.Block, c.Output).Delay = c.Opened;

    ImageStore store;
    const auto error = LoadParameterFile(store, CodeTables{tables, "1.30"}, true, Path());
    ASSERT_FALSE(error) << error->text().toStdString();
    // Covered by the next check too, but a failure here shows just the three numbers and not the
    // whole scene memory.
    EXPECT_EQ(Out(store.Image, c.Block, c.Output).Delay, c.Opened);
    EXPECT_EQ(store.Image.SceneMemory, expected.SceneMemory);

    // Block 0 is the current settings, which Open Scene cannot ask for, so those rows are tested
    // through Open only.
    if (c.Block > 0) {
        FileScratchRecords scratch;
        const auto sceneError = LoadSceneFromWholeFile(scratch, Path(), c.Block - 1);
        ASSERT_FALSE(sceneError) << sceneError->text().toStdString();
        EXPECT_EQ(scratch.SceneBlock, expected.SceneMemory[static_cast<std::size_t>(c.Block)]);
    }
}

INSTANTIATE_TEST_SUITE_P(Delays, BetweenStepsFileTest, ::testing::ValuesIn(BetweenStepsCases),
                         [](const ::testing::TestParamInfo<BetweenStepsCase>& info) {
                             return std::string(info.param.Name);
                         });

// Every value of the file at the lowest or at the highest end of its range.
enum class Edge { Lowest, Highest };

void PrintTo(Edge edge, std::ostream* os) { *os << (edge == Edge::Lowest ? "Lowest" : "Highest"); }

// Starts from the sample, so a field not set here keeps the sample's value. The limits written out
// below are the counterpart of the refusal table: where that one refuses 16 as a trim, this one
// uses 15. A change to a range has to be made in both.
ParameterImage ImageAtEdge(Edge edge)
{
    const bool high = edge == Edge::Highest;
    // Two arguments of one type give back that type. The braced initialisers below therefore pass
    // Integer{...}: a plain int there could be rejected as a narrowing conversion.
    const auto pick = [high](auto lowest, auto highest) { return high ? highest : lowest; };
    // A flag has just these two values. True is not 1, which the refusal table uses as a value
    // that is neither on nor off.
    const Boolean flag = pick(False, True);
    // The ends come from the tables themselves, so the band follows if a table is extended.
    const EqBand band{pick(FreqTable.front(), FreqTable.back()), pick(QTable.front(), QTable.back()),
                      pick(GainTable.front(), GainTable.back())};

    ParameterImage image = test::SampleImage();
    // Runs over the current settings as well as the scenes, so both get the same edge values.
    for (SceneBlock& block : image.SceneMemory) {
        InputBlock& inputs = block.InputBlock;
        // -1 is a valid source value, so the range starts below 0.
        inputs.Line4Select = pick(Integer{-1}, Integer{5});
        for (int ch = 0; ch < InputChannelCount; ++ch) {
            InputChannel& in = inputs.Channel[static_cast<std::size_t>(ch)];
            // Relies on the channel order: MIC 1 to 4 first, then MIC 5 and 6, then the lines. MIC
            // 5 and 6 take either a microphone trim, -60 to -45, or a line trim, -10 to 5, with a
            // gap between them in which -44 is refused. This line sets the outer ends, -60 and 5;
            // MIC 6 is then given the inner ones below, so the four limits are covered over the
            // two runs.
            in.Sensitivity = ch <= MIC4 ? pick(-60, -45) : ch <= MIC6 ? pick(-60, 5) : pick(-10, 5);
            in.Comp = pick(0, 3);
            in.Trim = pick(-10, 15);
            in.Fader = pick(FaderLevelTable.front(), FaderLevelTable.back());
            in.State.fill(flag);
            in.Switch.fill(flag);
            in.Peq.fill(band);
            in.Notch.fill(band);
        }
        // The inner ends of the two ranges of MIC 5 and MIC 6.
        inputs.Channel[MIC6].Sensitivity = pick(-10, -45);
        block.AmxRecord.AutoMixOn = flag;
        for (RoutingRow& row : block.RoutingMatrix) {
            row.On.fill(flag);
            // The ends of the level codes. Not every number between them is a code: -31 is
            // refused.
            row.Att.fill(pick(Integer{-99}, Integer{0}));
        }
        OutputBlock& outputs = block.OutputBlock;
        outputs.State = flag;
        outputs.DelayUnit = pick(0, 2);
        outputs.SpeakerMode = pick(0, 1);
        for (int ch = 0; ch < OutputChannelCount; ++ch) {
            OutputChannel& out = outputs.Channel[static_cast<std::size_t>(ch)];
            out.State.fill(flag);
            out.Switch.fill(flag);
            // The three entries must be the same step, because loading rewrites the other two
            // units from the one in use. With 150.8 ms beside a shorter distance, the file would
            // load but no longer compare equal.
            out.Delay = {pick(0.0f, 150.8f), pick(0.0f, 52.0f), pick(0.0f, DelayTable.back())};
            out.RefLevel = pick(-10, 5);
            out.Trim = pick(-10, 15);
            out.Fader = pick(FaderLevelTable.front(), FaderLevelTable.back());
            out.Peq.fill(band);
        }
        for (SpeakerOut& speaker : outputs.Speaker) {
            speaker.State = {flag};
            speaker.Muting = {flag};
            speaker.Selector = pick(0, 9);
            // This table runs from the highest value to the lowest, unlike the others used here,
            // so the lowest is at its back.
            speaker.Att = pick(AttStepTable.back(), AttStepTable.front());
        }
        for (FaderGroup& group : block.GroupTable) {
            group.Muting = {flag};
            group.MemberStore.fill(flag);
        }
        block.SceneRecord.RecallFilter.fill(flag);
    }

    RemoteSetup& remote = image.RemoteSetup;
    // Every function on some port, with the lowest or the highest of its parameters.
    constexpr std::array<Integer, 10> inputSubLast{0, 6, 23, 23, 23, 23, 19, 9, 9, 0};
    // The index is the function and the entry its last parameter. Output function 5 ends at 1,
    // which is why the refusal table uses 2 with it.
    constexpr std::array<Integer, 6> outputSubLast{0, 6, 17, 17, 19, 1};
    // There are more ports than functions, so the remainder goes round: port index 11 gets
    // function 1 again, with parameter 0 or 6. Ten ports or more are needed for all the input
    // functions to be tried.
    for (std::size_t p = 0; p < remote.InPort.size(); ++p) {
        const std::size_t function = p % inputSubLast.size();
        remote.InPort[p] = {flag, False, static_cast<Integer>(function), pick(Integer{0}, inputSubLast[function])};
    }
    for (std::size_t p = 0; p < remote.OutPort.size(); ++p) {
        const std::size_t function = p % outputSubLast.size();
        remote.OutPort[p] = {False, flag, static_cast<Integer>(function), pick(Integer{0}, outputSubLast[function])};
    }
    // The connection runs over 0 to 4, where 4 is no channel at all.
    for (MachinePort& port : remote.Machine.Port)
        port = {pick(Integer{0}, Integer{207}), pick(Integer{0}, Integer{4})};
    remote.Machine.CtrlSOut.fill(pick(0, 1));
    remote.Machine.TestTarget = pick(0, 7);
    // -1 is the released state, so the buttons themselves are 0 to 6.
    remote.Machine.TestButton = pick(-1, 6);
    // Unlike a machine type, the protocol may be -1, for an unknown model. The empty braces only
    // clear the input selection, which the next line fills.
    remote.Projector = {pick(Integer{-1}, Integer{207}), pick(Integer{0}, Integer{2}), flag, {}};
    remote.Projector.InputSelect.fill(pick(0, 2));

    SceneHeader& header = image.SceneHeader;
    // 0 is allowed and means that no scene is selected, as scenes count from 1.
    header.CurrentScene = pick(0, 20);
    header.PowerOnSetting = pick(0, 2);
    for (SceneRecord& record : header.SceneTable)
        record.RecallFilter.fill(flag);
    header.SceneRecall.fill(pick(0, 255));
    // At the highest edge this marks all scenes as empty, yet their blocks still hold data that
    // must load.
    image.SceneEmpty.fill(flag);
    image.defPJ_Format.Bps = image.defPJ_Format.Parity = pick('0', '2');
    // The steps are stored as consecutive characters from '0' (48) to 'C' (67); 'D' (68) is the
    // first one refused.
    image.defPJ_Format.Time.fill(pick('0', 'C'));
    // THRESHOLD 1, RATIO, TIME 1, TIME 2, THRESHOLD 2, TIME 3 to 4, THRESHOLD 3,
    // TIME 5 to 6, then the IN, MIC and two OUT switch words.
    image.AutoMixData = pick(AutoMixWords{' ', '0', '0', '0', ' ', '0', '0', ' ', '0', '0', '@', '@', '@', '@'},
                             AutoMixWords{'p', '=', 'L', 'L', 'p', 'L', 'L', 'p', 'L', 'L', 'O', 127, 127, 'O'});

    // Names and texts keep any byte of the code page.
    const std::uint8_t byte = pick(std::uint8_t{0x00}, std::uint8_t{0xFF});
    // Texts have no range to check. Filling them with 0x00 or 0xFF shows up a loader that stops at
    // a zero byte, trims, or converts to Unicode and back, since the bytes would then differ.
    for (SceneBlock& block : image.SceneMemory) {
        for (InputChannel& in : block.InputBlock.Channel)
            in.Name.fill(byte);
        block.SceneRecord.Name.fill(byte);
    }
    for (SceneRecord& record : header.SceneTable)
        record.Name.fill(byte);
    header.InfoText.fill(byte);
    image.defPJ_Format.Index.fill(byte);
    for (CommandText48& command : image.UserCommands)
        command.fill(byte);
    return image;
}

class EdgeFileTest : public FileRangesFixture, public ::testing::WithParamInterface<Edge> {};

// The counterpart of the refusals: it fails if a limit is drawn too tight, or if loading alters a
// value that was already valid.
TEST_P(EdgeFileTest, LoadsWhole)
{
    const ParameterImage file = ImageAtEdge(GetParam());
    Write(file);

    ImageStore store;
    const auto error = LoadParameterFile(store, CodeTables{tables, "1.30"}, true, Path());
    ASSERT_FALSE(error) << error->text().toStdString();
    // The sections are compared one by one, so a failure tells which of them was changed.
    EXPECT_EQ(store.Image.RemoteSetup, file.RemoteSetup);
    EXPECT_EQ(store.Image.SceneHeader, file.SceneHeader);
    EXPECT_EQ(store.Image.SceneMemory, file.SceneMemory);
    EXPECT_EQ(store.Image.SceneEmpty, file.SceneEmpty);
    EXPECT_EQ(store.Image.defPJ_Format, file.defPJ_Format);
    EXPECT_EQ(store.Image.AutoMixData, file.AutoMixData);
    EXPECT_EQ(store.Image.UserCommands, file.UserCommands);
    // Open Scene reads each scene from the same file, at the highest edge even though all of them
    // are marked empty there.
    for (int scene = 1; scene <= SceneCount; ++scene) {
        FileScratchRecords scratch;
        const auto sceneError = LoadSceneFromWholeFile(scratch, Path(), scene - 1);
        ASSERT_FALSE(sceneError) << "scene " << scene << ": " << sceneError->text().toStdString();
        EXPECT_EQ(scratch.SceneBlock, file.SceneMemory[static_cast<std::size_t>(scene)]) << scene;
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, EdgeFileTest, ::testing::Values(Edge::Lowest, Edge::Highest),
                         [](const ::testing::TestParamInfo<Edge>& info) {
                             return std::string(info.param == Edge::Lowest ? "Lowest" : "Highest");
                         });

} // namespace
} // namespace kdm
