/*
 * Checks which fields each numbered scene section copies, in three directions: working records to
 * scene memory, scene memory to working records, and loaded file to working records. A table of
 * probes names single fields with their section and kind, and Carried works out from these whether
 * a copy should take the field. The probe test runs each field through every direction and section
 * and compares whole images, so a stray write shows as well as a missing one. The remaining tests
 * cover full store and recall, the current scene in block 0, and scene numbers outside the memory.
 */
#include "model/scene_sections.h"

#include "support/sample_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <type_traits>

namespace kdm {
namespace {

// RandomBlock fills a block with memcpy, which is defined only for trivially copyable types. A
// member such as a QString would stop the build here.
static_assert(std::is_trivially_copyable_v<SceneBlock>);

// A block whose every byte is random. Bytes stay below 0x7F so that no float
// becomes a NaN, which would never compare equal to itself.
SceneBlock RandomBlock(unsigned seed)
{
    // The seed alone decides the contents, so a failure can be repeated and two seeds give two
    // different blocks.
    std::mt19937 random(seed);
    // With 0x7E as the top byte and less than 0x80 below it, a float's exponent is at most 0xFC; a
    // NaN needs 0xFF.
    std::uniform_int_distribution<int> byte(0, 0x7E);
    std::array<unsigned char, sizeof(SceneBlock)> raw;
    for (unsigned char& b : raw)
        b = static_cast<unsigned char>(byte(random));
    SceneBlock block;
    std::memcpy(&block, raw.data(), sizeof block);
    return block;
}

// Gathers the image's working records into one block so they can be compared at once. SceneRecord
// keeps its default, as the image has no working counterpart for it.
SceneBlock WorkingBlock(const ParameterImage& image)
{
    SceneBlock block;
    block.InputBlock = image.InputBlock;
    block.AmxRecord = image.AmxRecord;
    block.RoutingMatrix = image.RoutingMatrix;
    block.OutputBlock = image.OutputBlock;
    block.GroupTable = image.GroupTable;
    return block;
}

// The reverse of WorkingBlock. The block's SceneRecord is ignored, and a record added to one of
// the two functions has to be added to the other.
void SetWorking(ParameterImage& image, const SceneBlock& block)
{
    image.InputBlock = block.InputBlock;
    image.AmxRecord = block.AmxRecord;
    image.RoutingMatrix = block.RoutingMatrix;
    image.OutputBlock = block.OutputBlock;
    image.GroupTable = block.GroupTable;
}

// Changes the value whatever it was: 101 becomes 102 and anything else becomes 101. The result
// depends only on the old value, so flipping a field in two equal blocks leaves them equal.
template <typename T>
void Flip(T& v)
{
    v = v == T(101) ? T(102) : T(101);
}

// Changes only the last character, so a copy that stops short of the full text is noticed.
template <std::size_t N>
void Flip(FixedText<N>& text)
{
    Flip(text[N - 1]);
}

// Tells in which directions a field travels. Carried turns each kind into a yes or no per
// direction, so a new kind needs a case there.
enum class Kind {
    Setting,     // copied in every direction
    Name,        // not taken from a file
    StatusFlag,  // not taken by a recall
    AutoMix,     // only stored
    Never,       // meters, group levels, the scene record
};

struct Probe {
    // Becomes part of the GoogleTest test name, so it must be unique and made of letters and
    // digits.
    const char* Name;
    int Section; // 0 for fields no section holds
    Kind KindOfField;
    // Changes exactly one field of the block. It is a plain function pointer, so the lambdas in
    // the table cannot capture anything.
    void (*Poke)(SceneBlock&);
};

using In = InputChannel;
using Out = OutputChannel;

// Fields at both ends of every array the sections walk.
const Probe Probes[] = {
    {"InSwitchLCF", 1, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[0].Switch[SwLCF]); }},
    {"InSwitchFR", 1, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[13].Switch[SwFR]); }},
    {"InSwitchPEQ", 1, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[6].Switch[SwPEQ]); }},
    {"InSwitchFifth", 1, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[13].Switch[4]); }},
    {"InSensitivity", 1, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[0].Sensitivity); }},
    {"InComp", 1, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[13].Comp); }},
    {"InTrim", 1, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[7].Trim); }},
    {"InPeqFreq", 1, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[0].Peq[0].Freq); }},
    {"InPeqGain", 1, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[13].Peq[2].Gain); }},
    {"InNotchQ", 1, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[13].Notch[4].Q); }},
    {"InNotchFreq", 1, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[0].Notch[0].Freq); }},
    {"InLevelAboveTrim", 1, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[0].State[LevelAboveTrim]); }},
    {"InChannelOff", 1, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[13].State[ChannelOff]); }},
    {"InName", 1, Kind::Name, [](SceneBlock& b) { Flip(b.InputBlock.Channel[13].Name); }},
    {"InLampRed", 1, Kind::StatusFlag, [](SceneBlock& b) { Flip(b.InputBlock.Channel[0].State[InStateLampRed]); }},
    {"InLampGreen", 1, Kind::StatusFlag, [](SceneBlock& b) { Flip(b.InputBlock.Channel[1].State[InStateLampGreen]); }},
    {"InLineMode", 1, Kind::StatusFlag, [](SceneBlock& b) { Flip(b.InputBlock.Channel[13].State[LineMode]); }},
    {"InMeterFirst", 0, Kind::Never, [](SceneBlock& b) { Flip(b.InputBlock.Channel[0].Meter[0]); }},
    {"InMeterLast", 0, Kind::Never, [](SceneBlock& b) { Flip(b.InputBlock.Channel[13].Meter[5]); }},
    {"InMutingFirst", 2, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[0].Switch[SwMuting]); }},
    {"InMutingLast", 2, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[13].Switch[SwMuting]); }},
    {"InFaderFirst", 3, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[0].Fader); }},
    {"InFaderLast", 3, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Channel[13].Fader); }},
    {"Line4Select", 4, Kind::Setting, [](SceneBlock& b) { Flip(b.InputBlock.Line4Select); }},
    {"RoutingOnFirst", 5, Kind::Setting, [](SceneBlock& b) { Flip(b.RoutingMatrix[0].On[0]); }},
    {"RoutingOnLast", 5, Kind::Setting, [](SceneBlock& b) { Flip(b.RoutingMatrix[9].On[15]); }},
    {"RoutingAttSixChannel", 5, Kind::Setting, [](SceneBlock& b) { Flip(b.RoutingMatrix[4].Att[10]); }},
    {"RoutingAttLast", 5, Kind::Setting, [](SceneBlock& b) { Flip(b.RoutingMatrix[9].Att[15]); }},
    {"OutDelayUnit", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.DelayUnit); }},
    {"OutSpeakerMode", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.SpeakerMode); }},
    {"OutLevelAboveTrim", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[0].State[OutLevelAboveTrim]); }},
    {"OutChannelOff", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[9].State[OutChannelOff]); }},
    {"OutSwitchHCF", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[9].Switch[SwHCF]); }},
    {"OutSwitchPEQ", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[0].Switch[SwOutPEQ]); }},
    {"OutSwitchDelay", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[9].Switch[SwDelay]); }},
    {"OutDelayFeet", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[9].Delay[2]); }},
    {"OutDelayMs", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[0].Delay[0]); }},
    {"OutRefLevel", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[9].RefLevel); }},
    {"OutTrim", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[0].Trim); }},
    {"OutPeqLast", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[9].Peq[10].Gain); }},
    {"OutPeqFirst", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[0].Peq[0].Q); }},
    {"SpeakerSelector", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Speaker[1].Selector); }},
    {"SpeakerAtt", 6, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Speaker[0].Att); }},
    {"OutName", 6, Kind::Name, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[9].Name); }},
    {"SpeakerName", 6, Kind::Name, [](SceneBlock& b) { Flip(b.OutputBlock.Speaker[1].Name); }},
    {"OutBlockState", 6, Kind::StatusFlag, [](SceneBlock& b) { Flip(b.OutputBlock.State); }},
    {"SpeakerState", 6, Kind::StatusFlag, [](SceneBlock& b) { Flip(b.OutputBlock.Speaker[1].State[0]); }},
    {"OutMeterFirst", 0, Kind::Never, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[0].Meter); }},
    {"OutMeterLast", 0, Kind::Never, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[9].Meter); }},
    {"OutMuting", 7, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[9].Switch[SwOutMuting]); }},
    {"SpeakerMuting", 7, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Speaker[1].Muting[0]); }},
    {"OutFaderFirst", 8, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[0].Fader); }},
    {"OutFaderLast", 8, Kind::Setting, [](SceneBlock& b) { Flip(b.OutputBlock.Channel[9].Fader); }},
    {"GroupMutingFirst", 9, Kind::Setting, [](SceneBlock& b) { Flip(b.GroupTable[0].Muting[0]); }},
    {"GroupMutingLast", 9, Kind::Setting, [](SceneBlock& b) { Flip(b.GroupTable[7].Muting[0]); }},
    {"GroupMemberFirst", 10, Kind::Setting, [](SceneBlock& b) { Flip(b.GroupTable[0].Member(0, 0)); }},
    {"GroupMemberLast", 10, Kind::Setting, [](SceneBlock& b) { Flip(b.GroupTable[7].Member(1, 7)); }},
    {"GroupName", 10, Kind::Name, [](SceneBlock& b) { Flip(b.GroupTable[7].Name); }},
    {"GroupLevel", 0, Kind::Never, [](SceneBlock& b) { Flip(b.GroupTable[7].Level); }},
    {"AmxLevel", 11, Kind::AutoMix, [](SceneBlock& b) { Flip(b.AmxRecord.Level); }},
    {"AmxValue2", 11, Kind::AutoMix, [](SceneBlock& b) { Flip(b.AmxRecord.Value2); }},
    {"AmxCode2", 11, Kind::AutoMix, [](SceneBlock& b) { Flip(b.AmxRecord.Code2); }},
    {"AmxOn", 11, Kind::AutoMix, [](SceneBlock& b) { Flip(b.AmxRecord.AutoMixOn); }},
    {"SceneRecordName", 0, Kind::Never, [](SceneBlock& b) { Flip(b.SceneRecord.Name); }},
    {"SceneRecordFilter", 0, Kind::Never, [](SceneBlock& b) { Flip(b.SceneRecord.RecallFilter[10]); }},
};

