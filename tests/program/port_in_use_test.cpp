// Another program holds the device's port when the user connects: the user,
// who has the permission to open it, is told that the port is in use, not how
// to get a permission.

#include "platform/qt_serial_port.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

namespace kdm {
namespace {

class PortInUseTest : public test::ProgramFixture {};

TEST_F(PortInUseTest, ConnectingWhileAnotherProgramHoldsThePortSaysThatItIsInUse)
{
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // Disconnect's question
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    QtSerialPort otherProgram;
    ASSERT_EQ(otherProgram.Open(simulator.portPath()), SerialOpenResult::Opened)
        << otherProgram.OpenErrorText().toStdString();

    answers.Then(test::ConnectWith(DownloadButton)).Then(QMessageBox::Ok).Then(QMessageBox::Ok);
    RunMenu("OnLine");

    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_EQ(answers.Seen().size(), 4) << answers.Seen().join(u'|').toStdString();
    const QString portError = answers.Seen()[2];
    EXPECT_TRUE(portError.contains(QStringLiteral("%1 is in use by another program").arg(simulator.portPath())))
        << portError.toStdString();
    EXPECT_FALSE(portError.contains(QStringLiteral("dialout"))) << portError.toStdString();
    EXPECT_TRUE(answers.Seen()[3].startsWith(QStringLiteral("Unable to connect to KDM-Q410T.")))
        << answers.Seen()[3].toStdString();
    EXPECT_FALSE(Session().OnLine());
}

} // namespace
} // namespace kdm
