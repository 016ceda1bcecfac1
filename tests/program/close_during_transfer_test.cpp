// The main window while the program sends a set to the device or waits for
// it: a request to close it, as its close box sends one, is refused while a
// transfer runs and taken only once a scene operation's wait is over, and
// the window is neither hidden nor moved meanwhile.

#include "app/ui/dialog_progress.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "scenes/scene_screen.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/queued_input.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace kdm {
namespace {

using enum ControlArray;

constexpr int SceneFour = 4;
constexpr char MicOneMuteBit = 0x01; // of the first byte of the device's mutes

// Counts the hide and move events a window gets.
class WindowWatch final : public QObject {
public:
    explicit WindowWatch(QWidget& window) : window_(window) { window.installEventFilter(this); }
    ~WindowWatch() override { window_.removeEventFilter(this); }
    int Hides = 0;
    int Moves = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        Hides += event->type() == QEvent::Hide;
        Moves += event->type() == QEvent::Move;
        return false;
    }

private:
    QWidget& window_;
};

class MainWindowTest : public test::ProgramFixture {
public:
    // For the operations below.
    using ProgramFixture::Image;
    using ProgramFixture::RunMenu;
    using ProgramFixture::Session;
    using ProgramFixture::ShowScreen;
    using ProgramFixture::simulator;

    QAbstractButton* Button(ControlRef control) const
    {
        return Frame().findChild<QAbstractButton*>(ControlObjectName(control));
    }
    bool ProgressShown() const
    {
        auto* progress = editor->MainWindow().findChild<DialogProgress*>();
        return progress && progress->isVisible();
    }
    bool DeviceMutesMicOne()
    {
        const QByteArray mutes = simulator.block(QStringLiteral("MTS"));
        return !mutes.isEmpty() && (mutes[0] & MicOneMuteBit) != 0;
    }
};

// An operation that runs a transfer, and whether the device holds its outcome.
struct Operation {
    const char* Name;
    std::function<void(MainWindowTest&, test::ModalAnswers&)> Prepare;
    std::function<void(MainWindowTest&, test::ModalAnswers&)> Run;
    std::function<bool(MainWindowTest&)> Done;
};
void PrintTo(const Operation& operation, std::ostream* os) { *os << operation.Name; }

class TransferTest : public MainWindowTest, public ::testing::WithParamInterface<Operation> {
protected:
    // Prepares the operation, then runs it, with input made as it runs.
    void RunOperation(test::ModalAnswers& answers)
    {
        GetParam().Prepare(*this, answers);
        GetParam().Run(*this, answers);
        ASSERT_EQ(answers.Pending(), 0U);
    }
};

const Operation Operations[] = {
    {"Upload",
     [](MainWindowTest& test, test::ModalAnswers& answers) {
         answers.Then(QMessageBox::Ok); // disconnect?
         test.RunMenu("OffLine");
         ASSERT_FALSE(test.Session().OnLine());
         test.Image().InputBlock.Channel[MIC1].Switch[SwMuting] = True;
     },
     [](MainWindowTest& test, test::ModalAnswers& answers) {
         answers.Then(test::ConnectWith(UploadButton)).Then(QMessageBox::Ok); // the warning of a sudden sound
         test.RunMenu("OnLine");
     },
     [](MainWindowTest& test) { return test.Session().OnLine() && test.DeviceMutesMicOne(); }},
    {"SceneStore",
     [](MainWindowTest& test, test::ModalAnswers&) {
         ASSERT_TRUE(test.ShowScreen(ScreenScene));
         QTest::mouseClick(test.Button({Command3, SceneFour - 1}), Qt::LeftButton);
         ASSERT_EQ(test.Image().SceneHeader.CurrentScene, SceneFour);
     },
     [](MainWindowTest& test, test::ModalAnswers& answers) {
         answers.Then(QMessageBox::Ok); // store scene 4?
         QTest::mouseClick(test.Button({Command4, StoreButton}), Qt::LeftButton);
     },
     [](MainWindowTest& test) {
         return test.Session().OnLine() && test.simulator.state().contains(QStringLiteral("MTS %1").arg(SceneFour));
     }},
};

class CloseDuringTransferTest : public TransferTest {};

TEST_P(CloseDuringTransferTest, IsRefusedAndTheTransferCompletes)
{
    test::ModalAnswers answers;
    QSignalSpy ended(&Session().Link, &LinkController::programEnd);
    const test::InputWhen user([&] { return ProgressShown(); },
                               [&] { test::QueueCloseRequest(editor->MainWindow()); });
    RunOperation(answers);
    ASSERT_TRUE(user.Made());

    ASSERT_TRUE(WaitFor([] { return !test::InputQueued(); }, Patience));
    WaitFor([] { return false; }, 200); // a close taken late would be under way by now
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(editor->MainWindow().isVisible());
    EXPECT_TRUE(WaitFor([&] { return GetParam().Done(*this); }, Patience));
}

INSTANTIATE_TEST_SUITE_P(Transfers, CloseDuringTransferTest, ::testing::ValuesIn(Operations),
                         [](const auto& info) { return std::string(info.param.Name); });

class MainWindowDuringTransferTest : public TransferTest {};

TEST_P(MainWindowDuringTransferTest, IsNeitherHiddenNorMoved)
{
    test::ModalAnswers answers;
    GetParam().Prepare(*this, answers);
    QWidget& window = editor->MainWindow();
    const QRect geometry = window.frameGeometry();
    WindowWatch watch(window);
    bool progressShown = false;
    const test::InputWhen seen([&] { return ProgressShown(); }, [&] { progressShown = true; });
    GetParam().Run(*this, answers);
    ASSERT_TRUE(progressShown);
    ASSERT_TRUE(WaitFor([&] { return GetParam().Done(*this); }, Patience));

    EXPECT_EQ(watch.Hides, 0);
    EXPECT_EQ(watch.Moves, 0);
    EXPECT_EQ(window.frameGeometry(), geometry);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Transfers, MainWindowDuringTransferTest, ::testing::ValuesIn(Operations),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainWindowTest, ACloseDuringARecallsWaitIsTakenOnceTheRecallIsDone)
{
    constexpr int SceneTwo = 2;
    ASSERT_TRUE(SelectStoredScene(SceneTwo));
    QAbstractButton* store = Button({Command4, StoreButton});
    Session().Match.Edited(); // so that closing asks whether to save

    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // recall scene 2?
    bool recallDoneWhenAsked = false;
    answers.Then([&](QWidget& window) {
        recallDoneWhenAsked = store->isEnabled() && Session().Flags.LastRecalledScene == SceneTwo;
        QTest::keyClick(&window, Qt::Key_Escape); // Cancel: the program goes on
    });
    const test::InputWhen user([&] { return !store->isEnabled(); },
                               [&] { test::QueueCloseRequest(editor->MainWindow()); });
    QTest::mouseClick(Button({Command4, RecallButton}), Qt::LeftButton);
    ASSERT_TRUE(user.Made());

    ASSERT_TRUE(WaitFor([&] { return answers.Pending() == 0; }, Patience));
    ASSERT_EQ(answers.Seen().size(), 2) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Seen()[1].startsWith(QStringLiteral("Some Paramaters have been changed.")));
    EXPECT_TRUE(recallDoneWhenAsked);
    EXPECT_TRUE(editor->MainWindow().isVisible());
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

} // namespace
} // namespace kdm
