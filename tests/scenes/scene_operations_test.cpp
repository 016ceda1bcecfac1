#include "scenes/scene_operations.h"

#include "app/parameter_file.h"
#include "link/write_payloads.h"
#include "model/scene_sections.h"
#include "scenes/scene_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>

namespace kdm {
namespace {

using enum ControlArray;

class SceneOperationsTest : public test::SceneFixture {
protected:
    // Leaves one stored scene, number 5, and selects it. SelectScene counts from 0, so 4 is scene
    // 5, and it takes the stored filter and name as the working ones, which STORE later writes.
    void SetUp() override
    {
        EmptyAll();
        StoreAs(5, "FIVE");
        image().SceneHeader.CurrentScene = 5;
        screen.Load();
        screen.SelectScene(4);
    }
    // Returns a reference, so the same call reads a fader or sets it. The two overloads let a test
    // name the working fader and the scene's fader alike.
    Single& InputFader(ParameterImage& from, int c) { return from.InputBlock.Channel[static_cast<std::size_t>(c)].Fader; }
    Single& InputFader(SceneBlock& from, int c) { return from.InputBlock.Channel[static_cast<std::size_t>(c)].Fader; }
    // Sets the filter kept in the scene memory, which decides what a recall copies, and clears the
    // groups not listed. The header's copy is left alone; a recall brings it into line.
    void SetStoredFilter(int scene, std::initializer_list<int> groups)
    {
        auto& filter = Memory(scene).SceneRecord.RecallFilter;
        filter.fill(False);
        for (const int k : groups)
            filter[static_cast<std::size_t>(k)] = True;
    }
};

// Each operation asks exactly one question, and Cancel stops it before the image, the marks or the
// last recalled scene change.
TEST_F(SceneOperationsTest, CancelChangesNothingAndSendsNothing)
{
    box.Answer = MsgCancel;
    // With the whole working filter set, a store that went ahead in spite of Cancel would show up
    // in the scene's filter.
    session.Flags.RecallFilterState.fill(True);
    // A full copy, so that the comparison also catches a change in a part no one thought of.
    const ParameterImage before = image();
    for (const int b : {RecallButton, StoreButton, ClearButton}) {
        operations.Run(b);
        EXPECT_EQ(image(), before) << b;
    }
    ASSERT_EQ(box.History.size(), 3U);
    EXPECT_EQ(box.History[0].Prompt, QStringLiteral("Are you sure you want to recall SCENE No.5?"));
    EXPECT_EQ(box.History[1].Prompt, QStringLiteral("Are you sure you want to store SCENE No.5?"));
    EXPECT_EQ(box.History[2].Prompt, QStringLiteral("Are you sure you want to clear SCENE No.5?"));
    EXPECT_EQ(session.Flags.LastRecalledScene, 0);
    EXPECT_TRUE(NothingMarked());
    EXPECT_FALSE(session.Match.Changed());
}

// Scene 0 means none selected. Run returns before it even asks, as the empty history shows.
TEST_F(SceneOperationsTest, NothingHappensWithoutASelectedScene)
{
    image().SceneHeader.CurrentScene = 0;
    const ParameterImage before = image();
    for (const int b : {RecallButton, StoreButton, ClearButton})
        operations.Run(b);
    EXPECT_TRUE(box.History.empty());
    EXPECT_EQ(image(), before);
}

TEST_F(SceneOperationsTest, RecallWithAnEmptyFilterCopiesNothing)
{
    SetStoredFilter(5, {});
    InputFader(Memory(5), MIC1) = -20.0F;
    const ParameterImage before = image();
    operations.Run(RecallButton);
    // The scene's fader is -20, so an unfiltered copy would make the input blocks differ.
    EXPECT_EQ(image().InputBlock, before.InputBlock);
    EXPECT_EQ(image().GroupTable, before.GroupTable);
    // The recall still counts although nothing was copied: the scene becomes the last recalled
    // one, gets the focus and turns green.
    EXPECT_EQ(session.Flags.LastRecalledScene, 5);
    EXPECT_EQ(window.Focused, 5);
    EXPECT_EQ(At(Command3, 4).Colour, OnColour);
}

TEST_F(SceneOperationsTest, RecallWithInputFaderOnlyChangesTheInputFaders)
{
    SetStoredFilter(5, {3});
    Memory(5) = SceneBlock{};
    // The assignment above replaced the whole block, its filter included, so the flag is set again
    // here; without it the recall would copy nothing.
    Memory(5).SceneRecord.RecallFilter[3] = True;
    InputFader(Memory(5), MIC2) = -12.5F;
    // Muting and the output fader also differ from the working values but belong to other groups,
    // so they must stay behind.
    Memory(5).InputBlock.Channel[MIC2].Switch[SwMuting] = True;
    Memory(5).OutputBlock.Channel[0].Fader = -30.0F;
    operations.Run(RecallButton);
    EXPECT_EQ(InputFader(image(), MIC2), -12.5F);
    EXPECT_FALSE(isTrue(image().InputBlock.Channel[MIC2].Switch[SwMuting]));
    EXPECT_EQ(image().OutputBlock.Channel[0].Fader, 0.0F);
    // The header started without this flag; the recall brought it over from the scene memory's
    // filter.
    EXPECT_TRUE(isTrue(Header(5).RecallFilter[3]));
    // Off line the recall changes the image: Exit asks to save, and no scene command waits.
    EXPECT_TRUE(session.Match.Changed());
    EXPECT_TRUE(NothingMarked());
}

// The filter limits what a recall brings back, not what a store keeps. STORE saves the input fader
// although only group 7 is set; the later recall then restores the output muting and leaves the
// fader alone.
TEST_F(SceneOperationsTest, StoreKeepsEveryGroupAndALaterRecallRestoresOnlyTheFiltered)
{
    screen.FilterClick(7); // OUTPUT MUTING only
    // Puts the name where a committed entry would be, since STORE takes it from the session and
    // not from the text box.
    session.Flags.SceneNameEdit = test::Text<8>("SHOW");
    InputFader(image(), MIC4) = -7.0F;
    image().OutputBlock.Channel[2].Switch[SwOutMuting] = True;
    operations.Run(StoreButton);
    EXPECT_EQ(InputFader(Memory(5), MIC4), -7.0F);
    EXPECT_TRUE(isTrue(Memory(5).OutputBlock.Channel[2].Switch[SwOutMuting]));
    EXPECT_EQ(Header(5).Name, test::Text<8>("SHOW"));
    // After a store the working filter, the header's and the scene memory's are the same; a later
    // selection reads one and a recall another.
    EXPECT_EQ(Header(5).RecallFilter, session.Flags.RecallFilterState);
    EXPECT_EQ(Memory(5).SceneRecord.RecallFilter, Header(5).RecallFilter);
    EXPECT_FALSE(isTrue(image().SceneEmpty[4]));
    EXPECT_TRUE(session.Match.Changed());
    EXPECT_TRUE(NothingMarked());
    // Input is held once and released once, in that order. A missing release would leave the
    // window dead.
    EXPECT_EQ(window.Holds, (std::vector<bool>{true, false}));

    // Both values are moved away from the stored ones, so whichever comes back can only have come
    // from the recall.
    InputFader(image(), MIC4) = 0.0F;
    image().OutputBlock.Channel[2].Switch[SwOutMuting] = False;
    operations.Run(RecallButton);
    EXPECT_EQ(InputFader(image(), MIC4), 0.0F);
    EXPECT_TRUE(isTrue(image().OutputBlock.Channel[2].Switch[SwOutMuting]));
}

// One field of each recall section, from the working records or a scene block.
template <typename Records>
std::array<double, SectionGroupFader> SectionProbes(const Records& records)
{
    // The result is ordered by section number, so section n stands at index n - 1: input fader,
    // section 3, is element 2. The recall test relies on this order when it replaces one element.
    // Values are turned into double so that one array can hold them together.
    const InputChannel& input = records.InputBlock.Channel[MIC2];
    const OutputChannel& output = records.OutputBlock.Channel[4];
    const FaderGroup& group = records.GroupTable[6];
    return {static_cast<double>(input.Sensitivity),
            static_cast<double>(input.Switch[SwMuting]),
            input.Fader,
            static_cast<double>(records.InputBlock.Line4Select),
            static_cast<double>(records.RoutingMatrix[3].Att[5]),
            static_cast<double>(output.RefLevel),
            static_cast<double>(output.Switch[SwOutMuting]),
            output.Fader,
            static_cast<double>(group.Muting[0]),
            static_cast<double>(group.Member(1, 2))};
}

// Writes the fields that SectionProbes reads, with values meant to differ from the working image;
// the recall test asserts that they do.
void SetSectionProbes(SceneBlock& block)
{
    InputChannel& input = block.InputBlock.Channel[MIC2];
    OutputChannel& output = block.OutputBlock.Channel[4];
    FaderGroup& group = block.GroupTable[6];
    input.Sensitivity = -4;
    input.Switch[SwMuting] = True;
    input.Fader = -12.5F;
    block.InputBlock.Line4Select = 2;
    block.RoutingMatrix[3].Att[5] = 6;
    output.RefLevel = -5;
    output.Switch[SwOutMuting] = True;
    output.Fader = -30.0F;
    group.Muting[0] = True;
    group.Member(1, 2) = True;
}

struct SectionCase {
    const char* Name;
    int Section;
};

class SceneRecallSectionTest : public SceneOperationsTest, public ::testing::WithParamInterface<SectionCase> {};

// Runs once for each of the ten sections. The expected result is the working probes with one
// element replaced by the scene's, so both a missing copy and a copy too many fail.
TEST_P(SceneRecallSectionTest, OffLineAFilterRecallsItsOwnSectionAndNoOther)
{
    const int section = GetParam().Section;
    SetSectionProbes(Memory(5));
    SetStoredFilter(5, {section});
    const auto working = SectionProbes(image());
    const auto scene = SectionProbes(Memory(5));
    // A probe equal on both sides could not tell whether it was copied, so the test stops here if
    // the sample image ever comes to match the scene.
    for (std::size_t i = 0; i < working.size(); ++i)
        ASSERT_NE(working[i], scene[i]) << "section " << i + 1 << " already holds the scene's value";
    operations.Run(RecallButton);
    auto expected = working;
    expected[static_cast<std::size_t>(section - 1)] = scene[static_cast<std::size_t>(section - 1)];
    EXPECT_EQ(SectionProbes(image()), expected);
    // The header's filter must end up with this section's flag alone, as in the scene memory.
    for (int k = SectionInputFunction; k <= SectionGroupFader; ++k)
        EXPECT_EQ(isTrue(Header(5).RecallFilter[static_cast<std::size_t>(k)]), k == section) << k;
    EXPECT_TRUE(NothingMarked());
}

INSTANTIATE_TEST_SUITE_P(Scene, SceneRecallSectionTest,
                         ::testing::Values(SectionCase{"InputFunction", SectionInputFunction},
                                           SectionCase{"InputMuting", SectionInputMuting},
                                           SectionCase{"InputFader", SectionInputFader},
                                           SectionCase{"AvSelector", SectionAvSelector},
                                           SectionCase{"Routing", SectionRouting},
                                           SectionCase{"OutputFunction", SectionOutputFunction},
                                           SectionCase{"OutputMuting", SectionOutputMuting},
                                           SectionCase{"OutputFader", SectionOutputFader},
                                           SectionCase{"GroupMuting", SectionGroupMuting},
                                           SectionCase{"GroupFader", SectionGroupFader}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct FlagCase {
    const char* Name;
    std::vector<int> Toggles;
    // The two characters that close the store command and carry the filter.
    char First;
    char Second;
};

class SceneStoreFlagTest : public SceneOperationsTest, public ::testing::WithParamInterface<FlagCase> {};

// Each flag character starts from '@' (0x40) and uses its low five bits. With no group set both
// are '@'; group 1 makes the first 'A' (0x41), group 10 makes the second 'P' (0x50), and all ten
// give '_' (0x5F) twice.
TEST_P(SceneStoreFlagTest, TheStoreCommandCarriesTheStoredFilter)
{
    for (const int k : GetParam().Toggles)
        screen.FilterClick(k);
    // The command is built from the stored filter in the image, not from the toggles, so the store
    // has to come first.
    operations.Run(StoreButton);
    const QByteArray command = payload::BuildSceneStore(image(), 5);
    // Five characters for the command and the scene, eight in between, and the two flag characters
    // at 13 and 14.
    ASSERT_EQ(command.size(), 15);
    EXPECT_EQ(command.left(5), QByteArray("CSTR5"));
    EXPECT_EQ(command[13], GetParam().First);
    EXPECT_EQ(command[14], GetParam().Second);
}

INSTANTIATE_TEST_SUITE_P(Scene, SceneStoreFlagTest,
                         ::testing::Values(FlagCase{"AllFunctions", {0}, '_', '_'},
                                           FlagCase{"InputFunctionAndGroupFader", {1, 10}, 'A', 'P'},
                                           FlagCase{"Nothing", {}, '@', '@'}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Adds a start-up file, Initial.i4t, in a temporary folder that goes away with the fixture. Its
// scene 20 holds values that the clear tests can recognise.
class SceneClearTest : public SceneOperationsTest {
protected:
    void SetUp() override
    {
        SceneOperationsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        ParameterImage initial = test::SampleImage();
        // The file says off and the test sets the scene to on, which shows whose automix block
        // survives the clear.
        initial.SceneMemory[20].AmxRecord.AutoMixOn = False;
        initial.SceneHeader.SceneTable[19].Name = test::Text<8>("LAST");
        // The filter is full in the file as well, so an empty one after CLEAR was emptied on
        // purpose and not loaded.
        initial.SceneHeader.SceneTable[19].RecallFilter.fill(True);
        initial.SceneMemory[20].OutputBlock.Channel[4].Fader = -9.0F;
        initial.SceneMemory[20].GroupTable[1].Name = test::Text<8>("FILEGRP");
        // The save returns a value only when it fails.
        ASSERT_FALSE(SaveParameterFile(initial, dir.filePath(QStringLiteral("Initial.i4t"))).has_value());
    }

    QTemporaryDir dir;
};

// CLEAR takes most of the checked records from the file but empties both copies of the filter and
// keeps the automix block. The scene then counts as empty, so it can be stored again but neither
// recalled nor cleared.
TEST_F(SceneClearTest, ClearOfSceneTwentyReloadsItFromTheStartUpFile)
{
    StoreAs(20, "MINE");
    Header(20).RecallFilter.fill(True);
    Memory(20).SceneRecord.RecallFilter.fill(True);
    Memory(20).AmxRecord.AutoMixOn = True;
    screen.SelectScene(19);
    // The fixture's own operations have no start-up folder, so this test makes its own with the
    // folder that holds the file.
    SceneOperations clearing(session, dir.path(), [this]() -> SceneOperationScreen* { return &window; });
    clearing.Run(ClearButton);
    EXPECT_EQ(Header(20).Name, test::Text<8>("LAST"));
    EXPECT_EQ(Header(20).RecallFilter, (std::array<Boolean, RecallFilterCount>{}));
    EXPECT_EQ(Memory(20).SceneRecord.RecallFilter, (std::array<Boolean, RecallFilterCount>{}));
    EXPECT_EQ(Memory(20).OutputBlock.Channel[4].Fader, -9.0F);
    EXPECT_EQ(Memory(20).GroupTable[1].Name, test::Text<8>("FILEGRP"));
    EXPECT_TRUE(isTrue(Memory(20).AmxRecord.AutoMixOn)); // the automix block is not the file's
    EXPECT_TRUE(isTrue(image().SceneEmpty[19]));
    // An empty scene shows eight blanks, although its record and the working name now hold the
    // name from the file.
    EXPECT_EQ(At(Text1).Caption, QStringLiteral("        "));
    EXPECT_EQ(session.Flags.SceneNameEdit, test::Text<8>("LAST"));
    EXPECT_FALSE(At(Command4, RecallButton).Enabled);
    EXPECT_FALSE(At(Command4, ClearButton).Enabled);
    EXPECT_TRUE(At(Command4, StoreButton).Enabled);
    EXPECT_EQ(At(Command3, 19).Colour, InactiveColour);
    EXPECT_TRUE(NothingMarked());
    EXPECT_TRUE(session.Match.Changed());
}

// A start-up file that cannot be read whole, as start-up reads it, clears nothing.
struct UnreadableStartUpFile {
    const char* Name;
    qsizetype Change; // bytes added to the file's end (removed when negative); no file at all when 0
    const char* Message;
};

// Lets GoogleTest print the case by its name. It stands in the namespace of the struct because it
// is found through the argument's type.
void PrintTo(const UnreadableStartUpFile& c, std::ostream* os) { *os << c.Name; }

class SceneClearFailureTest : public SceneClearTest, public ::testing::WithParamInterface<UnreadableStartUpFile> {};

// Spoils the file that SetUp wrote, then clears. The file must be refused before the image is
// touched, so the image afterwards equals the copy taken before.
TEST_P(SceneClearFailureTest, SaysWhyAndChangesNothing)
{
    const UnreadableStartUpFile& c = GetParam();
    QFile file(dir.filePath(QStringLiteral("Initial.i4t")));
    // ReadWrite keeps the contents, so the resize adds to or cuts the real file instead of
    // starting an empty one.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    if (c.Change == 0)
        ASSERT_TRUE(file.remove());
    else
        ASSERT_TRUE(file.resize(file.size() + c.Change));
    file.close();
    SceneOperations clearing(session, dir.path(), [this]() -> SceneOperationScreen* { return &window; });
    const ParameterImage before = image();
    clearing.Run(ClearButton);
    EXPECT_EQ(image(), before);
    // The first box is the question, the second the message: an error number, a carriage return
    // and the text.
    ASSERT_EQ(box.History.size(), 2U);
    EXPECT_EQ(box.History[1].Prompt, QLatin1String(c.Message));
    EXPECT_TRUE(NothingMarked());
    EXPECT_FALSE(session.Match.Changed());
    EXPECT_EQ(window.Focused, 0);
}

INSTANTIATE_TEST_SUITE_P(
    StartUpFiles, SceneClearFailureTest,
    ::testing::Values(UnreadableStartUpFile{"Missing", 0, "53\rFile not found: Initial.i4t"},
                      UnreadableStartUpFile{"OneByteLonger", 1, "62\rInitial.i4t is not a parameter file of this program"},
                      // Cut well after the scene cleared, which a reader of that scene alone would miss.
                      UnreadableStartUpFile{"CutShort", -100,
                                            "62\rInput past end of file: Initial.i4t is not a complete parameter file"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The window is looked up through a function, which may return null once the window has closed.
// The store still reaches the image, and the fixture's own window, which was not handed over, gets
// no calls.
TEST_F(SceneOperationsTest, AWindowThatHasGoneIsLeftAlone)
{
    SceneOperations orphaned(session, QString(), [] { return static_cast<SceneOperationScreen*>(nullptr); });
    orphaned.Run(StoreButton);
    EXPECT_FALSE(isTrue(image().SceneEmpty[4]));
    EXPECT_TRUE(window.Holds.empty());
    EXPECT_EQ(window.Focused, 0);
}

} // namespace
} // namespace kdm
