/*
 * Drives the file dialog's logic without showing a window. A test puts files into the test folder,
 * builds a dialog for one mode, clicks a file or types a name, presses Ok, then checks the working
 * image, the session flags, the caption and the recorded messages. Ok only tells whether the
 * dialog closes, so what was really done is read from session.Flags.OpenResult. Sending to the
 * device is a separate call, SendOpenedParameters, made after Ok and steered by the mode and
 * result left in those flags. Several tests of cancelled or failed operations compare the whole
 * image with a copy taken before.
 */
#include "app/file_dialog_logic.h"

#include "app/file_dialog_fixture.h"
#include "model/scene_sections.h"
#include "scenes/user_define.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

using test::Text;

// The image as a save leaves it: what a file written from it holds.
ParameterImage AsSaved(ParameterImage image)
{
    // Called for what it does to its argument: the working records end up in scene block 0, as
    // they do in a real save. The parameter is a copy, so the caller's image stays as it was.
    SerializeParameterFile(image);
    return image;
}

// A working image unlike any file of the tests.
ParameterImage WorkingImage()
{
    ParameterImage work;
    // One name on all channels makes a name taken from a file stand out.
    for (InputChannel& in : work.InputBlock.Channel)
        in.Name = Text<8>("WORK");
    // Differs from the fader of 7 in FileWithSceneThree, so a fader copied by mistake shows.
    work.InputBlock.Channel[MIC2].Fader = -30;
    work.SystemStatus.CurrentScreen = ScreenInput;
    // The caption "place.q4t" comes from this path, and its 14 characters count in the size of a
    // file saved while it is in force.
    work.SystemStatus.CurrentFileName = "/old/place.q4t";
    return work;
}

// Starts its tests from a named image with unsaved and unsent edits, so that losing any of these
// is visible.
class FileDialogTest : public test::FileDialogFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works in a folder
        // that was not made.
        ASSERT_TRUE(dir.isValid());
        image() = WorkingImage();
        // Without this edit the checks that Changed() survives a refused operation would prove
        // nothing.
        session.Match.Edited();
        // One flag is enough: a completed open must clear it, a cancelled one must leave it.
        session.Link.State().DirtyFlags[DirtyRouting] = True;
    }

    bool anyDirty() const
    {
        const auto& flags = session.Link.State().DirtyFlags;
        return std::any_of(flags.begin(), flags.end(), isTrue);
    }

    // Folders and hidden files are left out, so the sub-folders some tests make do not count as
    // saved files.
    QStringList filesInFolder() const { return QDir(folder()).entryList(QDir::Files); }

    // What must be as it was after an operation that was not carried out.
    void expectNothingTaken(const ParameterImage& before)
    {
        EXPECT_EQ(session.Flags.OpenResult, OpenResultNotDone);
        EXPECT_EQ(image(), before);
        EXPECT_EQ(session.Match.Caption(), QStringLiteral("place.q4t"));
        EXPECT_TRUE(session.Match.Changed());
        EXPECT_TRUE(isTrue(session.Link.State().DirtyFlags[DirtyRouting]));
    }
};

TEST_F(FileDialogTest, OpenLoadsTheWholeFileAndKeepsTheRunningState)
{
    ParameterImage file = test::SampleImage();
    // Unlike the working image's ScreenInput, so the checks below can tell whose status ended up
    // where.
    file.SystemStatus.CurrentScreen = ScreenScene;
    writeFile(QStringLiteral("hall.q4t"), file);
    // Loaded records are compared with this and not with file, because writing changes scene block
    // 0.
    const ParameterImage saved = AsSaved(file);

    auto logic = dialog(OpenModeOpen);
    logic.ClickFile(QStringLiteral("hall.q4t"));
    ASSERT_TRUE(logic.Ok());

    EXPECT_EQ(session.Flags.OpenResult, OpenResultDone);
    ASSERT_EQ(box.History.size(), 1u);
    EXPECT_EQ(box.History[0].Prompt, path(QStringLiteral("hall.q4t")) + QStringLiteral("\rClick 'OK' to open this file."));
    EXPECT_EQ(image().SceneMemory, saved.SceneMemory);
    EXPECT_EQ(image().SceneHeader, saved.SceneHeader);
    EXPECT_EQ(image().RemoteSetup, saved.RemoteSetup);
    // The working records come from scene block 0 of the file, which the save filled from the
    // working records of that time.
    EXPECT_EQ(image().InputBlock, saved.SceneMemory[0].InputBlock);
    EXPECT_EQ(image().GroupTable, saved.SceneMemory[0].GroupTable);
    // The running state stays; the file's goes to the scratch copy.
    EXPECT_EQ(image().SystemStatus.CurrentScreen, ScreenInput);
    EXPECT_EQ(session.Store.FileScratch.SystemStatus.CurrentScreen, ScreenScene);
    // The image keeps the full path as encoded bytes, while the caption shows only the file's own
    // name.
    EXPECT_EQ(image().SystemStatus.CurrentFileName, QFile::encodeName(path(QStringLiteral("hall.q4t"))));
    EXPECT_EQ(session.Match.Caption(), QStringLiteral("hall.q4t"));
    // The edits behind the flags are gone with the old image, so nothing is left to send for them.
    EXPECT_FALSE(anyDirty());
    EXPECT_EQ(editor.Redraws, 1);
}

