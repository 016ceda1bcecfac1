/*
 * Checks how a parameter image is written to a file and read back, and what is left behind when
 * either step fails. Most tests take the sample image, save or serialize it, sometimes change the
 * version text or the length, and then load it through the fixture into an ImageStore. The version
 * text decides which tails a file must contain, so the byte counts used here have to move together
 * with the format. Saving also alters the image it is given, which matters wherever an image is
 * compared after a save.
 */
#include "app/parameter_file.h"

#include "model/record_codec.h"
#include "scenes/user_define.h"
#include "support/sample_image.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace kdm {
namespace {

// GoogleTest makes a new fixture for each test, so each one starts with an empty folder and
// freshly filled tables.
class ParameterFileTest : public ::testing::Test {
protected:
    // The tables must be filled before a load, because loading enters unknown codes into their
    // last rows. The fatal check on the folder keeps a test body from running without one.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetProjectorTable(tables.ProjectorTable);
        InitMachineTypeTable(tables.MachineTypeTable);
    }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // A file that cannot be opened gives an empty array, so callers first assert that the save
    // succeeded.
    static QByteArray readAll(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Returns void because the ASSERT macros require it. The QFile closes when it goes out of
    // scope, so the bytes are written out before a load opens the same path.
    static void writeAll(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // An empty optional means success, hence the ASSERT_FALSE around calls that should work. The
    // version text "1.30" belongs to the code tables and is separate from the version stored in
    // the file.
    std::optional<FileError> load(ImageStore& store, const QString& file, bool toScratch = false)
    {
        return LoadParameterFile(store, CodeTables{tables, "1.30"}, toScratch, file);
    }

    // Deletes the folder with its contents on destruction, so tests may reuse file names.
    QTemporaryDir dir;
    // Loads write into these tables, and UnknownCodesAreKeptAndEnterTheLastRows reads the changed
    // rows back from here.
    EquipmentTables tables;
};

TEST_F(ParameterFileTest, SizeIsFixedPlusTheRecordedNameLength)
{
    // The names are 0, 8 and 21 bytes long, so the files must come to 108278, 108286 and 108299
    // bytes.
    for (const QByteArray& name : {QByteArray(), QByteArray("abcdefgh"), QByteArray("/home/site/hall b.q4t")}) {
        ParameterImage image = test::SampleImage();
        image.SystemStatus.CurrentFileName = name;
        ASSERT_FALSE(SaveParameterFile(image, path("size.q4t")));
        EXPECT_EQ(readAll(path("size.q4t")).size(), 108278 + name.size()) << name.constData();
    }
}

TEST_F(ParameterFileTest, LoadThenSaveIsByteIdentical)
{
    ParameterImage image = test::SampleImage();
    image.SystemStatus.CurrentFileName = "hall.q4t";
    ASSERT_FALSE(SaveParameterFile(image, path("first.q4t")));

    ImageStore store;
    ASSERT_FALSE(load(store, path("first.q4t")));
    // The save has already cleared the reported state in image, so this compares with what went
    // into the file and not with the sample as it was built.
    EXPECT_EQ(store.Image.SystemStatus, image.SystemStatus);
    EXPECT_EQ(store.Image.RemoteSetup, image.RemoteSetup);
    EXPECT_EQ(store.Image.SceneHeader, image.SceneHeader);
    EXPECT_EQ(store.Image.SceneMemory, image.SceneMemory);
    EXPECT_EQ(store.Image.SceneEmpty, image.SceneEmpty);
    EXPECT_EQ(store.Image.AutoMixData, image.AutoMixData);
    EXPECT_EQ(store.Image.UserCommands, image.UserCommands);
    ASSERT_FALSE(SaveParameterFile(store.Image, path("second.q4t")));
    // Comparing bytes also covers records not listed above, such as defPJ_Format.
    EXPECT_EQ(readAll(path("first.q4t")), readAll(path("second.q4t")));
}

TEST_F(ParameterFileTest, SaveClearsWhatTheDeviceReported)
{
    ParameterImage image = test::SampleImage();
    ASSERT_FALSE(SaveParameterFile(image, path("saved.q4t")));

    EXPECT_EQ(image.SceneHeader.CurrentScene, 1);
    EXPECT_FALSE(isTrue(image.RemoteSetup.InPort[3].State));
    EXPECT_FALSE(isTrue(image.RemoteSetup.OutPort[9].OnOff));
    EXPECT_EQ(image.RemoteSetup.InPort[3].Function, 6); // settings stay
    // The reset reaches every stored scene block, not just the current scene.
    for (const SceneBlock& block : image.SceneMemory) {
        const auto& in = block.InputBlock.Channel;
        EXPECT_FALSE(isTrue(in[MIC1].State[InStateLampGreen]));
        EXPECT_FALSE(isTrue(in[MIC5].State[LineMode]));
        EXPECT_FALSE(isTrue(block.OutputBlock.State));
        // In the same speaker record State is cleared as something reported, while Muting is a
        // setting and survives.
        EXPECT_FALSE(isTrue(block.OutputBlock.Speaker[1].State[0]));
        EXPECT_TRUE(isTrue(block.OutputBlock.Speaker[1].Muting[0]));
        EXPECT_EQ(in[MIC6].Meter[0], -99);
        EXPECT_EQ(in[LINE4A].Meter[5], -99);
        EXPECT_EQ(in[LINE4A + 1].Meter[0], -20); // channels beyond 7 keep theirs
        EXPECT_EQ(block.OutputBlock.Channel[9].Meter, -99);
    }
    // The working mixing records are not touched by a save.
    EXPECT_EQ(image.InputBlock.Channel[MIC1].Meter[0], -20);
}

// Writes the sample image with the given version text, cut after the records that version holds.
QByteArray fileOfVersion(const char* version, qsizetype keep)
{
    // The byte counts used by callers hold for an empty stored name; a name would move everything
    // behind it.
    ParameterImage image = test::SampleImage();
    QByteArray bytes = SerializeParameterFile(image);
    // The version text takes the four bytes from 107650 to 107653, the last ones of a 1.0 file.
    // Callers pad shorter versions to four characters, since another length would shift the bytes
    // that follow.
    bytes.replace(107650, 4, version);
    // Version 1.0 ends at 107654. Version 1.1 adds 596 bytes of user definitions up to 108250, and
    // version 1.2 adds 28 automix bytes up to 108278.
    return bytes.left(keep);
}

TEST_F(ParameterFileTest, OlderFormatsGetTheirMissingTailsFromDefaults)
{
    writeAll(path("v10.q4t"), fileOfVersion("1.0 ", 107654));
    writeAll(path("v11.q4t"), fileOfVersion("1.1 ", 108250));

    // The expected user definitions come from InitUserDefine itself, so a change of the defaults
    // needs no change here.
    ParameterImage defaults;
    InitUserDefine(defaults);
    SetAutoMixDefaults(defaults);
    const ParameterImage sample = test::SampleImage();

    ImageStore store;
    ASSERT_FALSE(load(store, path("v10.q4t")));
    EXPECT_EQ(store.Image.defPJ_Format, defaults.defPJ_Format);
    EXPECT_EQ(store.Image.UserCommands, defaults.UserCommands);
    EXPECT_EQ(store.Image.AutoMixData, AutoMixDefaults);

    // A separate store, so the automix defaults found in it cannot be left over from the 1.0 load
    // above.
    ImageStore store11;
    ASSERT_FALSE(load(store11, path("v11.q4t")));
    EXPECT_EQ(store11.Image.defPJ_Format, sample.defPJ_Format);
    EXPECT_EQ(store11.Image.UserCommands, sample.UserCommands);
    EXPECT_EQ(store11.Image.AutoMixData, AutoMixDefaults);
}

// The editor's input group goes with the command set: a file that brings the
// default set brings the VIDEO group back, one with a set of its own keeps it.
TEST_F(ParameterFileTest, OnlyAFileWithoutACommandSetPutsTheEditorBackOnVideo)
{
    writeAll(path("v10.q4t"), fileOfVersion("1.0 ", 107654));
    writeAll(path("v11.q4t"), fileOfVersion("1.1 ", 108250));
    // Differs from the 0 that a reset leaves, so a reset and an untouched value can be told apart.
    constexpr Integer Component = 3;

    ImageStore store;
    store.Image.UserInputSelect = Component;
    ASSERT_FALSE(load(store, path("v10.q4t")));
    EXPECT_EQ(store.Image.UserInputSelect, 0);

    // Set again because the 1.0 load has just put it to 0.
    store.Image.UserInputSelect = Component;
    ASSERT_FALSE(load(store, path("v11.q4t")));
    EXPECT_EQ(store.Image.UserInputSelect, Component);
}

TEST_F(ParameterFileTest, VersionTextIsReadAsANumber)
{
    // "1.2" and "1.20" are the same format; a text that is not a number is the oldest.
    struct Case { const char* version; bool hasAutoMix; bool hasUserDefine; qsizetype size; };
    // As a number 1.19 is less than 1.2, so it has no automix tail although 19 is greater than 2.
    // Each size has to suit its version, since a wrong length would be refused before the tails
    // could be checked.
    for (const Case c : {Case{"1.2 ", true, true, 108278}, Case{" 1.3", true, true, 108278},
                         Case{"1.19", false, true, 108250}, Case{"abcd", false, false, 107654},
                         Case{"0.9 ", false, false, 107654}}) {
        writeAll(path("v.q4t"), fileOfVersion(c.version, c.size));
        ImageStore store;
        ASSERT_FALSE(load(store, path("v.q4t"))) << c.version;
        // 'Z' here and '1' below are the sample's own values and differ from the defaults, so one
        // character tells whether the tail came from the file.
        EXPECT_EQ(store.Image.AutoMixData[0] == 'Z', c.hasAutoMix) << c.version;
        EXPECT_EQ(store.Image.defPJ_Format.Bps == '1', c.hasUserDefine) << c.version;
    }
}

TEST_F(ParameterFileTest, ToScratchKeepsTheRunningState)
{
    ParameterImage image = test::SampleImage();
    image.SystemStatus.OnLineFlag = True;
    image.SystemStatus.CurrentFileName = "from-file.q4t";
    ASSERT_FALSE(SaveParameterFile(image, path("f.q4t")));

    ImageStore store;
    // Values the file does not share: after the load they show whether the running status was
    // overwritten.
    store.Image.SystemStatus.CurrentScreen = ScreenScene;
    store.Image.SystemStatus.PortOpenFlag = True;
    ASSERT_FALSE(load(store, path("f.q4t"), /*toScratch=*/true));
    EXPECT_EQ(store.Image.SystemStatus.CurrentScreen, ScreenScene);
    EXPECT_TRUE(isTrue(store.Image.SystemStatus.PortOpenFlag));
    // The file says True, so False here proves that its status record did not reach the running
    // image.
    EXPECT_FALSE(isTrue(store.Image.SystemStatus.OnLineFlag));
    EXPECT_EQ(store.FileScratch.SystemStatus.CurrentFileName, QByteArray("from-file.q4t"));
    EXPECT_TRUE(isTrue(store.FileScratch.SystemStatus.OnLineFlag));
    // Scene memory still goes into the image itself, even with toScratch set.
    EXPECT_EQ(store.Image.SceneMemory, image.SceneMemory);
}

TEST_F(ParameterFileTest, LoadSceneFromFileLeavesTheRequestedBlockInScratch)
{
    ParameterImage image = test::SampleImage();
    ASSERT_FALSE(SaveParameterFile(image, path("s.q4t")));

    // The block index is the scene number plus one: 0 reads block 1, 19 reads block 20, and -1
    // reads block 0.
    for (const int scene : {0, 19, -1}) {
        // New records for each scene, so a block from the previous pass cannot satisfy the
        // comparison.
        FileScratchRecords scratch;
        ASSERT_FALSE(LoadSceneFromFile(scratch, path("s.q4t"), scene));
        EXPECT_EQ(scratch.SceneBlock, image.SceneMemory[scene + 1]) << scene;
        EXPECT_EQ(scratch.SceneHeader, image.SceneHeader);
        EXPECT_EQ(scratch.RemoteSetup, image.RemoteSetup);
    }
}

TEST_F(ParameterFileTest, TruncatedFileLeavesTheImageExactlyAsItWas)
{
    ParameterImage image = test::SampleImage();
    const QByteArray whole = SerializeParameterFile(image);
    ImageStore store;
    // Makes the image differ from a default one, so a failed load that reset it would be noticed.
    store.Image.SceneHeader.PowerOnSetting = 1;
    const ImageStore before = store;

    // Cut inside the status record, inside a scene block, and one byte short of the automix tail.
    for (const qsizetype keep : {qsizetype(5), qsizetype(30000), whole.size() - 1, qsizetype(0)}) {
        writeAll(path("cut.q4t"), whole.left(keep));
        const auto error = load(store, path("cut.q4t"));
        ASSERT_TRUE(error) << keep;
        // An empty file gives the same error number as one cut in the middle.
        EXPECT_EQ(error->Number, FileErrorNumber::PastEndOfFile);
        EXPECT_EQ(store.Image, before.Image) << keep;
        EXPECT_EQ(store.FileScratch, before.FileScratch);

        if (keep < 107610) { // the scene reader needs no more than the blocks
            FileScratchRecords scratch;
            // Scene 19 needs block 20, which none of the cuts at 5, 30000 and 0 bytes leaves in
            // the file.
            EXPECT_TRUE(LoadSceneFromFile(scratch, path("cut.q4t"), 19)) << keep;
            EXPECT_EQ(scratch, FileScratchRecords{});
        }
    }
}

// A file holds what its version text names, after a stored name of the
// length it records, and nothing more: a longer or shorter one is no file of
// that version, and the readers that take from it refuse it, a shorter one as
// a file cut short, a longer one as no parameter file of this program.
struct LengthCase {
    // Becomes part of the test name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* Name;
    const char* Version;
    qsizetype Size; // with no stored name; the name's bytes come on top
    const char* Refusal; // what the message says; nothing for a file that loads
};

// Both messages begin with the file name, so the test has to write its file as sized.q4t.
constexpr char CutShort[] = "sized.q4t is not a complete parameter file";
constexpr char NoParameterFile[] = "sized.q4t is not a parameter file of this program";

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.Name; }

// Too few bytes for the version gives CutShort: 1.30 with 108250 lacks 28. Too many gives
// NoParameterFile, even if the surplus is a valid tail of a later version: 1.0 with 108278 has 624
// too many.
const LengthCase LengthCases[] = {
    {"Version10", "1.0 ", 107654, nullptr},
    {"Version11", "1.1 ", 108250, nullptr},
    {"Version12", "1.2 ", 108278, nullptr},
    {"Version130", "1.30", 108278, nullptr},
    {"Version130OneByteLonger", "1.30", 108279, NoParameterFile},
    {"Version130WithoutItsAutomixTail", "1.30", 108250, CutShort},
    {"Version10OneByteLonger", "1.0 ", 107655, NoParameterFile},
    {"Version10WithTheTailsOf130", "1.0 ", 108278, NoParameterFile},
    {"Version11WithTheAutomixTail", "1.1 ", 108278, NoParameterFile},
    {"Version12WithAnotherFileBehind", "1.2 ", 2 * 108278, NoParameterFile},
};

// ParameterFileTest already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class FileLengthTest : public ParameterFileTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(FileLengthTest, OnlyTheLengthTheVersionGivesIsRead)
{
    const LengthCase& c = GetParam();
    // A stored name of 21 bytes shows that the accepted length follows the recorded name length;
    // the version text moves with it to 107671.
    const QByteArray name = "/home/site/hall b.q4t";
    ParameterImage image = test::SampleImage();
    image.SystemStatus.CurrentFileName = name;
    QByteArray bytes = SerializeParameterFile(image);
    bytes.replace(107650 + name.size(), 4, c.Version);
    const qsizetype size = c.Size + name.size();
    // Shorter cases are cut and longer ones are filled up with the file's own first bytes. The
    // doubled case wants 216577 bytes, so 108278 are added to the 108299 present.
    bytes = size <= bytes.size() ? bytes.left(size) : bytes + bytes.left(size - bytes.size());
    writeAll(path("sized.q4t"), bytes);

    ImageStore store;
    store.Image.SceneHeader.PowerOnSetting = 1;
    const ImageStore before = store;
    const auto error = load(store, path("sized.q4t"));
    FileScratchRecords scratch;
    // Unlike LoadSceneFromFile, which needs no more than the scene blocks, this reader also checks
    // the total length.
    const auto sceneError = LoadSceneFromWholeFile(scratch, path("sized.q4t"), 19);
    if (!c.Refusal) {
        ASSERT_FALSE(error) << error->text().toStdString();
        EXPECT_EQ(store.Image.SceneMemory, image.SceneMemory);
        ASSERT_FALSE(sceneError) << sceneError->text().toStdString();
        EXPECT_EQ(scratch.SceneBlock, image.SceneMemory[20]);
        return;
    }
    ASSERT_TRUE(error);
    // Both kinds of refusal share this number, so the description is what tells them apart.
    EXPECT_EQ(error->Number, FileErrorNumber::PastEndOfFile);
    EXPECT_TRUE(error->Description.contains(QLatin1String(c.Refusal))) << error->text().toStdString();
    EXPECT_EQ(store.Image, before.Image);
    EXPECT_EQ(store.FileScratch, before.FileScratch);
    ASSERT_TRUE(sceneError);
    EXPECT_EQ(sceneError->Description, error->Description);
    // A refused file must leave no partly filled scene records behind.
    EXPECT_EQ(scratch, FileScratchRecords{});
}

INSTANTIATE_TEST_SUITE_P(Lengths, FileLengthTest, ::testing::ValuesIn(LengthCases),
                         [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.Name); });

