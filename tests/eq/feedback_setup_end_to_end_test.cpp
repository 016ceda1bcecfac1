#include "eq/ui/feedback_setup_dialogs.h"
#include "link/dirty_categories.h"
#include "support/device_steps.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <limits>
#include <string>
#include <vector>

namespace kdm {
namespace {

// The set-up run through the program against a simulator whose runs last
// three status replies.
class FeedbackSetupEndToEndTest : public test::ProgramFixture {
protected:
    FeedbackSetupEndToEndTest()
        : ProgramFixture({QStringLiteral("--version"), QStringLiteral("1.30"), QStringLiteral("--feedback-replies"),
                          QStringLiteral("3")})
    {
    }

    // The notches the simulator holds for input channel, read through the device's own steps.
    std::array<EqBand, 5> DeviceNotches(int channel)
    {
        const QByteArray settings = simulator.block(QStringLiteral("IM%1").arg(channel + 1), '0');
        const auto step = [&settings](const auto& steps, int at, char base) {
            const auto index = static_cast<std::size_t>(settings.at(at) - base);
            return index < steps.size() ? steps[index] : std::numeric_limits<float>::quiet_NaN();
        };
        std::array<EqBand, 5> notches{};
        for (int k = 0; k < 5; ++k) {
            notches[static_cast<std::size_t>(k)].Freq = step(test::DeviceFrequencies, 22 + 3 * k, ' ');
            notches[static_cast<std::size_t>(k)].Gain = step(test::DeviceGains, 24 + 3 * k, '0');
        }
        return notches;
    }
};

// Microphone channels ticked together in FrmSet, 0-based.
struct ChosenChannels {
    const char* Name;
    std::vector<int> Channels;
};

void PrintTo(const ChosenChannels& chosen, std::ostream* os) { *os << chosen.Name; }

class FeedbackSetupChannelsTest : public FeedbackSetupEndToEndTest,
                                  public ::testing::WithParamInterface<ChosenChannels> {};

TEST_P(FeedbackSetupChannelsTest, ARunBringsTheNotchesOfEveryChosenChannelIntoTheImage)
{
    const std::vector<int>& channels = GetParam().Channels;
    Session().Flags.EqScreenInput = 6;
    Image().SystemStatus.InputEqChannel = 6;
    int refreshes = 0;
    // Tick the channels in FrmSet as soon as it is up, then OK.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<FrmSet*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (int channel : channels)
            dialog->Check1[static_cast<std::size_t>(channel)]->setChecked(true);
        dialog->OK->click();
    });
    RunFeedbackSetup(Session(), &editor->MainWindow(), [&] { ++refreshes; });

    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Image().SystemStatus.InputEqChannel, 6);
    for (int channel : channels) {
        const auto device = DeviceNotches(channel);
        // The simulator leaves notches on a channel only once a run started there has ended.
        EXPECT_LT(device[0].Gain, 0.0F) << "no run was started on channel " << channel;
        const auto& image = Image().InputBlock.Channel[static_cast<std::size_t>(channel)].Notch;
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(image[static_cast<std::size_t>(k)].Freq, device[static_cast<std::size_t>(k)].Freq) << channel;
            EXPECT_EQ(image[static_cast<std::size_t>(k)].Gain, device[static_cast<std::size_t>(k)].Gain) << channel;
        }
        EXPECT_LT(image[0].Gain, 0.0F) << "the run left notches, not flat bands";
    }
}

INSTANTIATE_TEST_SUITE_P(Ticked, FeedbackSetupChannelsTest,
                         ::testing::Values(ChosenChannels{"MicTwoAndFour", {1, 3}},
                                           ChosenChannels{"MicFiveAndSixTheLast", {4, 5}}),
                         [](const ::testing::TestParamInfo<ChosenChannels>& info) { return std::string(info.param.Name); });

