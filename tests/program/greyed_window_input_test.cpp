// Controls greyed while the program waits for the device take no input: a
// click made on them then does nothing, not even once the wait is over and
// they are usable again. The editor window is greyed while a set is sent to
// or read from the device; the SCENE screen's buttons and tab bar while a
// scene operation waits.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "scenes/scene_screen.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/queued_input.h"

#include <QAbstractButton>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

constexpr int BlockTab = 0;

class GreyedInputTest : public test::ProgramFixture {
protected:
    QAbstractButton* Button(ControlRef control) const
    {
        return Frame().findChild<QAbstractButton*>(ControlObjectName(control));
    }
    // Once the window system has handed over the clicks, long enough for
    // what a click carried out would have started.
    void LetQueuedInputAct()
    {
        ASSERT_TRUE(WaitFor([] { return !test::InputQueued(); }, Patience));
        WaitFor([] { return false; }, 200);
    }
};

struct Transfer {
    const char* Name;
    Integer Button;
};
void PrintTo(const Transfer& transfer, std::ostream* os) { *os << transfer.Name; }

class GreyedWindowInputTest : public GreyedInputTest, public ::testing::WithParamInterface<Transfer> {};

TEST_P(GreyedWindowInputTest, AClickDuringTheTransferDoesNothing)
{
    ASSERT_TRUE(ShowScreen(ScreenInput));
    QAbstractButton* muting = Button({Command8, MIC4});
    ASSERT_NE(muting, nullptr);
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok);
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    const Boolean muted = Image().InputBlock.Channel[MIC4].Switch[SwMuting];

    // The user clicks MUTING once the transfer has greyed the window.
    const test::InputWhen user([&] { return !Frame().isEnabled(); }, [&] { test::QueueClick(*muting); });
    answers.Then(test::ConnectWith(GetParam().Button));
    if (GetParam().Button == UploadButton)
        answers.Then(QMessageBox::Ok); // the warning of a sudden sound
    RunMenu("OnLine");
    ASSERT_TRUE(Session().OnLine());
    ASSERT_TRUE(user.Made());
    ASSERT_TRUE(Frame().isEnabled());

    LetQueuedInputAct();
    EXPECT_EQ(Image().InputBlock.Channel[MIC4].Switch[SwMuting], muted);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(UploadAndDownload, GreyedWindowInputTest,
                         ::testing::Values(Transfer{"Upload", UploadButton}, Transfer{"Download", DownloadButton}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GreyedInputTest, ClicksOnStoreAndOnTheBlockTabDuringARecallsWaitDoNothing)
{
    constexpr int SceneTwo = 2;
    ASSERT_TRUE(SelectStoredScene(SceneTwo));
    QAbstractButton* store = Button({Command4, StoreButton});
    QWidget* blockTab = Frame().TabWidget(BlockTab);
    ASSERT_TRUE(store->isEnabled());

    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // recall scene 2?
    const test::InputWhen user([&] { return !store->isEnabled() && !blockTab->isEnabled(); },
                                [&] {
                                    test::QueueClick(*store);
                                    test::QueueClick(*blockTab);
                                });
    QTest::mouseClick(Button({Command4, RecallButton}), Qt::LeftButton);
    ASSERT_EQ(answers.Pending(), 0U);
    ASSERT_TRUE(user.Made());
    ASSERT_TRUE(store->isEnabled());

    LetQueuedInputAct();
    EXPECT_EQ(answers.Seen().join(u'|').toStdString(), "Are you sure you want to recall SCENE No.2?");
    EXPECT_EQ(Frame().Id(), ScreenScene);
    EXPECT_EQ(Shown<ScreenFrame>(), &Frame());
}

} // namespace
} // namespace kdm
