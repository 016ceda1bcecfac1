// A whole transfer goes on past a command the device leaves unanswered, and
// the device and the editor then differ in what it carried: at the end the
// user is told so once, with how many commands it was.

#include "program/editor_application.h"
#include "support/device_simulator.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

namespace kdm {
namespace {

struct GivenUp {
    const char* Name;
    Integer Button;
    const char* Unanswered; // the start of the one command the device never answers
};

void PrintTo(const GivenUp& row, std::ostream* os) { *os << row.Name; }

const GivenUp Cases[] = {
    {"Download", DownloadButton, "RRL30"}, // routing row 3 of the current settings
    {"Upload", UploadButton, "COL20"},     // output 2 of the current settings
};

class TransferGiveUpTest : public test::ProgramFixture, public ::testing::WithParamInterface<GivenUp> {};

TEST_P(TransferGiveUpTest, TheEndOfTheTransferSaysHowManyCommandsWentUnanswered)
{
    const GivenUp& row = GetParam();
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // Disconnect's question
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());

    // Its three transmissions go unanswered; every other command is answered.
    test::DeviceSimulator device({QStringLiteral("--version"), QStringLiteral("1.30"), QStringLiteral("--silent"),
                                  QStringLiteral("3"), QStringLiteral("--silent-on"),
                                  QString::fromLatin1(row.Unanswered)});
    ASSERT_TRUE(device.isRunning());
    test::AttachLink(Session().Link, device);
    Session().Link.Timer1.setInterval(device.LinkReplyTimeout()); // the link runs already
    answers.Then(test::ConnectWith(row.Button));
    if (row.Button == UploadButton)
        answers.Then(QMessageBox::Ok); // the warning of a sudden sound
    answers.Then(QMessageBox::Ok);     // the commands given up
    RunMenu("OnLine");

    EXPECT_TRUE(Session().OnLine());
    EXPECT_EQ(answers.Pending(), 0U) << "seen: " << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_FALSE(answers.Seen().isEmpty());
    EXPECT_EQ(answers.Seen().back().toStdString(),
              "KDM-Q410T did not answer 1 command of the transfer."
              "\nThe parameters of KDM-Q410T and KDM-Q410T Manager may differ."
              "\nPlease transfer all parameters again.");
}

INSTANTIATE_TEST_SUITE_P(EachWay, TransferGiveUpTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