TEST_F(FeedbackSetupEndToEndTest, CancelStopsTheDevicesRun)
{
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<FrmSet*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Check1[0]->setChecked(true);
        // Cancel once the progress window shows the run under way.
        auto* cancelWhenRunning = new QTimer(dialog->parent());
        QObject::connect(cancelWhenRunning, &QTimer::timeout, [cancelWhenRunning] {
            auto* progress = qobject_cast<frmSetup*>(QApplication::activeModalWidget());
            if (progress && !progress->Label2->text().isEmpty()) {
                cancelWhenRunning->stop();
                progress->Command1->click();
            }
        });
        cancelWhenRunning->start(20);
        dialog->OK->click();
    });
    RunFeedbackSetup(Session(), &editor->MainWindow(), [] {});
    EXPECT_EQ(Image().SystemStatus.FbrSetupMode, 0);
    // Stopped, the device never finishes the run: MIC 1 keeps its flat notches
    // however many status replies go by.
    const QByteArray flat = simulator.block(QStringLiteral("IM1"), '0').mid(22, 15);
    WaitFor([] { return false; }, 1500);
    EXPECT_EQ(simulator.block(QStringLiteral("IM1"), '0').mid(22, 15), flat);
    EXPECT_EQ(Image().SystemStatus.FbrProgress, 0);
}

TEST_F(FeedbackSetupEndToEndTest, ARunWhoseReadBackGoesUnansweredSaysWhichChannelDidNotFinishAndStopsIt)
{
    // MIC 2's run ends normally; the device never answers the read-back of MIC 3.
    ASSERT_TRUE(simulator.silence("RIM3"));
    Session().Link.Timer1.setInterval(ReplyTimeoutMs); // the time-out is the point here
    const auto micThree = Image().InputBlock.Channel[2].Notch;
    int refreshes = 0;
    test::ModalAnswers answers;
    answers.Then([](QWidget& window) {
        auto* dialog = qobject_cast<FrmSet*>(&window);
        ASSERT_NE(dialog, nullptr);
        dialog->Check1[1]->setChecked(true);
        dialog->Check1[2]->setChecked(true);
        dialog->OK->click();
    });
    answers.Then([](QWidget&) {}); // the progress window runs by itself
    answers.Then(QMessageBox::Ok); // the read-back given up took the program off line
    answers.Then(QMessageBox::Ok);
    RunFeedbackSetup(Session(), &editor->MainWindow(), [&] { ++refreshes; });

    EXPECT_EQ(answers.Pending(), 0U) << "seen: " << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_GE(answers.Seen().size(), 2);
    EXPECT_TRUE(answers.Seen()[answers.Seen().size() - 2].startsWith(QStringLiteral("Unable to connect to KDM-Q410T.")))
        << answers.Seen().join(u'|').toStdString();
    EXPECT_EQ(answers.Seen().back().toStdString(),
              "The feedback reducer set-up of MIC 3 did not finish.\nKDM-Q410T may hold new settings of MIC 3."
              "\nClick 'Download' when connecting to load all parameters from KDM-Q410T.");
    EXPECT_EQ(refreshes, 0) << "ended as a finished run";
    // The stop is queued as Cancel queues it: off line now, it waits marked.
    EXPECT_EQ(Image().SystemStatus.FbrSetupMode, 0);
    EXPECT_TRUE(Session().OnLine() || isTrue(Session().Link.State().DirtyFlags[DirtyFeedbackSetup]));
    EXPECT_EQ(Image().SystemStatus.InputEqChannel, Session().Flags.EqScreenInput);
    // MIC 2 keeps the notches it brought back; MIC 3 keeps those it had.
    EXPECT_LT(Image().InputBlock.Channel[1].Notch[0].Gain, 0.0F);
    for (std::size_t k = 0; k < micThree.size(); ++k)
        EXPECT_EQ(Image().InputBlock.Channel[2].Notch[k].Gain, micThree[k].Gain) << k;
}

// The frames the simulator received from `from` on, one a line, for a failure's message.
std::string FramesText(const QList<QByteArray>& frames, qsizetype from)
{
    return frames.mid(from).join('\n').toStdString();
}

// A set-up whose stop the device did not take because it had stopped
// answering: the stop reaches the device as soon as it answers again.
class StopOnSameLinkTest : public test::ProgramFixture {
protected:
    // The first three transmissions of the stop go unanswered; every other command is answered.
    StopOnSameLinkTest()
        : ProgramFixture(true, {QStringLiteral("--silent"), QStringLiteral("3"), QStringLiteral("--silent-on"),
                                QStringLiteral("CFRS7")})
    {
    }
};

