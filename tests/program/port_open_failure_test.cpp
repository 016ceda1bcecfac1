// The device's port cannot be opened when the user connects: another program
// holds it, or it is gone (unplugged) while another program still holds it.
// The attempt is told once, in message 1, with the reason: the user, who has
// the permission to open the port, learns that it is in use or not there,
// not how to get a permission.

#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QFile>
#include <QSerialPort>

#include <cerrno>

namespace kdm {
namespace {

enum class Port { Taken, GoneWhileHeld };

struct PortCase {
    const char* Name;
    Port State;
    QString Reason;  // what the message says of the port
    QString NotSaid; // what it must not say of it
};

void PrintTo(const PortCase& c, std::ostream* os) { *os << c.Name; }

const PortCase Cases[] = {
    {"TakenByAnotherProgram", Port::Taken, QStringLiteral("is in use by another program"),
     QStringLiteral("cannot be opened")},
    {"GoneWhileAnotherProgramHeldIt", Port::GoneWhileHeld, qt_error_string(ENOENT), QStringLiteral("in use")},
};

class PortOpenFailureTest : public test::ProgramFixture, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortOpenFailureTest, OneAttemptIsToldInOneMessageWithTheReason)
{
    const PortCase& c = GetParam();
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // Disconnect's question
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    const QString path = simulator.portPath();
    // Another program keeps its port open, and its lock, through a hang-up too.
    QSerialPort otherProgram;
    otherProgram.setPortName(path);
    ASSERT_TRUE(otherProgram.open(QIODevice::ReadWrite)) << otherProgram.errorString().toStdString();
    if (c.State == Port::GoneWhileHeld) {
        ASSERT_TRUE(simulator.pullCable());
        ASSERT_FALSE(QFile::exists(path));
    }

    answers.Then(test::ConnectWith(DownloadButton)).Then(QMessageBox::Ok);
    RunMenu("OnLine");

    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    // The question, the connect dialog, then the one message of the attempt.
    ASSERT_EQ(answers.Seen().size(), 3) << answers.Seen().join(u'|').toStdString();
    const QString message = answers.Seen()[2];
    EXPECT_TRUE(message.startsWith(QStringLiteral("Unable to connect to KDM-Q410T."))) << message.toStdString();
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(c.Reason)) << message.toStdString();
    EXPECT_FALSE(message.contains(c.NotSaid)) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("dialout"))) << message.toStdString();
    EXPECT_FALSE(Session().OnLine());
}

INSTANTIATE_TEST_SUITE_P(EachPort, PortOpenFailureTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<PortCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