// A command the device's refusals put off carries an edit the file replaced:
// it will not go, and whoever waits for it learns so.
TEST_F(FileDialogTest, OpenEndsTheCommandsPutOffForTheEditsItReplaces)
{
    writeFile(QStringLiteral("hall.q4t"), test::SampleImage());
    // The exchange is taken before the open and not touched again here, so the outcome read at the
    // end must have been set through the link's state.
    const Exchange putOff = session.Link.State().PutOff[DirtyRouting].PutOff();

    auto logic = dialog(OpenModeOpen);
    logic.ClickFile(QStringLiteral("hall.q4t"));
    ASSERT_TRUE(logic.Ok());

    EXPECT_EQ(session.Flags.OpenResult, OpenResultDone);
    EXPECT_EQ(putOff.Outcome(), ExchangeOutcome::NotSent);
}

TEST_F(FileDialogTest, OpenCancelledAtTheQuestionTakesNothing)
{
    writeFile(QStringLiteral("hall.q4t"), test::SampleImage());
    // A copy, since image() itself is what the dialog would change.
    const ParameterImage before = image();
    // The reply to the question; Answers, used further down, gives replies in turn instead.
    box.Answer = MsgCancel;

    auto logic = dialog(OpenModeOpen);
    logic.ClickFile(QStringLiteral("hall.q4t"));
    EXPECT_TRUE(logic.Ok()); // the dialog closes
    expectNothingTaken(before);
    EXPECT_EQ(editor.Redraws, 0);
}

// In the two open modes no file was clicked, and in the two save modes the name is only blanks. Ok
// has to stay quiet in both cases: no message, no file, and the dialog remains open.
TEST_F(FileDialogTest, OkWithoutAChoiceDoesNothing)
{
    writeFile(QStringLiteral("hall.q4t"), test::SampleImage());
    for (const Integer mode : {OpenModeOpen, OpenModeOpenScene, OpenModeSaveAs, OpenModeSave}) {
        auto logic = dialog(mode);
        // Blanks around a name are dropped, so three blanks are the same as no name.
        logic.SetSaveName(QStringLiteral("   "));
        EXPECT_FALSE(logic.Ok()) << mode;
    }
    EXPECT_TRUE(box.History.empty());
    EXPECT_TRUE(filesInFolder() == QStringList{QStringLiteral("hall.q4t")});
}

TEST_F(FileDialogTest, AFileThatCannotBeReadWholeIsNeitherTakenNorSent)
{
    goOnLine("1.30");
    // Set again after going on line, so that expectNothingTaken finds it whatever goOnLine does to
    // the flags.
    session.Link.State().DirtyFlags[DirtyRouting] = True;
    const QByteArray whole = fileBytes(test::SampleImage());
    writeBytes(path(QStringLiteral("cut.q4t")), whole.left(30000)); // enough for the preview only
    const ParameterImage before = image();

    auto logic = dialog(OpenModeOpen);
    logic.ClickFile(QStringLiteral("cut.q4t"));
    // The preview succeeds on the cut file, so the failure below comes from the full read alone.
    EXPECT_TRUE(logic.Information().startsWith(QStringLiteral("Hall B")));
    EXPECT_FALSE(logic.Ok()); // stays open for another choice
    // Called although Ok failed, to show that a result of NotDone holds back both the check and
    // the transfer.
    SendOpenedParameters(session);

    expectNothingTaken(before);
    // First the question whether to open, then the read error, whose first line is the error
    // number.
    ASSERT_EQ(box.History.size(), 2u);
    EXPECT_EQ(box.FirstLines()[1], QString::number(FileErrorNumber::PastEndOfFile));
    EXPECT_EQ(projector.Reads, 0);
    EXPECT_TRUE(transfers.Transmitted.empty());
    EXPECT_TRUE(session.OnLine());
}

