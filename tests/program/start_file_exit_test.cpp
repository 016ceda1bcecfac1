// Started on line with a file, which start-up sends to the device: nothing
// has changed since the file was loaded, so Exit right after ends the program
// without asking to save, with the file alone on the command line and after
// the flag "D".

#include "app/startup.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QFile>
#include <QSignalSpy>

namespace kdm {
namespace {

struct StartWay {
    const char* Name;
    bool WithFlag;
};

void PrintTo(const StartWay& way, std::ostream* os) { *os << way.Name; }

const StartWay Ways[] = {{"FileAlone", false}, {"AfterD", true}};

class StartFileExitTest : public test::ProgramFixture, public ::testing::WithParamInterface<StartWay> {
protected:
    void SetUp() override { InstallProgramFiles(); }

    QString FilePath() const { return dir.filePath(QStringLiteral("job.q4t")); }
};

TEST_P(StartFileExitTest, AsksNothing)
{
    ASSERT_TRUE(QFile::copy(dir.filePath(QString::fromLatin1(StartupFileName)), FilePath()));
    QStringList arguments{FilePath()};
    if (GetParam().WithFlag)
        arguments.prepend(QStringLiteral("D"));
    {
        test::ModalAnswers answers;
        answers.Then(QMessageBox::Ok); // "A sudden large sound may occur."
        StartProgram(simulator, arguments);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    }
    ASSERT_EQ(Image().SystemStatus.CurrentFileName, QFile::encodeName(FilePath()));

    test::ModalAnswers answers;
    answers.Then(QMessageBox::No); // to the save question, should it come
    QSignalSpy ended(&Session().Link, &LinkController::programEnd);
    RunMenu("Exit");
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(answers.Seen().isEmpty()) << answers.Seen().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, StartFileExitTest, ::testing::ValuesIn(Ways),
                         [](const ::testing::TestParamInfo<StartWay>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