// Store reads the working records and writes scene memory; Recall and LoadFile both write the
// working records, from scene memory and from the file scratch.
enum class Direction { Store, Recall, LoadFile };

// States the expected behaviour independently of the code under test: a field moves only with its
// own section, and then only if its kind allows the direction.
bool Carried(const Probe& probe, Direction direction, int section)
{
    // The test for 0 is needed because the probe loop also passes section 0, which would otherwise
    // match the fields that belong to no section.
    if (probe.Section == 0 || section != probe.Section)
        return false;
    switch (probe.KindOfField) {
    case Kind::Setting: return true;
    // Names travel between scene memory and the working records both ways, but a file does not
    // replace them.
    case Kind::Name: return direction != Direction::LoadFile;
    // Status flags are stored and loaded from a file, but a recall leaves the current ones in
    // place.
    case Kind::StatusFlag: return direction != Direction::Recall;
    case Kind::AutoMix: return direction == Direction::Store;
    case Kind::Never: return false;
    }
    return false;
}

class SceneSectionProbe : public testing::TestWithParam<Probe> {};

// Source and destination start from the same random block; only the probed
// field differs in the source. A copy must then either leave the whole image
// alone or carry exactly that field to exactly its place.
TEST_P(SceneSectionProbe, IsCarriedOnlyByItsSectionAndDirection)
{
    const Probe& probe = GetParam();
    // The highest scene there is, since 21 is refused; a copy that goes wrong at the end of the
    // memory shows here.
    constexpr int scene = 20;
    const SceneBlock base = RandomBlock(7);
    SceneBlock poked = base;
    probe.Poke(poked);
    // Were the poke to change nothing, source and destination would be equal and a missed copy
    // could not be seen.
    ASSERT_FALSE(poked == base);

    for (const Direction direction : {Direction::Store, Direction::Recall, Direction::LoadFile}) {
        // Sections 1 to 11 exist. The values -1, 0 and 12 lie outside them and must copy nothing,
        // without throwing.
        for (int section = -1; section <= 12; ++section) {
            // Image and scratch are made anew for each combination, so one copy cannot affect the
            // next.
            ParameterImage image = test::SampleImage();
            FileScratchRecords scratch;
            // Only the source of the direction under test gets the poked block. In a store that is
            // the working records, in a recall the scene memory; the destination holds the base.
            SetWorking(image, direction == Direction::Store ? poked : base);
            image.SceneMemory[scene] = direction == Direction::Recall ? poked : base;
            // Set for all three directions, but only LoadFileSection is given the scratch.
            scratch.SceneBlock = poked;
            // Taken after the set-up and before the copy, so it stands for an image that nothing
            // has touched; a carried field is then added to it below.
            ParameterImage expected = image;
            const bool carried = Carried(probe, direction, section);

            switch (direction) {
            case Direction::Store:
                StoreSceneSection(image, section, scene);
                // The destination held the base block, so poking it gives what a correct copy of
                // that one field would give.
                if (carried)
                    probe.Poke(expected.SceneMemory[scene]);
                break;
            case Direction::Recall:
                RecallSceneSection(image, section, scene);
                // Poked and base differ in one field only, so setting the whole poked block
                // changes just that field.
                if (carried)
                    SetWorking(expected, poked);
                break;
            case Direction::LoadFile:
                LoadFileSection(image, scratch, section);
                if (carried)
                    SetWorking(expected, poked);
                break;
            }
            // Compares the entire image, including the source and the records that no section
            // touches.
            EXPECT_TRUE(image == expected) << "direction " << static_cast<int>(direction) << ", section " << section
                                           << (carried ? ": not carried" : ": carried or disturbed");
        }
    }
}