TEST_F(FileDialogTest, OpenOnLineChecksTheFileAndSendsItAfterwards)
{
    goOnLine("1.30");
    writeFile(QStringLiteral("hall.q4t"), test::SampleImage());

    auto logic = dialog(OpenModeOpen);
    logic.ClickFile(QStringLiteral("hall.q4t"));
    ASSERT_TRUE(logic.Ok());
    SendOpenedParameters(session);

    EXPECT_EQ(box.History.size(), 1u); // only the question
    EXPECT_EQ(projector.Reads, 1);
    EXPECT_TRUE(session.OnLine());
    // A whole file goes out as transfer 0; opening a single scene sends 1 instead.
    EXPECT_EQ(transfers.Transmitted, std::vector<Integer>{0});
    EXPECT_EQ(editor.Redraws, 0); // the Open command redraws once everything is sent
}

TEST_F(FileDialogTest, UserDefinedProtocolOnOldFirmwareGoesOffLineAndRedraws)
{
    goOnLine("1.00");
    ParameterImage file = test::SampleImage();
    file.RemoteSetup.Projector.Code = UserDefineProtocol;
    // The file is of generation 1.1, from which on a file's own projector format is loaded; the
    // device at 1.00 is older than that.
    writeFile(QStringLiteral("pj.q4t"), file, "1.1 ");

    auto logic = dialog(OpenModeOpen);
    logic.ClickFile(QStringLiteral("pj.q4t"));
    ASSERT_TRUE(logic.Ok());
    SendOpenedParameters(session);

    // The open question comes first, then the refusal and the question about the link. The box
    // answers OK here, so the link is dropped.
    EXPECT_EQ(box.FirstLines(), (QStringList{path(QStringLiteral("pj.q4t")),
                                             QStringLiteral("Your projector protocol is not supported."),
                                             QStringLiteral("Are you sure you want to disconnect?")}));
    EXPECT_FALSE(session.OnLine());
    // The refusal costs the link and not the file: result and image stay as the open left them.
    EXPECT_EQ(session.Flags.OpenResult, OpenResultDone); // the file stays loaded
    EXPECT_EQ(image().RemoteSetup.Projector.Code, UserDefineProtocol);
    // With the link gone nothing will be sent, so the redraw that an on-line open leaves for later
    // has to happen here.
    EXPECT_EQ(editor.Redraws, 1);
    EXPECT_TRUE(transfers.Transmitted.empty());
}

// The session is off line, where an open normally redraws once, so the zero can only come from the
// current screen.
TEST_F(FileDialogTest, NoRedrawOnTheAutomixWindow)
{
    image().SystemStatus.CurrentScreen = ScreenAutomix;
    writeFile(QStringLiteral("hall.q4t"), test::SampleImage());
    auto logic = dialog(OpenModeOpen);
    logic.ClickFile(QStringLiteral("hall.q4t"));
    ASSERT_TRUE(logic.Ok());
    EXPECT_EQ(editor.Redraws, 0);
}

// A file whose scene 3 recalls only the input settings and the LINE 4 sub-source.
ParameterImage FileWithSceneThree()
{
    ParameterImage file = test::SampleImage();
    // The header table counts scenes from 0, while scene memory keeps block 0 for the working
    // records. Scene 3 is therefore SceneTable[2] here and SceneMemory[3] below.
    SceneRecord& record = file.SceneHeader.SceneTable[2];
    record.Name = Text<8>("Panel");
    // Cleared first, so that no group selected in the sample image is recalled as well.
    record.RecallFilter = {};
    record.RecallFilter[0] = True; // "all groups" is not what decides
    record.RecallFilter[SectionInputFunction] = True;
    record.RecallFilter[SectionAvSelector] = True;
    SceneBlock& scene = file.SceneMemory[3];
    scene.InputBlock.Channel[MIC2].Sensitivity = -47;
    // Must not arrive: the fader group is not selected in the filter.
    scene.InputBlock.Channel[MIC2].Fader = 7;
    scene.InputBlock.Line4Select = 3;
    return file;
}

