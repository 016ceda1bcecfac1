// New and Factory Preset on line reset the device and read it back. When the
// device leaves the reset unanswered it was never reset: the user is told,
// and nothing is read back from it, whether the program goes off line or the
// user keeps the connection.

#include "support/modal_answers.h"
#include "support/program_fixture.h"

namespace kdm {
namespace {

struct ResetCase {
    const char* Name;
    const char* Menu;
    bool KeepsConnection; // Disconnect chosen and kept before; the give-up then asks
};

void PrintTo(const ResetCase& row, std::ostream* os) { *os << row.Name; }

const ResetCase Cases[] = {
    {"FactoryPreset", "FactoryPreset", false},
    {"New", "New", false},
    {"FactoryPresetConnectionKept", "FactoryPreset", true},
    {"NewConnectionKept", "New", true},
};

constexpr char DisconnectQuestion[] = "Are you sure you want to disconnect?";
constexpr char ResetUnanswered[] = "KDM-Q410T did not answer the reset."
                                   "\nIts parameters were not set to the factory preset.";

class ResetUnansweredTest : public test::ProgramFixture, public ::testing::WithParamInterface<ResetCase> {
protected:
    // The reset's three transmissions go unanswered; every other command is answered.
    ResetUnansweredTest()
        : ProgramFixture(true, {QStringLiteral("--silent"), QStringLiteral("3"), QStringLiteral("--silent-on"),
                                QStringLiteral("CRST")})
    {
    }
};

TEST_P(ResetUnansweredTest, SaysSoAndReadsNothingBack)
{
    const ResetCase& row = GetParam();
    test::ModalAnswers answers;
    if (row.KeepsConnection) {
        answers.Then(QMessageBox::Cancel);
        RunMenu("OffLine");
        ASSERT_TRUE(Session().OnLine());
    }
    const qsizetype before = answers.Seen().size();
    answers.Then(QMessageBox::Ok); // New's or Factory Preset's question
    if (row.KeepsConnection)
        answers.Then(QMessageBox::Cancel); // the reset given up: stay connected
    answers.Then(QMessageBox::Ok); // what is said of the reset
    RunMenu(row.Menu);

    const QStringList seen = answers.Seen().mid(before);
    const std::string said = seen.join(u'|').toStdString();
    EXPECT_EQ(answers.Pending(), 0U) << "seen: " << said;
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_EQ(seen.size(), row.KeepsConnection ? 3 : 2) << said;
    if (row.KeepsConnection) {
        EXPECT_EQ(seen[1].toStdString(), DisconnectQuestion);
        EXPECT_EQ(seen[2].toStdString(), ResetUnanswered);
    } else {
        EXPECT_TRUE(seen[1].startsWith(QStringLiteral("Unable to connect to KDM-Q410T."))) << said;
    }
    EXPECT_EQ(Session().OnLine(), row.KeepsConnection);

    // Nothing but the status is read after the reset.
    const QList<QByteArray> frames = ReceivedFrames();
    qsizetype reset = -1;
    for (qsizetype at = IndexOf(frames, "CRST"); at >= 0; at = IndexOf(frames, "CRST", at + 1))
        reset = at;
    ASSERT_GE(reset, 0);
    for (qsizetype at = reset + 1; at < frames.size(); ++at)
        EXPECT_EQ(frames[at].toStdString(), "RAST") << "sent after the reset";
}

INSTANTIATE_TEST_SUITE_P(EachCommand, ResetUnansweredTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