// Names each test after its probe, so a failure shows the field and not just an index.
INSTANTIATE_TEST_SUITE_P(Fields, SceneSectionProbe, testing::ValuesIn(Probes),
                         [](const testing::TestParamInfo<Probe>& info) { return std::string(info.param.Name); });

TEST(SceneSections, StoreThenRecallRestoresEverySettingButKeepsWhatTheDeviceReports)
{
    ParameterImage image = test::SampleImage();
    const SceneBlock stored = RandomBlock(1);
    // A second random block stands for edits made after the store, so that restored and kept
    // values can be told apart.
    const SceneBlock later = RandomBlock(2);
    SetWorking(image, stored);
    // Stores all eleven sections, the automix block included.
    for (int section = 1; section <= 11; ++section)
        StoreSceneSection(image, section, 5);
    SetWorking(image, later);
    // Ends at 10 because section 11 is the automix block, which is only ever stored.
    for (int section = 1; section <= 10; ++section)
        RecallSceneSection(image, section, 5);

    // The settings come back; what only the device reports, and the automix
    // block, which a recall never takes, keep their later values.
    SceneBlock expected = stored;
    // Starting from the stored block, the fields that must not come back are replaced by their
    // later values. Anything not replaced here, names included, is expected to be restored.
    for (std::size_t c = 0; c < expected.InputBlock.Channel.size(); ++c) {
        InputChannel& in = expected.InputBlock.Channel[c];
        const InputChannel& kept = later.InputBlock.Channel[c];
        in.State[InStateLampRed] = kept.State[InStateLampRed];
        in.State[InStateLampGreen] = kept.State[InStateLampGreen];
        in.State[LineMode] = kept.State[LineMode];
        // No section holds the meters, so the store did not save them either.
        in.Meter = kept.Meter;
    }
    expected.OutputBlock.State = later.OutputBlock.State;
    for (std::size_t c = 0; c < expected.OutputBlock.Channel.size(); ++c)
        expected.OutputBlock.Channel[c].Meter = later.OutputBlock.Channel[c].Meter;
    for (std::size_t i = 0; i < expected.OutputBlock.Speaker.size(); ++i)
        expected.OutputBlock.Speaker[i].State = later.OutputBlock.Speaker[i].State;
    // Group levels belong to no section, unlike the muting and the members of the same record.
    for (std::size_t g = 0; g < expected.GroupTable.size(); ++g)
        expected.GroupTable[g].Level = later.GroupTable[g].Level;
    expected.AmxRecord = later.AmxRecord;
    // WorkingBlock leaves its scene record at the default, so the random one from the stored block
    // must be cleared before comparing.
    expected.SceneRecord = {}; // the working records have none

    EXPECT_TRUE(WorkingBlock(image) == expected);
    // The automix values did reach scene memory, which shows that it is the recall that leaves
    // them out and not the store.
    EXPECT_TRUE(image.SceneMemory[5].AmxRecord == stored.AmxRecord);
}