TEST_F(FileDialogTest, OpenSceneCopiesOnlyTheGroupsTheScenesFilterSelects)
{
    writeFile(QStringLiteral("scenes.q4t"), FileWithSceneThree());
    const ParameterImage before = image();

    auto logic = dialog(OpenModeOpenScene);
    logic.ClickFile(QStringLiteral("scenes.q4t"));
    ASSERT_TRUE(logic.SceneChoiceEnabled());
    // Clicking a file with a readable preview chooses its first scene.
    EXPECT_EQ(logic.ChosenScene(), 0);
    // The choice counts from 0 and the prompt from 1, so 2 becomes "SCENE No.3".
    logic.ChooseScene(2);
    // The name keeps its padding to eight characters: "Panel" and three blanks.
    EXPECT_EQ(logic.SceneName(), QStringLiteral("Panel   "));
    ASSERT_TRUE(logic.Ok());

    ASSERT_EQ(box.History.size(), 1u);
    EXPECT_EQ(box.History[0].Prompt,
              QStringLiteral("SCENE No.3 of %1\rClick 'OK' to open this file.").arg(path(QStringLiteral("scenes.q4t"))));
    EXPECT_EQ(session.Flags.OpenResult, OpenResultDone);
    const auto& mic2 = image().InputBlock.Channel[MIC2];
    EXPECT_EQ(mic2.Sensitivity, -47);
    EXPECT_EQ(mic2.Fader, -30); // faders are another group
    EXPECT_EQ(mic2.Name, Text<8>("WORK")); // names stay
    EXPECT_EQ(image().InputBlock.Line4Select, 3);

    // Exactly groups 1 and 4 of the file's scene 3, and nothing else.
    FileScratchRecords scene;
    // The loader returns an error when it fails, so a false result means the scene was read.
    ASSERT_FALSE(LoadSceneFromFile(scene, path(QStringLiteral("scenes.q4t")), 2));
    // Built from the old image with just the two selected sections. Comparing whole images then
    // catches a change in any other group, which the single checks above would miss.
    ParameterImage expected = before;
    LoadFileSection(expected, scene, SectionInputFunction);
    LoadFileSection(expected, scene, SectionAvSelector);
    EXPECT_EQ(image(), expected);
    // Only parts of the image were replaced, so it keeps its own file name, its changed mark and
    // its unsent edits.
    EXPECT_EQ(session.Match.Caption(), QStringLiteral("place.q4t"));
    EXPECT_TRUE(session.Match.Changed());
    EXPECT_TRUE(isTrue(session.Link.State().DirtyFlags[DirtyRouting]));
    EXPECT_EQ(editor.Redraws, 1);
}

TEST_F(FileDialogTest, OpenSceneOnLineSendsTheCurrentSetOnly)
{
    goOnLine("1.30");
    writeFile(QStringLiteral("scenes.q4t"), FileWithSceneThree());
    // No scene is chosen by hand; the open uses the first one, which the click selected.
    auto logic = dialog(OpenModeOpenScene);
    logic.ClickFile(QStringLiteral("scenes.q4t"));
    ASSERT_TRUE(logic.Ok());
    SendOpenedParameters(session);
    EXPECT_EQ(transfers.Transmitted, std::vector<Integer>{1});
}

TEST_F(FileDialogTest, OpenSceneOfAFileGoneSinceItsPreviewTakesNothing)
{
    writeFile(QStringLiteral("scenes.q4t"), FileWithSceneThree());
    const ParameterImage before = image();
    auto logic = dialog(OpenModeOpenScene);
    logic.ClickFile(QStringLiteral("scenes.q4t"));
    logic.ChooseScene(2);
    // Removed only after the preview and the choice of scene have read it. Ok has to read the file
    // again and must not fall back on what the preview left behind.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("scenes.q4t"))));

    EXPECT_FALSE(logic.Ok());
    ASSERT_EQ(box.History.size(), 2u); // the question, then the read error
    EXPECT_EQ(box.FirstLines()[1], QString::number(FileErrorNumber::FileNotFound));
    expectNothingTaken(before);
}

TEST_F(FileDialogTest, AnUnreadablePreviewOffersNoScene)
{
    // Far too short for a preview, though the file exists and can be opened.
    writeBytes(path(QStringLiteral("short.q4t")), QByteArray(100, '\0'));
    auto logic = dialog(OpenModeOpenScene);
    logic.ClickFile(QStringLiteral("short.q4t"));
    EXPECT_TRUE(logic.Information().isEmpty());
    EXPECT_FALSE(logic.SceneChoiceEnabled());
    // Has no effect without a preview: the choice stays at -1, which stands for no scene.
    logic.ChooseScene(1);
    EXPECT_EQ(logic.ChosenScene(), -1);
    // The message of the failed preview; Ok adds none to it.
    ASSERT_EQ(box.History.size(), 1u);
    EXPECT_FALSE(logic.Ok());
    EXPECT_EQ(box.History.size(), 1u); // no question: there is nothing to open
}