// A text long enough to fill every record is still no parameter file.
TEST_F(ParameterFileTest, ALongTextIsRefusedAsNoParameterFile)
{
    // At 200000 bytes the text is longer than any real format needs, so the refusal cannot come
    // from running out of bytes.
    QByteArray text;
    while (text.size() < 200000)
        text += "PNG of the stage plan, 29728dBu trims, LINE 4A from the projector.\n";
    writeAll(path("notes.q4t"), text.left(200000));

    ImageStore store;
    const ImageStore before = store;
    const auto error = load(store, path("notes.q4t"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number, FileErrorNumber::PastEndOfFile);
    // The text is the error number, a carriage return and the description, in that order.
    EXPECT_EQ(error->text(), QStringLiteral("62\rnotes.q4t is not a parameter file of this program"));
    EXPECT_EQ(store.Image, before.Image);

    FileScratchRecords scratch;
    const auto sceneError = LoadSceneFromWholeFile(scratch, path("notes.q4t"), 0);
    ASSERT_TRUE(sceneError);
    EXPECT_EQ(sceneError->Number, FileErrorNumber::PastEndOfFile);
    EXPECT_EQ(scratch, FileScratchRecords{});
}

TEST_F(ParameterFileTest, MissingFileIsReported)
{
    ImageStore store;
    const auto error = load(store, path("nowhere.q4t"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number, FileErrorNumber::FileNotFound);
    EXPECT_TRUE(error->text().startsWith(QStringLiteral("53\r")));
}

TEST_F(ParameterFileTest, UnknownCodesAreKeptAndEnterTheLastRows)
{
    ParameterImage image = test::SampleImage();
    // Codes 12 and 20 are taken as unknown: the image must keep them, and the tables must show
    // them in the rows reserved for such codes.
    image.RemoteSetup.Projector.Code = 12;
    image.RemoteSetup.Projector.Interface = 1;
    image.RemoteSetup.Machine.Port[3].Type = 20;
    ASSERT_FALSE(SaveParameterFile(image, path("u.q4t")));

    ImageStore store;
    // Calls the loader directly because the fixture's load always passes "1.30". The other version
    // text must turn up in MinVersion, trailing blanks included.
    ASSERT_FALSE(LoadParameterFile(store, CodeTables{tables, "1.15    "}, false, path("u.q4t")));
    EXPECT_EQ(store.Image.RemoteSetup.Projector.Code, 12);
    EXPECT_EQ(tables.ProjectorTable[ProjectorUnknownRow].Code, 12);
    EXPECT_EQ(tables.ProjectorTable[ProjectorUnknownRow].Interface, 1);
    EXPECT_EQ(store.Image.RemoteSetup.Machine.Port[3].Type, 20);
    EXPECT_EQ(tables.MachineTypeTable[MachineTypeUnknownRow].Code, 20);
    EXPECT_EQ(tables.MachineTypeTable[MachineTypeUnknownRow].MinVersion, QByteArray("1.15    "));
}

// Makes every write beyond a few bytes fail, as a full disk would, even for root.
class FileSizeLimit {
public:
    // Both the limit and the signal handler belong to the whole process, so an object of this
    // class should live just as long as the write under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write returns an error that the save can report.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Copying the saved values keeps the hard limit, so the destructor may raise the soft
        // limit again without special rights.
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the handler returns, so no write can meet the low limit with
        // the default action in force.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(ParameterFileTest, FailedSaveKeepsThePreviousFileAndTheImage)
{
    ParameterImage previous = test::SampleImage();
    ASSERT_FALSE(SaveParameterFile(previous, path("keep.q4t")));
    const QByteArray before = readAll(path("keep.q4t"));

    ParameterImage image = test::SampleImage();
    image.SceneHeader.InfoText = test::Text<128>("changed");
    // A successful save clears reported state in the image, so an exact copy is needed to show
    // that a failed one does not.
    const ParameterImage unchanged = image;
    std::optional<FileError> error;
    {
        // 1000 bytes is far below the 108278 a file needs. The inner scope restores the limit
        // before the results are checked.
        FileSizeLimit limit(1000);
        error = SaveParameterFile(image, path("keep.q4t"));
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(readAll(path("keep.q4t")), before);
    EXPECT_EQ(image, unchanged);
}

TEST_F(ParameterFileTest, SaveIntoAMissingFolderFails)
{
    ParameterImage image = test::SampleImage();
    // Here too the image must come back without the reset that a completed save performs.
    const ParameterImage unchanged = image;
    const auto error = SaveParameterFile(image, path("no/such/folder/x.q4t"));
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->Description.isEmpty());
    EXPECT_EQ(image, unchanged);
}

} // namespace
} // namespace kdm