// Unlike a recall by section, this takes meters, status flags, group levels and the automix block
// as well.
TEST(SceneSections, RecallCurrentSceneTakesAllOfBlockZeroButItsSceneRecord)
{
    ParameterImage image = test::SampleImage();
    image.SceneMemory[0] = RandomBlock(3);
    SetWorking(image, RandomBlock(4));
    ParameterImage expected = image;
    // SetWorking drops the scene record of block 0, which has no place among the working records.
    SetWorking(expected, image.SceneMemory[0]);

    RecallCurrentScene(image);

    EXPECT_TRUE(image == expected);
}

TEST(SceneSections, ASceneOutsideTheMemoryIsRefusedBeforeAnythingIsCopied)
{
    ParameterImage image = test::SampleImage();
    SetWorking(image, RandomBlock(5));
    const ParameterImage before = image;
    // Valid scenes run from 0 to 20, so -1 and 21 are the nearest values outside and 32767 is the
    // largest a 16-bit number can hold.
    for (int scene : {-1, 21, 32767}) {
        // The section is a valid one, so the exception can only come from the scene number.
        EXPECT_THROW(StoreSceneSection(image, SectionRouting, scene), std::out_of_range);
        EXPECT_THROW(RecallSceneSection(image, SectionRouting, scene), std::out_of_range);
    }
    // A check made after part of the copy would still throw, but would leave the image changed.
    EXPECT_TRUE(image == before);
}

} // namespace
} // namespace kdm