// Runs once for each file version. It builds on the plain fixture and not on FileDialogTest, so
// there is no edited working image and the test checks the folder itself.
class PreviewOfGeneration : public test::FileDialogFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(PreviewOfGeneration, ShowsTheInformationTextAndScenesAndOpensWithDefaultsForMissingParts)
{
    ASSERT_TRUE(dir.isValid());
    const char* version = GetParam();
    ParameterImage file = test::SampleImage();
    // The repeating alphabet shows where each character lands. The preview breaks after 38
    // characters: the second line starts at index 38, and 38 % 26 = 12 gives 'M'. Three full lines
    // and 14 characters make 128, and the last line ends with a break too.
    for (std::size_t i = 0; i < file.SceneHeader.InfoText.size(); ++i)
        file.SceneHeader.InfoText[i] = static_cast<std::uint8_t>('A' + i % 26);
    file.SceneHeader.SceneTable[0].Name = Text<8>("Opening");
    writeFile(QStringLiteral("gen.q4t"), file, version);

    auto scenes = dialog(OpenModeOpenScene);
    scenes.ClickFile(QStringLiteral("gen.q4t"));
    EXPECT_EQ(scenes.Information(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL\n"
                                                   "MNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWX\n"
                                                   "YZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ\n"
                                                   "KLMNOPQRSTUVWX\n"));
    EXPECT_EQ(scenes.SceneName(), QStringLiteral("Opening "));
    scenes.ChooseScene(19);
    EXPECT_EQ(scenes.SceneName(), QStringLiteral("Lecture "));
    // Choosing a scene also loads its block into the scratch copy: choice 19 is scene 20, held in
    // SceneMemory[20].
    EXPECT_EQ(session.Store.FileScratch.SceneBlock, AsSaved(file).SceneMemory[20]);

    auto open = dialog(OpenModeOpen);
    open.ClickFile(QStringLiteral("gen.q4t"));
    ASSERT_TRUE(open.Ok());
    // "1.0 " becomes 1.0 and "1.20" becomes 1.2, so the version can be compared with the
    // generation at which a part was added.
    const double value = QByteArray(version).trimmed().toDouble();
    ParameterImage defaults;
    InitUserDefine(defaults);
    // Each line compares two truth values. For "1.0 " the image must differ from the file's format
    // and equal the default; from "1.1 " on it is the other way round, which also proves that the
    // sample's format is not the default.
    EXPECT_EQ(image().defPJ_Format == file.defPJ_Format, value >= 1.1);
    EXPECT_EQ(image().defPJ_Format == defaults.defPJ_Format, value < 1.1);
    // The automix data follows one generation later: "1.1 " still gets the defaults, "1.20" the
    // file's own.
    EXPECT_EQ(image().AutoMixData, value >= 1.2 ? file.AutoMixData : AutoMixDefaults);
    EXPECT_EQ(image().SceneMemory, AsSaved(file).SceneMemory);
}

// The versions lie on both sides of the limits 1.1 and 1.2.
INSTANTIATE_TEST_SUITE_P(Versions, PreviewOfGeneration, ::testing::Values("1.0 ", "1.1 ", "1.20", "1.30"));

TEST_F(FileDialogTest, SaveAsWritesTheWorkingRecordsIntoSceneZeroAndTakesTheName)
{
    // Settings within their ranges, as only those load again.
    image() = test::SampleImage();
    image().SystemStatus.CurrentFileName = "/old/place.q4t";
    image().InputBlock.Channel[MIC1].Fader = 12;
    auto logic = dialog(OpenModeSaveAs);
    // Ends as "my.q4t": the outer blanks go, and of the dotted name only the part before the first
    // dot is kept.
    logic.SetSaveName(QStringLiteral("  my.set.q4t "));
    ASSERT_TRUE(logic.Ok());

    EXPECT_TRUE(box.History.empty()); // a new file needs no question
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("my.q4t")});
    EXPECT_EQ(session.Flags.OpenResult, OpenResultDone);
    EXPECT_EQ(session.Match.Caption(), QStringLiteral("my.q4t"));
    EXPECT_EQ(image().SystemStatus.CurrentFileName, QFile::encodeName(path(QStringLiteral("my.q4t"))));
    EXPECT_FALSE(session.Match.Changed());
    // The save changes the image as well as the file: the working records now stand in scene block
    // 0.
    EXPECT_EQ(image().SceneMemory[0].InputBlock.Channel[MIC1].Fader, 12);

    ImageStore back;
    ASSERT_FALSE(LoadParameterFile(back, CodeTables{session.Tables, QByteArray()}, false, path(QStringLiteral("my.q4t"))));
    // Equal only because the image's block 0 was updated together with the file.
    EXPECT_EQ(back.Image.SceneMemory, image().SceneMemory);
    // The file records the name in force while it was written.
    EXPECT_EQ(back.Image.SystemStatus.CurrentFileName, QByteArray("/old/place.q4t"));
}

