// KDM_Q410T_PORT naming something that is no serial port: message 1 says
// that the program cannot connect, at start-up and at Connect, and names the
// path and the system's reason, which no cable or power switch mends. A later
// message 1 of another cause names the failure at hand, not that one.

#include "program/editor_application.h"
#include "support/device_simulator.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace kdm {
namespace {

enum class PortPath { Missing, RegularFile, Folder };

struct PortCase {
    const char* Name;
    PortPath Path;
    int Reason; // the system's error
};

void PrintTo(const PortCase& c, std::ostream* os) { *os << c.Name; }

// On Linux a missing path fails to open with ENOENT and a folder opened for writing with EISDIR,
// while a regular file opens and only then refuses the terminal calls with ENOTTY, so the cases
// cover failures both at and after the open.
const PortCase Cases[] = {
    {"MissingPath", PortPath::Missing, ENOENT},
    {"RegularFile", PortPath::RegularFile, ENOTTY},
    {"Folder", PortPath::Folder, EISDIR},
};

class WrongPortTest : public test::ProgramFixture, public ::testing::WithParamInterface<PortCase> {
protected:
    // Replaces the base SetUp without calling it: the program is started in the test body, once
    // the path is prepared and the answer to the start-up message is queued.
    void SetUp() override { InstallProgramFiles(); }

    // Uses EXPECT rather than ASSERT because a fatal assertion returns without a value and so
    // cannot stand in a function that returns one; a failed preparation is recorded and the test
    // goes on.
    QString MakePort()
    {
        const QString path = dir.filePath(QStringLiteral("ttyUSB0"));
        switch (GetParam().Path) {
        case PortPath::Missing:
            break;
        // The braces keep the file object local to this case, as later labels could not jump over
        // its construction; its destructor closes the empty file it created.
        case PortPath::RegularFile: {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            break;
        }
        case PortPath::Folder:
            EXPECT_TRUE(QDir().mkpath(path));
            break;
        }
        return path;
    }

    void ExpectPathAndReason(const QString& message, const QString& port)
    {
        EXPECT_TRUE(message.startsWith(QStringLiteral("Unable to connect to KDM-Q410T."))) << message.toStdString();
        EXPECT_TRUE(message.contains(port)) << message.toStdString();
        // Qt builds this text from the error number at run time, so the check follows the system's
        // wording instead of fixing it here.
        EXPECT_TRUE(message.contains(qt_error_string(GetParam().Reason))) << message.toStdString();
    }
};

TEST_P(WrongPortTest, MessageOneNamesThePathAndTheReason)
{
    const QString port = MakePort();
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
    StartOffLine({}, port);
    // A fatal failure inside StartOffLine only leaves that function, so the test has to stop
    // itself.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(answers.Seen().size(), 1) << answers.Seen().join(u'|').toStdString();
    ExpectPathAndReason(answers.Seen()[0], port);

    answers.Then(test::ConnectWith(DownloadButton)).Then(QMessageBox::Ok);
    RunMenu("OnLine");
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    // Seen keeps the start-up message, so the count is 3: that message at 0, the Connect dialog at
    // 1 and the new message at 2.
    ASSERT_EQ(answers.Seen().size(), 3) << answers.Seen().join(u'|').toStdString();
    ExpectPathAndReason(answers.Seen()[2], port);
    EXPECT_FALSE(Session().OnLine());
}

INSTANTIATE_TEST_SUITE_P(Paths, WrongPortTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<PortCase>& info) { return std::string(info.param.Name); });

// What fails after the port, mended, opened and the device answered.
enum class LaterFailure { CablePulled, NoPortPath };

struct LaterCase {
    const char* Name;
    LaterFailure Failure;
};

void PrintTo(const LaterCase& c, std::ostream* os) { *os << c.Name; }

const LaterCase LaterCases[] = {
    {"CablePulled", LaterFailure::CablePulled},
    {"NoPortPath", LaterFailure::NoPortPath},
};

const QString CableAndPowerLine = QStringLiteral("Please be sure of connection of USB cable and power status of apparatus.");

QString LastLine(const QString& message) { return message.split(u'\n').back(); }

class LaterFailureTest : public test::ProgramFixture, public ::testing::WithParamInterface<LaterCase> {
protected:
    void SetUp() override { InstallProgramFiles(); }
};

TEST_P(LaterFailureTest, MessageOneNamesTheFailureAtHand)
{
    const QString port = dir.filePath(QStringLiteral("ttyUSB0"));
    {
        QFile file(port);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
    StartOffLine({}, port);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(answers.Seen().size(), 1) << answers.Seen().join(u'|').toStdString();
    // Shows that the first message did end with the path; without this the final comparison could
    // pass even if no stale reason had ever been there to linger.
    ASSERT_TRUE(LastLine(answers.Seen()[0]).contains(port)) << answers.Seen()[0].toStdString();

    // The device at a port that opens.
    test::AttachLink(Session().Link, simulator);
    Session().Link.Timer1.setInterval(simulator.LinkReplyTimeout()); // the link runs already
    answers.Then(test::ConnectWith(DownloadButton));
    RunMenu("OnLine");
    ASSERT_TRUE(Session().OnLine()) << answers.Seen().join(u'|').toStdString();

    switch (GetParam().Failure) {
    case LaterFailure::CablePulled:
        answers.Then(QMessageBox::Ok); // message 1
        ASSERT_TRUE(simulator.pullCable());
        // The message comes from the running link and not from a call made here, so the test waits
        // until its queued answer is used up.
        EXPECT_TRUE(WaitFor([&] { return answers.Pending() == 0; }, Patience)) << "no message";
        break;
    case LaterFailure::NoPortPath:
        answers.Then(QMessageBox::Ok); // Disconnect's question
        // Going off line first makes the next OnLine a fresh attempt, which then meets the empty
        // path.
        RunMenu("OffLine");
        Session().Link.SetPortPath(QString());
        answers.Then(test::ConnectWith(DownloadButton)).Then(QMessageBox::Ok); // message 1
        RunMenu("OnLine");
        break;
    }

    EXPECT_FALSE(Session().OnLine());
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    const QString message = answers.Seen().back();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Unable to connect to KDM-Q410T."))) << message.toStdString();
    // Compares the whole last line, so a path or system reason kept from the failed start fails
    // the test.
    EXPECT_EQ(LastLine(message).toStdString(), CableAndPowerLine.toStdString());
}

INSTANTIATE_TEST_SUITE_P(AfterAPathThatIsNoPort, LaterFailureTest, ::testing::ValuesIn(LaterCases),
                         [](const ::testing::TestParamInfo<LaterCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
