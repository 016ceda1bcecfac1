// A second copy started while one runs for the same user: the program's own
// binary, twice, against one runtime folder. The second says why it ends, in
// a box and on standard error, and ends with a failure; the first runs on.

#include "support/program_fixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace kdm {
namespace {

const QString AlreadyRunning = QStringLiteral("KDM-Q410T Manager is already running.");

class SecondCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programDir.isValid());
        ASSERT_TRUE(runtimeDir.isValid());
        // A folder of its own, since the program writes its password file beside itself.
        for (const char* name : {"kdm-q410t-manager", "Initial.i4t"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(KDM_BIN_DIR "/") + QLatin1String(name),
                                    programDir.filePath(QLatin1String(name))));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // No device: a copy must not open a serial port of the machine's.
        environment.insert(QStringLiteral("KDM_Q410T_PORT"), programDir.filePath(QStringLiteral("ttyUSB9")));
    }

    void Start(QProcess& copy, const QProcessEnvironment& copyEnvironment)
    {
        copy.setProcessEnvironment(copyEnvironment);
        copy.start(programDir.filePath(QStringLiteral("kdm-q410t-manager")), {});
    }

    QTemporaryDir programDir;
    QTemporaryDir runtimeDir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(SecondCopyTest, SaysInABoxAndOnStandardErrorThatOneRunsAndFails)
{
    QProcess first;
    Start(first, environment);
    ASSERT_TRUE(first.waitForStarted(test::ProgramFixture::Patience));
    const QString lock = runtimeDir.filePath(QStringLiteral("kdm-q410t-manager.lock"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lock); }, test::ProgramFixture::Patience))
        << "the first copy never took its lock";

    QProcess second;
    QProcessEnvironment answered = environment;
    answered.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(KDM_BIN_DIR "/test-plugins"));
    answered.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("kdmboxanswer"));
    Start(second, answered);
    ASSERT_TRUE(second.waitForFinished(test::ProgramFixture::Patience)) << "the second copy did not end";
    const QString shown = QString::fromLocal8Bit(second.readAllStandardOutput());
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());

    EXPECT_EQ(first.state(), QProcess::Running) << "the first copy ended";
    first.kill();
    first.waitForFinished(test::ProgramFixture::Patience);

    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_EQ(shown, QStringLiteral("box: KDM-Q410T Manager Ver.1.3|") + AlreadyRunning + u'\n');
    EXPECT_TRUE(said.contains(AlreadyRunning)) << said.toStdString();
}

} // namespace
} // namespace kdm