struct ReplaceCase {
    Integer Answer;
    bool Replaced;
};

// Takes SetUp's state from FileDialogTest, which the Cancel case needs to show that name and
// changed mark survive.
class SaveOverExistingFile : public FileDialogTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(SaveOverExistingFile, AsksBeforeReplacing)
{
    // Not a parameter file at all: the question depends on the name being taken, not on what the
    // file holds.
    const QByteArray old("an older file");
    writeBytes(path(QStringLiteral("venue.q4t")), old);
    box.Answer = GetParam().Answer;

    auto logic = dialog(OpenModeSaveAs);
    logic.SetSaveName(QStringLiteral("venue"));
    // True for both answers, as a refused replacement closes the dialog too; only OpenResult tells
    // them apart.
    EXPECT_TRUE(logic.Ok());

    ASSERT_EQ(box.History.size(), 1u);
    EXPECT_EQ(box.History[0].Prompt,
              path(QStringLiteral("venue.q4t"))
                  + QStringLiteral("\rThe file already exists.\rAre you sure you want to replace the exiting file?"));
    const QByteArray now = readBytes(path(QStringLiteral("venue.q4t")));
    if (GetParam().Replaced) {
        // A file's size depends on the length of the name stored in it, and that is the old name,
        // in force during the write.
        EXPECT_EQ(now.size(), ParameterFileSize(qsizetype(strlen("/old/place.q4t"))));
        EXPECT_EQ(session.Flags.OpenResult, OpenResultDone);
    } else {
        EXPECT_EQ(now, old);
        EXPECT_EQ(session.Flags.OpenResult, OpenResultNotDone);
        EXPECT_EQ(session.Match.Caption(), QStringLiteral("place.q4t"));
        EXPECT_TRUE(session.Match.Changed());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveOverExistingFile,
                         ::testing::Values(ReplaceCase{MsgOk, true}, ReplaceCase{MsgCancel, false}));

TEST_F(FileDialogTest, SaveOfAnUnnamedFileNamesIt)
{
    // Takes the name away from the image. The file written below therefore stores an empty one,
    // which is why its expected size is that for length 0.
    session.Match.MatchNothing();
    auto logic = dialog(OpenModeSave);
    EXPECT_EQ(logic.Caption(), QStringLiteral("Save"));
    logic.SetSaveName(QStringLiteral("venue"));
    ASSERT_TRUE(logic.Ok());

    EXPECT_EQ(readBytes(path(QStringLiteral("venue.q4t"))).size(), ParameterFileSize(0));
    EXPECT_EQ(image().SystemStatus.CurrentFileName, QFile::encodeName(path(QStringLiteral("venue.q4t"))));
    EXPECT_EQ(session.Match.Caption(), QStringLiteral("venue.q4t"));
    EXPECT_FALSE(session.Match.Changed());
    EXPECT_EQ(session.Flags.OpenResult, OpenResultDone);
}

// Runs for both save modes, since each of them offers the csv type.
class CsvType : public FileDialogTest, public ::testing::WithParamInterface<Integer> {};

TEST_P(CsvType, IsRefusedInsteadOfReportingASaveThatWroteNothing)
{
    const ParameterImage before = image();
    auto logic = dialog(GetParam());
    // Type 1 is "*.csv"; a new dialog starts with "*.q4t".
    logic.ChangeFileType(1);
    EXPECT_EQ(logic.Pattern(), QStringLiteral("*.csv"));
    logic.SetSaveName(QStringLiteral("table"));
    EXPECT_FALSE(logic.Ok()); // stays open

    ASSERT_EQ(box.History.size(), 1u);
    EXPECT_EQ(box.FirstLines()[0], QStringLiteral("Files of the type *.csv cannot be saved."));
    EXPECT_EQ(box.History[0].Style, (MessageStyle{MessageButtons::Ok, MessageIcon::Stop}));
    EXPECT_TRUE(filesInFolder().isEmpty());
    expectNothingTaken(before);
}

INSTANTIATE_TEST_SUITE_P(SaveModes, CsvType, ::testing::Values(OpenModeSaveAs, OpenModeSave));

// The message repeats the typed text unaltered, and no file appears under some shortened form,
// such as "b" for "a/b". The last name has legal characters only but, at 300, is longer than
// common file systems allow.
TEST_F(FileDialogTest, ANameThatCannotNameAFileIsRefusedWhole)
{
    const ParameterImage before = image();
    for (const QString& typed : {QStringLiteral("a/b"), QStringLiteral("back\\slash"), QStringLiteral("c:d"),
                                 QStringLiteral("tab\tname"), QStringLiteral("<x>"), QStringLiteral("what?"),
                                 QString(300, u'n')}) {
        // Each name is judged by its own single message, so those of the round before have to go.
        box.History.clear();
        auto logic = dialog(OpenModeSaveAs);
        logic.SetSaveName(typed);
        EXPECT_FALSE(logic.Ok()) << typed.toStdString();
        ASSERT_EQ(box.History.size(), 1u) << typed.toStdString();
        EXPECT_EQ(box.FirstLines()[0], typed) << typed.toStdString();
    }
    EXPECT_TRUE(filesInFolder().isEmpty());
    expectNothingTaken(before);
}

TEST_F(FileDialogTest, AFailedWriteKeepsTheImageTheNameAndTheChangedFlag)
{
    // The dialog enters this folder while it exists, and it is removed before Ok. Folder and name
    // are thus accepted, and the failure comes from the write itself.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("gone")));
    image().InputBlock.Channel[MIC1].Fader = 12.5f; // would go into scene block 0
    const ParameterImage before = image();
    auto logic = dialog(OpenModeSaveAs);
    ASSERT_TRUE(logic.ChangeFolder(path(QStringLiteral("gone"))));
    ASSERT_TRUE(QDir(path(QStringLiteral("gone"))).removeRecursively());

    logic.SetSaveName(QStringLiteral("venue"));
    EXPECT_FALSE(logic.Ok());

    ASSERT_EQ(box.History.size(), 1u);
    EXPECT_EQ(box.History[0].Style.Buttons, MessageButtons::Ok);
    // Only that the first line is a number is checked, not which one.
    bool numbered = false;
    box.FirstLines()[0].toInt(&numbered);
    EXPECT_TRUE(numbered);
    expectNothingTaken(before);
}

TEST_F(FileDialogTest, ClosedUnsavedAfterAFailedWriteItReportsTheFailure)
{
    // The taken name brings up the replace question first, and the write fails after it is
    // answered with OK.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("venue.q4t"))); // no file can be written there
    // The unnamed QFile creates an empty hall.q4t and closes it at the end of the statement.
    ASSERT_TRUE(QFile(path(QStringLiteral("hall.q4t"))).open(QIODevice::WriteOnly));
    // Covers both ways of closing without a save. The result stays NotDone while the dialog is
    // open and turns to WriteFailed on closing, so a later cancel does not hide the earlier
    // failure.
    for (const bool byCancel : {true, false}) {
        SCOPED_TRACE(byCancel ? "Cancel" : "the replace question answered Cancel");
        box.Answers = {MsgOk}; // replace venue.q4t
        auto logic = dialog(OpenModeSave);
        logic.SetSaveName(QStringLiteral("venue"));
        EXPECT_FALSE(logic.Ok());
        EXPECT_EQ(session.Flags.OpenResult, OpenResultNotDone); // still open
        if (byCancel) {
            logic.Cancel();
        } else {
            box.Answers = {MsgCancel};
            logic.SetSaveName(QStringLiteral("hall"));
            EXPECT_TRUE(logic.Ok());
        }
        EXPECT_EQ(session.Flags.OpenResult, OpenResultWriteFailed);
    }
}

TEST_F(FileDialogTest, ADriveThatCannotBeReadIsReportedAndTheLastOneStays)
{
    auto logic = dialog(OpenModeSaveAs);
    const QString drive = logic.Drive();
    EXPECT_FALSE(logic.ChangeDrive(path(QStringLiteral("no-such-volume"))));
    ASSERT_EQ(box.History.size(), 1u);
    // The prompt starts with a line break, so its first line is empty and the system's reason
    // stands on the second.
    EXPECT_EQ(box.History[0].Prompt, QStringLiteral("\rNo such file or directory"));
    EXPECT_EQ(logic.Drive(), drive);
    EXPECT_EQ(logic.Folder(), folder());
}

TEST_F(FileDialogTest, ChangingPlaceOrTypeEmptiesTheNameAndTheChoice)
{
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("sub")));
    // The capital extension must still be listed under "*.q4t" further down.
    writeFile(QStringLiteral("sub/inner.Q4T"), test::SampleImage());
    writeFile(QStringLiteral("top.q4t"), test::SampleImage());

    auto save = dialog(OpenModeSaveAs);
    // In a save mode a click fills in the name field, as if the name had been typed.
    save.ClickFile(QStringLiteral("top.q4t"));
    EXPECT_EQ(save.SaveName(), QStringLiteral("top.q4t"));
    save.ChangeFileType(1);
    EXPECT_TRUE(save.SaveName().isEmpty());
    save.SetSaveName(QStringLiteral("typed"));
    ASSERT_TRUE(save.ChangeDrive(path(QStringLiteral("sub"))));
    EXPECT_TRUE(save.SaveName().isEmpty());
    EXPECT_EQ(save.Drive(), path(QStringLiteral("sub")));
    // The new drive is itself the current folder, so the trail has a single entry.
    EXPECT_EQ(save.FolderTrail(), QStringList{path(QStringLiteral("sub"))});

    auto open = dialog(OpenModeOpenScene);
    EXPECT_EQ(open.Files(), QStringList{QStringLiteral("top.q4t")});
    open.ClickFile(QStringLiteral("top.q4t"));
    ASSERT_TRUE(open.ChangeFolder(path(QStringLiteral("sub"))));
    EXPECT_TRUE(open.ChosenFile().isEmpty());
    EXPECT_TRUE(open.Information().isEmpty());
    EXPECT_FALSE(open.SceneChoiceEnabled());
    EXPECT_EQ(open.Files(), QStringList{QStringLiteral("inner.Q4T")});
    // A failed change leaves the dialog in the folder it was in.
    EXPECT_FALSE(open.ChangeFolder(path(QStringLiteral("missing"))));
    EXPECT_EQ(open.Folder(), path(QStringLiteral("sub")));
}

