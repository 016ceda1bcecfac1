// A parameter file of every version this system has written loads, from the
// command line, through Open and through Open Scene: each holds the records
// its version names after a stored name of its own length, and no more.

#include "app/parameter_file.h"
#include "app/startup.h"
#include "model/record_codec.h"
#include "model/scene_sections.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/sample_image.h"

#include <QFile>
#include <QTest>

namespace kdm {
namespace {

enum class Way { CommandLine, Open, OpenScene };

struct VersionCase {
    const char* Name;
    const char* Version; // the four characters of the version text
    qsizetype Size;      // without the stored name
    Way By;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.Name; }

const VersionCase Cases[] = {
    {"Version10FromTheCommandLine", "1.0 ", 107654, Way::CommandLine},
    {"Version11FromTheCommandLine", "1.1 ", 108250, Way::CommandLine},
    {"Version12FromTheCommandLine", "1.2 ", 108278, Way::CommandLine},
    {"Version130FromTheCommandLine", "1.30", 108278, Way::CommandLine},
    {"Version10ByOpen", "1.0 ", 107654, Way::Open},
    {"Version11ByOpen", "1.1 ", 108250, Way::Open},
    {"Version12ByOpen", "1.2 ", 108278, Way::Open},
    {"Version130ByOpen", "1.30", 108278, Way::Open},
    {"Version10ByOpenScene", "1.0 ", 107654, Way::OpenScene},
    {"Version11ByOpenScene", "1.1 ", 108250, Way::OpenScene},
    {"Version12ByOpenScene", "1.2 ", 108278, Way::OpenScene},
    {"Version130ByOpenScene", "1.30", 108278, Way::OpenScene},
};

constexpr char FileName[] = "old job.q4t";
// Where the file was when it was written: its stored name.
constexpr char StoredName[] = "/home/site/jobs/old job.q4t";
constexpr Integer FileSensitivity = -56;
const NameText FileMicOneName = test::Text<8>("LECTERN");

class FileVersionsTest : public test::ProgramFixture, public ::testing::WithParamInterface<VersionCase> {
protected:
    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        InstallProgramFiles();
        WriteFile();
    }

    QString FilePath() const { return dir.filePath(QLatin1String(FileName)); }

    // The start-up file with MIC 1 of its own, also in its scene 1, which
    // recalls the input functions; written as the case's version wrote it.
    void WriteFile()
    {
        EquipmentTables tables;
        ImageStore file;
        ASSERT_FALSE(LoadParameterFile(file, CodeTables{tables, QByteArray()}, false,
                                       dir.filePath(QString::fromLatin1(StartupFileName))));
        ParameterImage& image = file.Image;
        ASSERT_NE(image.SceneMemory[0].InputBlock.Channel[MIC1].Sensitivity, FileSensitivity);
        for (const int block : {0, 1}) {
            image.SceneMemory[block].InputBlock.Channel[MIC1].Sensitivity = FileSensitivity;
            image.SceneMemory[block].InputBlock.Channel[MIC1].Name = FileMicOneName;
        }
        image.SceneEmpty[0] = False;
        image.SceneHeader.SceneTable[0].RecallFilter[SectionInputFunction] = True;
        image.SystemStatus.CurrentFileName = StoredName;

        QByteArray bytes = SerializeParameterFile(image);
        const qsizetype nameLength = qsizetype(sizeof StoredName) - 1;
        bytes.replace(107650 + nameLength, 4, GetParam().Version);
        bytes.truncate(GetParam().Size + nameLength);
        QFile out(FilePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
};

TEST_P(FileVersionsTest, Loads)
{
    const VersionCase& c = GetParam();
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
    if (c.By == Way::CommandLine) {
        StartOffLine({FilePath()});
    } else {
        StartOffLine({});
        answers.Then(test::ChooseFile(QLatin1String(FileName)));
        answers.Then(QMessageBox::Ok); // the question before opening
        RunMenu(c.By == Way::Open ? "Open" : "OpenScene");
    }
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();

    EXPECT_EQ(Image().InputBlock.Channel[MIC1].Sensitivity, FileSensitivity);
    if (c.By == Way::OpenScene) {
        EXPECT_EQ(editor->MainWindow().windowTitle().toStdString(), "New File");
    } else {
        EXPECT_EQ(Image().InputBlock.Channel[MIC1].Name, FileMicOneName);
        EXPECT_EQ(Image().SceneEmpty[0], False);
        EXPECT_EQ(Image().SystemStatus.CurrentFileName, QFile::encodeName(FilePath()));
        EXPECT_EQ(editor->MainWindow().windowTitle().toStdString(), FileName);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, FileVersionsTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
