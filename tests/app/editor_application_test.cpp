/*
 * Runs the complete program against a simulated device, from start-up through going on line to
 * closing, and checks that it refuses to start when its lock cannot be had. The fixture puts the
 * simulator's port in an environment variable before a test builds its EditorApplication. The
 * on-line test then turns the event loop by hand until start-up has finished, while the refusal
 * test expects Start to fail after one message.
 */
#include "program/editor_application.h"

#include "support/device_simulator.h"
#include "support/modal_answers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kdm {
namespace {

// The whole program, started as main() starts it, against the device simulator.
class EditorApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(KDM_BIN_DIR "/Initial.i4t"), dir.filePath(QStringLiteral("Initial.i4t"))));
        ASSERT_TRUE(simulator.isRunning());
        // The variable belongs to the whole process, so it has to be set before the test body
        // builds the program, and TearDown removes it so that later tests do not inherit this
        // port.
        qputenv("KDM_Q410T_PORT", simulator.portPath().toLocal8Bit());
    }
    void TearDown() override { qunsetenv("KDM_Q410T_PORT"); }

    static bool WaitFor(const std::function<bool()>& condition, int ms)
    {
        const QDeadlineTimer deadline(ms);
        // Each round handles pending events for at most 20 ms. The condition is asked once more at
        // the return, so one that comes true in the last round counts even if the deadline has
        // passed.
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    }

    test::UnaskedModals unasked;
    QTemporaryDir dir;
    test::DeviceSimulator simulator{{QStringLiteral("--version"), QStringLiteral("1.30")}};
};

TEST_F(EditorApplicationTest, StartsWithTheMainWindowAndGoesOnLine)
{
    EditorApplication editor(dir.path(), dir.path());
    editor.Session().Link.SetReplyTimeout(simulator.LinkReplyTimeout());
    ASSERT_TRUE(editor.Start({}));
    EXPECT_TRUE(editor.MainWindow().isVisible());
    EXPECT_EQ(editor.MainWindow().windowTitle(), QStringLiteral("KDM-Q410T Manager Ver.1.3"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Protect.i4t")))); // created, protection off

    LinkSession& session = editor.Session();
    // Being on line is not enough: StartupPending must have cleared too, or the checks below could
    // look at a start-up still under way.
    ASSERT_TRUE(WaitFor([&] { return session.OnLine() && !isTrue(session.Replies.StartupPending); }, 30000));
    EXPECT_TRUE(session.Link.StatusPollRunning()); // the status poll runs
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(session.Replies.DeviceVersion.data()), 4), QByteArray("1.30"));

    // Closing with nothing changed ends the program without a question.
    QSignalSpy ended(&session.Link, &LinkController::programEnd);
    editor.MainWindow().close();
    EXPECT_EQ(ended.count(), 1);
}

// Start-up without the lock that keeps a second copy from starting ends at
// once, and says why.
struct LockCase {
    const char* Name;
    bool HeldByAnotherCopy; // else its folder is missing
    const char* Said;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.Name; }

const LockCase LockCases[] = {
    {"HeldByAnotherCopy", true, "KDM-Q410T Manager is already running."},
    {"FolderMissing", false,
     "KDM-Q410T Manager cannot tell whether it is already running: the lock file %1 cannot be created."},
};

class LockRefused : public EditorApplicationTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockRefused, EndsAtOnceSayingWhy)
{
    const LockCase& c = GetParam();
    const QString folder = c.HeldByAnotherCopy ? dir.path() : dir.filePath(QStringLiteral("missing"));
    const QString lockPath = QDir(folder).filePath(QStringLiteral("kdm-q410t-manager.lock"));
    QLockFile anotherCopy(lockPath);
    // The lock is held by a second QLockFile in this same process until the test body ends, so it
    // is still in force when Start runs.
    if (c.HeldByAnotherCopy)
        ASSERT_TRUE(anotherCopy.tryLock(0));

    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok);
    EditorApplication editor(dir.path(), folder);
    EXPECT_FALSE(editor.Start({}));
    EXPECT_NE(editor.EndStatus(), 0);
    const QString said = QString::fromLatin1(c.Said);
    // Only the text with a place marker goes through arg(), which would print a warning for the
    // other.
    EXPECT_EQ(answers.Seen(), QStringList{said.contains(u'%') ? said.arg(lockPath) : said});
}

INSTANTIATE_TEST_SUITE_P(Locks, LockRefused, ::testing::ValuesIn(LockCases),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
