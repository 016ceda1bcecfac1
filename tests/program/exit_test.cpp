// Ending the program with a changed set, through the event loop as main()
// runs it: File > Exit and the main window's close box ask the save question
// once, and No ends the program.

#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QSignalSpy>
#include <QTest>

namespace kdm {
namespace {

struct ExitWay {
    const char* Name;
    bool FromMenu; // File > Exit, else the main window's close box
};

const ExitWay Ways[] = {{"FileExit", true}, {"CloseBox", false}};

class ExitTest : public test::ProgramFixture, public ::testing::WithParamInterface<ExitWay> {};

TEST_P(ExitTest, AChangedSetAsksOnceAndNoEndsTheProgram)
{
    QTest::mouseClick(Frame().findChild<QWidget*>(QStringLiteral("Command2")), Qt::LeftButton); // LOCK
    ASSERT_TRUE(Session().Match.Changed());

    test::ModalAnswers answers;
    answers.Then(QMessageBox::No);
    QSignalSpy ended(&Session().Link, &LinkController::programEnd);
    QTimer::singleShot(0, &editor->MainWindow(), [this] {
        if (GetParam().FromMenu)
            RunMenu("Exit");
        else
            editor->MainWindow().close();
    });
    // A program that never ends is stopped here rather than by CTest's time-out.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(30000);
    EXPECT_EQ(QCoreApplication::exec(), 0);

    EXPECT_EQ(ended.count(), 1);
    ASSERT_EQ(answers.Seen().size(), 1) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Seen()[0].startsWith(QStringLiteral("Some Paramaters have been changed.")));
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothWays, ExitTest, ::testing::ValuesIn(Ways),
                         [](const ::testing::TestParamInfo<ExitWay>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
