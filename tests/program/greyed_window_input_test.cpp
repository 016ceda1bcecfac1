// While the editor's set is sent to the device, the editor window is greyed
// and takes no input: a click made on it then does nothing, not even once the
// transfer is over and the window is usable again.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/queued_input.h"

#include <QAbstractButton>
#include <QTimer>

namespace kdm {
namespace {

using enum ControlArray;

class GreyedWindowInputTest : public test::ProgramFixture {};

TEST_F(GreyedWindowInputTest, AClickDuringAnUploadDoesNothing)
{
    ASSERT_TRUE(ShowScreen(ScreenInput));
    auto* muting = Frame().findChild<QAbstractButton*>(ControlObjectName({Command8, MIC4}));
    ASSERT_NE(muting, nullptr);
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok);
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    const Boolean muted = Image().InputBlock.Channel[MIC4].Switch[SwMuting];

    // The user clicks MUTING once the upload has greyed the window.
    bool clicked = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!clicked && !Frame().isEnabled()) {
            test::QueueClick(*muting);
            clicked = true;
        }
    });
    user.start(5);
    answers.Then(test::ConnectWith(UploadButton)).Then(QMessageBox::Ok); // the warning of a sudden sound
    RunMenu("OnLine");
    user.stop();
    ASSERT_TRUE(Session().OnLine());
    ASSERT_TRUE(clicked);
    ASSERT_TRUE(Frame().isEnabled());

    ASSERT_TRUE(WaitFor([] { return !test::InputQueued(); }, Patience));
    WaitFor([] { return false; }, 200); // a command the click caused would be under way by now
    EXPECT_EQ(Image().InputBlock.Channel[MIC4].Switch[SwMuting], muted);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

} // namespace
} // namespace kdm