TEST_F(FileDialogTest, EveryShowingStartsNotDoneAndCancelLeavesItSo)
{
    session.Flags.OpenResult = OpenResultDone; // left by an earlier showing
    writeFile(QStringLiteral("hall.q4t"), test::SampleImage());
    auto logic = dialog(OpenModeOpen);
    // Building the dialog resets the result. Otherwise an old Done, followed by Cancel, would make
    // SendOpenedParameters send an image nobody opened.
    EXPECT_EQ(session.Flags.OpenResult, OpenResultNotDone);
    logic.ClickFile(QStringLiteral("hall.q4t"));
    logic.Cancel();
    EXPECT_EQ(session.Flags.OpenResult, OpenResultNotDone);
    EXPECT_TRUE(logic.Information().isEmpty());
}

TEST_F(FileDialogTest, NothingIsSentOffLineOrAfterASave)
{
    // Mode and result both ask for sending here, so only the missing link prevents it; in the
    // second call the link is up and the save mode prevents it. The one check at the end covers
    // both calls.
    session.Flags.OpenMode = OpenModeOpen;
    session.Flags.OpenResult = OpenResultDone;
    SendOpenedParameters(session); // off line
    goOnLine("1.30");
    session.Flags.OpenMode = OpenModeSaveAs;
    SendOpenedParameters(session);
    EXPECT_TRUE(transfers.Transmitted.empty());
}

