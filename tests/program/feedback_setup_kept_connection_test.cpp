// A feedback-reducer set-up whose command the device leaves unanswered while
// the user, having chosen Disconnect and kept the connection, is asked again
// whether to disconnect and keeps it once more: the status poll goes on while
// the question stands. The set-up still knows its own command went
// unanswered: it says so once, after the question, shows nothing finished,
// and the device gets the stop.

#include "eq/ui/feedback_setup_dialogs.h"
#include "support/boxes_at_once.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace kdm {
namespace {

struct Unanswered {
    const char* Name;
    // The simulator's options: how the device leaves a command of the run unanswered.
    QStringList Options;
    // The code the device stops answering once the program has started; none for nothing.
    const char* SilencedLater;
};

void PrintTo(const Unanswered& row, std::ostream* os) { *os << row.Name; }

const Unanswered Rows[] = {
    // MIC 1's run ends on the device; its read-back, read at start-up as well, goes unanswered.
    {"ReadBack", {}, "RIM1"},
    // The device never starts the run on MIC 1: the start's three transmissions go unanswered.
    {"Start", {QStringLiteral("--silent"), QStringLiteral("3"), QStringLiteral("--silent-on"), QStringLiteral("CFRS1")},
     nullptr},
};

constexpr char DisconnectQuestion[] = "Are you sure you want to disconnect?";
constexpr char NotFinished[] = "The feedback reducer set-up of MIC 1/WL 1 did not finish."
                               "\nKDM-Q410T may hold new settings of MIC 1/WL 1."
                               "\nClick 'Download' when connecting to load all parameters from KDM-Q410T.";

class FeedbackSetupKeptConnectionTest : public test::ProgramFixture, public ::testing::WithParamInterface<Unanswered> {
protected:
    FeedbackSetupKeptConnectionTest()
        : ProgramFixture(true, QStringList{QStringLiteral("--feedback-replies"), QStringLiteral("3")} + GetParam().Options)
    {
    }

    qsizetype StatusReadsSince(qsizetype from) const
    {
        const QList<QByteArray> frames = ReceivedFrames();
        return std::count(frames.begin() + std::min(from, frames.size()), frames.end(), QByteArray("RAST"));
    }
};

TEST_P(FeedbackSetupKeptConnectionTest, SaysOnceAfterTheQuestionThatTheRunDidNotFinishAndStopsIt)
{
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Cancel); // Disconnect kept: a command given up now asks first
    RunMenu("OffLine");
    ASSERT_TRUE(Session().OnLine());
    if (const char* code = GetParam().SilencedLater)
        ASSERT_TRUE(simulator.silence(code));
    Session().Link.Timer1.setInterval(ReplyTimeoutMs); // the time-out is the point here

    test::BoxesAtOnce boxes;
    QTimer keep; // answers the question once the status poll has run under it
    qsizetype asked = 0;
    QPointer<QWidget> question;
    QObject::connect(&keep, &QTimer::timeout, [&] {
        // Two status reads sent: the first has been answered.
        if (question && StatusReadsSince(asked) >= 2) {
            keep.stop();
            if (auto* box = qobject_cast<QMessageBox*>(question.data()))
                box->button(QMessageBox::Cancel)->click();
        }
    });
    answers.Then(test::ChooseMicOne());
    answers.Then([](QWidget&) {}); // the progress window runs by itself
    answers.Then([&](QWidget& window) {
        question = &window;
        asked = ReceivedFrames().size();
        keep.start(20);
    });
    answers.Then(QMessageBox::Ok); // the set-up's end
    int refreshes = 0;
    RunFeedbackSetup(Session(), &editor->MainWindow(), [&] { ++refreshes; });

    const std::string seen = answers.Seen().join(u'|').toStdString();
    EXPECT_EQ(answers.Pending(), 0U) << "seen: " << seen;
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_GE(answers.Seen().size(), 2) << seen;
    EXPECT_EQ(answers.Seen()[answers.Seen().size() - 2].toStdString(), DisconnectQuestion) << seen;
    EXPECT_EQ(answers.Seen().back().toStdString(), NotFinished) << seen;
    EXPECT_EQ(boxes.Most(), 1) << boxes.OpenedOverAnother().join(u'\n').toStdString();
    EXPECT_EQ(refreshes, 0) << "the run ended as finished";
    EXPECT_TRUE(Session().OnLine());
    EXPECT_TRUE(WaitFor([&] { return simulator.block(QStringLiteral("FRS"), '-') == "7"; }, Patience))
        << "the device never took the stop";
}

INSTANTIATE_TEST_SUITE_P(EachCommand, FeedbackSetupKeptConnectionTest, ::testing::ValuesIn(Rows),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
