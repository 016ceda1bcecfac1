// A text file long enough to fill every record of a parameter file, given the
// parameter files' extension and chosen in Open or Open Scene, on or off line:
// the loader refuses it as no parameter file of this program, nothing is loaded or sent, no
// file becomes current, and Exit answered yes to everything leaves the text
// as it was.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QFile>
#include <QTest>

#include <algorithm>

namespace kdm {
namespace {

constexpr char FileName[] = "stage notes.q4t";
constexpr qsizetype LongTextBytes = 200000;

struct OpenCase {
    const char* Name;
    const char* Item; // the File menu's item
    bool OnLine;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.Name; }

const OpenCase Cases[] = {
    {"OpenOnLine", "Open", true},
    {"OpenOffLine", "Open", false},
    {"OpenSceneOnLine", "OpenScene", true},
    {"OpenSceneOffLine", "OpenScene", false},
};

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool IsLoadersMessage(const QString& text)
{
    return text.startsWith(QStringLiteral("62\n"))
           && text.contains(QStringLiteral("%1 is not a parameter file of this program").arg(QLatin1String(FileName)));
}
// Open asks before it loads the file it is given.
bool IsOpenQuestion(const QString& text) { return text.contains(QStringLiteral("Click 'OK' to open this file.")); }

class LongTextOpenTest : public test::ProgramFixture, public ::testing::WithParamInterface<OpenCase> {
protected:
    LongTextOpenTest() : ProgramFixture(true) {}

    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        InstallProgramFiles();
        if (GetParam().OnLine) {
            StartProgram(simulator, {});
        } else {
            test::ModalAnswers answers;
            answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
            StartOffLine({});
            ASSERT_EQ(answers.Pending(), 0U);
        }
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(ShowScreen(ScreenBlock));

        QByteArray text;
        while (text.size() < LongTextBytes)
            text += "Hall 2: MIC 1 lectern, MIC 2 wireless, LINE 4A the projector; PNG of the stage plan.\n";
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text.left(LongTextBytes)), LongTextBytes);
    }

    QString FilePath() const { return dir.filePath(QLatin1String(FileName)); }
};

TEST_P(LongTextOpenTest, IsRefusedAsNoParameterFileAndChangesNothing)
{
    const OpenCase& c = GetParam();
    const QByteArray fileBefore = Contents(FilePath());
    const ParameterImage before = Image();
    const qsizetype framesBefore = ReceivedFrames().size();

    {
        test::ModalAnswers answers;
        answers.Then(test::ChooseFile(QLatin1String(FileName)));
        // Whatever the choice brings up is answered yes; it must be the loader's message or Open's question.
        for (int i = 0; i < 12; ++i)
            answers.Then(test::Affirm());
        RunMenu(c.Item);
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
        const QStringList boxes = answers.Seen().mid(1);
        EXPECT_TRUE(std::ranges::any_of(boxes, IsLoadersMessage)) << boxes.join(u'|').toStdString();
        for (const QString& box : boxes)
            EXPECT_TRUE(IsLoadersMessage(box) || IsOpenQuestion(box)) << box.toStdString();
    }

    if (c.OnLine) {
        EXPECT_TRUE(WritesReceivedSince(framesBefore).isEmpty())
            << WritesReceivedSince(framesBefore).join(' ').toStdString();
    } else {
        EXPECT_EQ(Image().InputBlock, before.InputBlock);
        EXPECT_EQ(Image().OutputBlock, before.OutputBlock);
        EXPECT_EQ(Image().RoutingMatrix, before.RoutingMatrix);
        EXPECT_EQ(Image().GroupTable, before.GroupTable);
    }
    EXPECT_EQ(Image().SceneMemory, before.SceneMemory);
    EXPECT_EQ(Image().SceneEmpty, before.SceneEmpty);
    EXPECT_EQ(Image().SceneHeader.SceneTable, before.SceneHeader.SceneTable);
    EXPECT_EQ(Image().RemoteSetup, before.RemoteSetup);
    EXPECT_TRUE(Image().SystemStatus.CurrentFileName.isEmpty()) << Image().SystemStatus.CurrentFileName.toStdString();
    EXPECT_EQ(editor->MainWindow().windowTitle().toStdString(), "New File");

    // A change (the panel lock) makes Exit ask to save; yes to everything
    // keeps the text as it was.
    QTest::mouseClick(Frame().findChild<QWidget*>(QStringLiteral("Command2")), Qt::LeftButton);
    ASSERT_TRUE(Session().Match.Changed());
    const QStringList asked = ExitSayingYesToEverything();
    EXPECT_EQ(asked.size(), 2) << asked.join(u'|').toStdString(); // the save question, the file dialog
    EXPECT_EQ(Contents(FilePath()), fileBefore) << "the file holds " << Contents(FilePath()).size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Ways, LongTextOpenTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