TEST_F(StopOnSameLinkTest, AStopGivenUpReachesTheDeviceWhenItAnswersAgain)
{
    test::ModalAnswers answers;
    // The user chose Disconnect and kept the connection: a command given up
    // now asks before going off line, and the user keeps it again.
    answers.Then(QMessageBox::Cancel);
    RunMenu("OffLine");
    ASSERT_TRUE(Session().OnLine());
    answers.Then(test::ChooseMicOne());
    answers.Then([](QWidget& window) {
        auto* progress = qobject_cast<frmSetup*>(&window);
        ASSERT_NE(progress, nullptr) << window.windowTitle().toStdString();
        ASSERT_TRUE(WaitFor([progress] { return !progress->Label2->text().isEmpty(); }, Patience));
        progress->Command1->click();
    });
    answers.Then(QMessageBox::Cancel); // the stop given up: stay connected
    RunFeedbackSetup(Session(), &editor->MainWindow(), [] {});

    EXPECT_TRUE(WaitFor([&] { return simulator.block(QStringLiteral("FRS"), '-') == "7"; }, Patience))
        << "the device never took the stop; it received:\n" << FramesText(ReceivedFrames(), 0);
    EXPECT_TRUE(Session().OnLine());
    EXPECT_EQ(answers.Pending(), 0U) << "seen: " << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    // Once taken, the stop is not sent again: the link goes back to reading the status.
    EXPECT_TRUE(WaitFor([&] { return StatusReplyOnItsWay(); }, Patience));
}

struct Connection {
    const char* Name;
    Integer Button;
};

void PrintTo(const Connection& connection, std::ostream* os) { *os << connection.Name; }

// The device stops answering as the set-up starts on MIC 1/WL 1: the start
// is given up, the program goes off line and the stop waits for the next
// connection.
class StopOnNextConnectionTest : public test::ProgramFixture, public ::testing::WithParamInterface<Connection> {
protected:
    StopOnNextConnectionTest()
        : ProgramFixture(true, {QStringLiteral("--silent"), QStringLiteral("3"), QStringLiteral("--silent-on"),
                                QStringLiteral("CFRS1")})
    {
    }
};

TEST_P(StopOnNextConnectionTest, TheStopGoesBeforeTheTransfer)
{
    {
        test::ModalAnswers answers;
        answers.Then(test::ChooseMicOne());
        answers.Then([](QWidget&) {}); // the progress window runs by itself
        // The set-up's end, and whatever is said of the link going off line.
        answers.Then(QMessageBox::Ok).Then(QMessageBox::Ok);
        RunFeedbackSetup(Session(), &editor->MainWindow(), [] {});
        ASSERT_FALSE(Session().OnLine());
        EXPECT_TRUE(answers.Seen().contains(
            QStringLiteral("The feedback reducer set-up of MIC 1/WL 1 did not finish.\nKDM-Q410T may hold new settings of "
                           "MIC 1/WL 1.\nClick 'Download' when connecting to load all parameters from KDM-Q410T.")))
            << "seen: " << answers.Seen().join(u'|').toStdString();
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    }
    const qsizetype connecting = ReceivedFrames().size();

    test::ModalAnswers answers;
    answers.Then(test::ConnectWith(GetParam().Button));
    if (GetParam().Button == UploadButton)
        answers.Then(QMessageBox::Ok); // the warning of a sudden sound
    else if (Session().Match.Changed())
        answers.Then(QMessageBox::No); // the set-up's settings let go
    RunMenu("OnLine");

    ASSERT_TRUE(Session().OnLine());
    EXPECT_EQ(answers.Pending(), 0U) << "seen: " << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    const QList<QByteArray> frames = ReceivedFrames();
    const qsizetype version = IndexOf(frames, "RVER", connecting);
    ASSERT_GE(version, 0) << FramesText(frames, connecting);
    ASSERT_LT(version + 1, frames.size()) << FramesText(frames, connecting);
    EXPECT_EQ(frames[version + 1].toStdString(), "CFRS7")
        << "the connection's commands:\n" << FramesText(frames, connecting);
    EXPECT_EQ(simulator.block(QStringLiteral("FRS"), '-'), "7");
    EXPECT_TRUE(WaitFor([&] { return StatusReplyOnItsWay(); }, Patience));
}

INSTANTIATE_TEST_SUITE_P(EachWay, StopOnNextConnectionTest,
                         ::testing::Values(Connection{"Download", DownloadButton}, Connection{"Upload", UploadButton}),
                         [](const ::testing::TestParamInfo<Connection>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
