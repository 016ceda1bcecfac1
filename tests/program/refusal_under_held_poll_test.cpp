// The device refuses a command and then takes it while the status poll is held
// for a wait: the connect dialog's, between its version read and its Upload,
// or a scene recall's, while the device recalls. The end of the refusals does
// not set the poll going under the hold: no status read slips into the wait,
// where the connect dialog would take the device's settings into the set it
// is about to send, and the recall's only traffic stays its own command.

#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "scenes/scene_operations.h"
#include "scenes/scene_screen.h"
#include "scenes/ui/frm_scene.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

constexpr int SceneFour = 4;
constexpr char MicOneMuteBit = 0x01; // of the first byte of the device's mutes

class RefusalUnderHeldPollTest;

struct HoldCase {
    const char* Name;
    // Runs the operation with its first command refused; true when the
    // status poll ran while it held the poll.
    bool (RefusalUnderHeldPollTest::*Run)();
};

void PrintTo(const HoldCase& row, std::ostream* os) { *os << row.Name; }

class RefusalUnderHeldPollTest : public test::ProgramFixture, public ::testing::WithParamInterface<HoldCase> {
public:
    // Below firmware 1.1 an Upload reads nothing after the version before
    // its warning of a sudden sound.
    RefusalUnderHeldPollTest() : ProgramFixture(true, {QStringLiteral("--version"), QStringLiteral("1.02")}) {}

    // Off line MIC 1 is muted on the device, not in the editor; the Upload's
    // version read is refused once.
    bool Upload()
    {
        test::ModalAnswers answers;
        answers.Then(QMessageBox::Ok);
        RunMenu("OffLine");
        EXPECT_FALSE(Session().OnLine());
        EXPECT_FALSE(isTrue(Image().InputBlock.Channel[MIC1].Switch[SwMuting]));
        MuteMicOneOnTheDevice();
        EXPECT_TRUE(simulator.refuse(1));

        bool pollRan = false;
        answers.Then(test::ConnectWith(UploadButton));
        answers.Then([&](QWidget& box) {
            // A poll going now soon takes the device's mute into the editor's set.
            WaitFor(
                [&] {
                    return !Session().Link.StatusPollRunning()
                        || isTrue(Image().InputBlock.Channel[MIC1].Switch[SwMuting]);
                },
                Patience);
            pollRan = Session().Link.StatusPollRunning();
            auto* warning = qobject_cast<QMessageBox*>(&box);
            ASSERT_NE(warning, nullptr);
            warning->button(QMessageBox::Ok)->click();
        });
        RunMenu("OnLine");
        EXPECT_EQ(answers.Pending(), 0U);
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
        EXPECT_TRUE(answers.Seen().value(2).startsWith(QStringLiteral("A sudden large sound may occur.")))
            << answers.Seen().join(u'|').toStdString();
        EXPECT_TRUE(Session().OnLine());
        LetTheLinkCatchUp();
        EXPECT_FALSE(isTrue(Image().InputBlock.Channel[MIC1].Switch[SwMuting])) << "the editor's set";
        EXPECT_FALSE(DeviceMutesMicOne()) << "the set sent";
        return pollRan;
    }

    // Scene 4 recalled; its scene command is refused once.
    bool Recall()
    {
        test::ModalAnswers answers;
        EXPECT_TRUE(ShowScreen(ScreenScene));
        QTest::mouseClick(Button({Command3, SceneFour - 1}), Qt::LeftButton);
        answers.Then(QMessageBox::Ok);
        QTest::mouseClick(Button({Command4, StoreButton}), Qt::LeftButton);
        EXPECT_EQ(answers.Pending(), 0U);
        const qsizetype framesBefore = ReceivedFrames().size();

        LinkController& link = Session().Link;
        answers.Then([&](QWidget& box) {
            // Nothing else goes before the recall's command.
            link.StopStatusPoll();
            EXPECT_TRUE(link.WaitForFreeLink());
            EXPECT_TRUE(simulator.refuse(1));
            auto* question = qobject_cast<QMessageBox*>(&box);
            ASSERT_NE(question, nullptr);
            question->button(QMessageBox::Ok)->click();
        });
        bool pollRan = false;
        auto* scene = Shown<frmScene>();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return false;
        scene->WaitForDevice = [&] {
            // The device's wait lasts until it has taken the command.
            link.WaitFor(link.State().InFlight.Current());
            pollRan = link.StatusPollRunning();
            link.RunOneShot(SceneWaitTickMs * SceneWaitTicks);
        };
        QTest::mouseClick(Button({Command4, RecallButton}), Qt::LeftButton);
        EXPECT_EQ(answers.Pending(), 0U);
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
        EXPECT_EQ(Session().Flags.LastRecalledScene, SceneFour);
        EXPECT_TRUE(link.StatusPollRunning()) << "after the wait";
        LetTheLinkCatchUp();
        const QList<QByteArray> frames = ReceivedFrames().mid(framesBefore);
        EXPECT_EQ(frames.count(QByteArray("CRCL4")), 2) << "refused, then taken";
        return pollRan;
    }

protected:
    ColourButton* Button(ControlRef control) const
    {
        return Frame().findChild<ColourButton*>(ControlObjectName(control));
    }
    bool DeviceMutesMicOne()
    {
        const QByteArray mutes = simulator.block(QStringLiteral("MTS"));
        return !mutes.isEmpty() && (mutes[0] & MicOneMuteBit) != 0;
    }
    void MuteMicOneOnTheDevice()
    {
        QByteArray mutes = simulator.block(QStringLiteral("MTS"));
        ASSERT_FALSE(mutes.isEmpty());
        mutes[0] = static_cast<char>(mutes[0] | MicOneMuteBit);
        ASSERT_TRUE(simulator.setBlock(QStringLiteral("MTS"), '0', mutes));
    }
};

const HoldCase Cases[] = {
    {"UploadWarning", &RefusalUnderHeldPollTest::Upload},
    {"SceneRecallWait", &RefusalUnderHeldPollTest::Recall},
};

TEST_P(RefusalUnderHeldPollTest, NoStatusReadSlipsIntoTheWait)
{
    const bool pollRan = (this->*GetParam().Run)();
    EXPECT_FALSE(pollRan) << "the status poll ran under the hold";
}

INSTANTIATE_TEST_SUITE_P(EachHold, RefusalUnderHeldPollTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
