// A connect whose read the device stops answering part-way: the link gives
// the read up and takes the system off line without asking whether to
// disconnect (the user chose to connect), the user is told once that the
// device cannot be reached, and the screen shows the system off line.

#include "navigation/ui/screen_frame.h"
#include "platform/ui/lamp.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QAction>
#include <QMenuBar>

namespace kdm {
namespace {

class ConnectGiveUpTest : public test::ProgramFixture {
protected:
    bool OnLineChecked() const
    {
        const auto items = editor->MainWindow().menuBar()->findChildren<QAction*>(QStringLiteral("OnLine"));
        return std::ranges::any_of(items, [](const QAction* item) { return item->isVisible() && item->isChecked(); });
    }
};

TEST_F(ConnectGiveUpTest, AnUploadWhoseLimitReadIsGivenUpEndsOffLineWithoutTheDisconnectQuestion)
{
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // Disconnect's question: from now on a link loss asks it
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    // The device answers the version and the projector format, then no more.
    ASSERT_TRUE(simulator.silence("RCSB"));

    answers.Then(test::ConnectWith(UploadButton)).Then(QMessageBox::Ok);
    RunMenu("OnLine");

    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_EQ(answers.Seen().size(), 3) << answers.Seen().join(u'|').toStdString();
    EXPECT_EQ(answers.Seen()[0], QStringLiteral("Are you sure you want to disconnect?"));
    EXPECT_TRUE(answers.Seen()[2].startsWith(QStringLiteral("Unable to connect to KDM-Q410T.")))
        << answers.Seen()[2].toStdString();
    EXPECT_EQ(answers.Pending(), 0u);
    EXPECT_FALSE(Session().OnLine());
    EXPECT_FALSE(Session().Link.StatusPollRunning());
    EXPECT_FALSE(OnLineChecked());
    const auto* lamp = Frame().findChild<Lamp*>(ControlObjectName({ControlArray::Shape10, 0}));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->Colour(), InactiveColour);
}

} // namespace
} // namespace kdm
