// A Download whose device falls silent near its end: the transfer goes on
// past the commands left unanswered, as it does past any, but the device
// does not answer afterwards either. It is gone, and that is the one thing
// the user is told: "Unable to connect", not a count of unanswered commands
// as well.

#include "navigation/ui/screen_frame.h"
#include "platform/ui/lamp.h"
#include "support/boxes_at_once.h"
#include "support/device_simulator.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QMessageBox>

#include <algorithm>

namespace kdm {
namespace {

using enum ControlArray;

// The device answers the Download's version read, its status and scene reads
// and all but the last two reads of its current settings (firmware 1.30, no
// scene stored), then nothing more.
constexpr int AnsweredBeforeSilence = 80;

class DownloadCutOffTest : public test::ProgramFixture {};

TEST_F(DownloadCutOffTest, SaysOnlyThatTheDeviceCannotBeReached)
{
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // Disconnect's question
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());

    test::DeviceSimulator device({QStringLiteral("--version"), QStringLiteral("1.30"), QStringLiteral("--silent"),
                                  QStringLiteral("999"), QStringLiteral("--silent-after"),
                                  QString::number(AnsweredBeforeSilence)});
    ASSERT_TRUE(device.isRunning());
    test::AttachLink(Session().Link, device);
    Session().Link.Timer1.setInterval(device.LinkReplyTimeout()); // the link runs already
    const qsizetype before = answers.Seen().size();
    test::BoxesAtOnce boxes;
    answers.Then(test::ConnectWith(DownloadButton));
    answers.Then(QMessageBox::Ok); // what is said of the device
    RunMenu("OnLine");

    ASSERT_TRUE(WaitFor([&] { return answers.Pending() == 0 && !Session().OnLine(); }, Patience))
        << "seen: " << answers.Seen().join(u'|').toStdString();
    // The program is off line: nothing more can come.
    WaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 2 * ReplyTimeoutMs);
    const QStringList seen = answers.Seen().mid(before);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_EQ(seen.size(), 2) << seen.join(u'|').toStdString(); // the dialog and one box
    EXPECT_TRUE(seen[1].startsWith(QStringLiteral("Unable to connect to KDM-Q410T."))) << seen[1].toStdString();
    EXPECT_EQ(boxes.Most(), 1);
    const auto* lamp = Frame().findChild<Lamp*>(ControlObjectName({Shape10, 0}));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->Colour(), InactiveColour);
}

} // namespace
} // namespace kdm