struct ModeCase {
    Integer Mode;
    const char* Caption;
    const char* Ok;
    int FileTypes;
};

// Mode 7 is none of the four known modes and gets the captions of Open. The open modes offer no
// list of types but still filter by "*.q4t".
TEST(FileDialogModes, EachModeHasItsCaptionsAndTypes)
{
    const ModeCase cases[] = {
        {OpenModeOpen, "Open", "Open", 0}, {OpenModeOpenScene, "Open Scene", "Open", 0},
        {OpenModeSaveAs, "Save As", "Save", 2}, {OpenModeSave, "Save", "Save", 2}, {7, "Open", "Open", 0},
    };
    for (const ModeCase& c : cases) {
        // Built anew for each case and declared before the session that is given them, so they
        // outlive it.
        test::FakeSerialPort port;
        FakeMessageBox box;
        test::RecordingEvents events;
        LinkSession session{port, box, events};
        test::FakeProjectorReader projector;
        // Has to be set before the dialog logic is built, which takes its mode from the session.
        session.Flags.OpenMode = c.Mode;
        const FileDialogLogic logic(session, projector, {QDir::tempPath()}, QDir::tempPath());
        EXPECT_EQ(logic.Caption(), QString::fromLatin1(c.Caption)) << c.Mode;
        EXPECT_EQ(logic.OkCaption(), QString::fromLatin1(c.Ok)) << c.Mode;
        EXPECT_EQ(logic.FileTypes().size(), c.FileTypes) << c.Mode;
        EXPECT_EQ(logic.Pattern(), QStringLiteral("*.q4t")) << c.Mode;
    }
}

} // namespace
} // namespace kdm
