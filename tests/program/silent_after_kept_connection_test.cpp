// The user chose Disconnect and kept the connection; then the device falls
// silent. Every status read it leaves unanswered would ask again whether to
// disconnect, while the poll goes on under the question: one question stands
// at a time, and once the user says OK, "Unable to connect" comes once and
// nothing more is asked.

#include "navigation/ui/screen_frame.h"
#include "platform/ui/lamp.h"
#include "support/boxes_at_once.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>

namespace kdm {
namespace {

using enum ControlArray;

class SilentAfterKeptConnectionTest : public test::ProgramFixture {
protected:
    SilentAfterKeptConnectionTest() : ProgramFixture(true) {}

    qsizetype StatusReadsSince(qsizetype from) const
    {
        const QList<QByteArray> frames = ReceivedFrames();
        return std::count(frames.begin() + std::min(from, frames.size()), frames.end(), QByteArray("RAST"));
    }
};

TEST_F(SilentAfterKeptConnectionTest, OneQuestionStandsAndTheLossIsToldOnce)
{
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Cancel); // Disconnect kept
    RunMenu("OffLine");
    ASSERT_TRUE(Session().OnLine());

    test::BoxesAtOnce boxes;
    // The question stands while two more status reads are given up under it
    // (three transmissions each) and the poll sends the next.
    QTimer confirm;
    qsizetype silentFrom = 0;
    QPointer<QWidget> question;
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        if (question && StatusReadsSince(silentFrom) >= 3 + 2 * 3 + 1) {
            confirm.stop();
            if (auto* box = qobject_cast<QMessageBox*>(question.data()))
                box->button(QMessageBox::Ok)->click();
        }
    });
    answers.Then([&](QWidget& window) {
        question = &window;
        confirm.start(20);
    });
    answers.Then(QMessageBox::Ok); // the device cannot be reached
    Session().Link.Timer1.setInterval(ReplyTimeoutMs); // the time-out is the point here
    silentFrom = ReceivedFrames().size();
    ASSERT_TRUE(simulator.silence("RAST"));

    ASSERT_TRUE(WaitFor([&] { return answers.Pending() == 0 && !Session().OnLine(); }, 3 * Patience))
        << "seen: " << answers.Seen().join(u'|').toStdString();
    // Off line the poll has stopped: nothing is left to ask or tell.
    WaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 2 * ReplyTimeoutMs);
    const std::string seen = answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_EQ(answers.Seen().size(), 3) << seen;
    EXPECT_EQ(answers.Seen()[1].toStdString(), "Are you sure you want to disconnect?") << seen;
    EXPECT_TRUE(answers.Seen()[2].startsWith(QStringLiteral("Unable to connect to KDM-Q410T."))) << seen;
    EXPECT_EQ(boxes.Most(), 1) << boxes.OpenedOverAnother().join(u'\n').toStdString();
    const auto* lamp = Frame().findChild<Lamp*>(ControlObjectName({Shape10, 0}));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->Colour(), InactiveColour);
}

} // namespace
} // namespace kdm
