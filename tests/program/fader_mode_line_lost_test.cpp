// The switch to ACTIVE of a device that asks for its input faders' reset,
// with the cable pulled while the reset goes out: the user is told the device
// cannot be reached, and the switch then decides as off line, with no warning
// of a large sound that no device can play.

#include "app/fader_jump_check.h"
#include "navigation/ui/screen_frame.h"
#include "screens/fader_mode.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QTest>
#include <QTimer>

namespace kdm {
namespace {

using enum ControlArray;

class FaderModeLineLostTest : public test::ProgramFixture {};

TEST_F(FaderModeLineLostTest, NoJumpWarningOnceTheResetHasTakenTheProgramOffLine)
{
    ASSERT_TRUE(ShowScreen(ScreenInput));
    ParameterImage& image = Image();
    image.SystemStatus.FaderMode = FaderModeInactive;
    image.OutputBlock.Channel[0].Fader = 10.0F; // far above what the device plays
    Session().Replies.FaderResetPending = '1';
    ASSERT_TRUE(FaderJumpCheck(image, Session().Replies));

    // The cable goes while MIC 3's reset awaits its answer, which the device keeps back.
    ASSERT_TRUE(simulator.silence("CIM3"));
    QTimer pull;
    bool pulled = false;
    QObject::connect(&pull, &QTimer::timeout, [&] {
        const LinkState& state = Session().Link.State();
        if (isTrue(state.Reply().Active) && QByteArrayView(state.SendBuffer.data(), 4) == "CIM3") {
            pull.stop();
            pulled = simulator.pullCable();
        }
    });
    pull.start(5);

    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // the input faders will be reset
    answers.Then(QMessageBox::Ok); // the device cannot be reached
    auto* active = Frame().findChild<QWidget*>(ControlObjectName({Command14, FaderModeActive}));
    ASSERT_NE(active, nullptr);
    QTest::mouseClick(active, Qt::LeftButton);

    ASSERT_TRUE(pulled) << "the reset never awaited MIC 3's answer";
    const std::string seen = answers.Seen().join(u'|').toStdString();
    EXPECT_EQ(answers.Pending(), 0U) << "seen: " << seen;
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_EQ(answers.Seen().size(), 2) << seen;
    EXPECT_TRUE(answers.Seen()[0].startsWith(QStringLiteral("Input faders will be reset"))) << seen;
    EXPECT_TRUE(answers.Seen()[1].startsWith(QStringLiteral("Unable to connect to KDM-Q410T."))) << seen;
    EXPECT_FALSE(Session().OnLine());
}

} // namespace
} // namespace kdm
