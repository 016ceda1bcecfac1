// An Upload whose device goes away half way, its cable pulled while the
// program sends: the user is told the device cannot be reached, the program
// is off line, and the screen shows the editor's settings again, not the
// mutes the transfer held the device's inputs in meanwhile.

#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/lamp.h"
#include "program/editor_application.h"
#include "support/device_simulator.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

namespace kdm {
namespace {

using enum ControlArray;

// The Upload's version, projector and machine-type reads, its eight input
// mutes, the fader mode and the twenty scene headers are answered; the cable
// is pulled among the current settings that follow.
constexpr int AnsweredBeforePull = 40;

class UploadCutOffTest : public test::ProgramFixture {};

TEST_F(UploadCutOffTest, SaysTheDeviceIsGoneAndRedrawsTheScreenFromTheImage)
{
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // Disconnect's question
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    ASSERT_TRUE(std::ranges::none_of(Image().InputBlock.Channel,
                                     [](const InputChannel& input) { return isTrue(input.Switch[SwMuting]); }));

    // The device plugged in again, whose cable goes during the Upload.
    test::DeviceSimulator device({QStringLiteral("--version"), QStringLiteral("1.30"), QStringLiteral("--close-after"),
                                  QString::number(AnsweredBeforePull)});
    ASSERT_TRUE(device.isRunning());
    test::AttachLink(Session().Link, device);
    answers.Then(test::ConnectWith(UploadButton));
    answers.Then(QMessageBox::Ok); // the warning of a sudden sound
    answers.Then(QMessageBox::Ok); // the device cannot be reached
    RunMenu("OnLine");
    ASSERT_TRUE(device.waitForExit());

    EXPECT_TRUE(WaitFor([&] { return answers.Pending() == 0; }, Patience)) << "no message";
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_EQ(answers.Seen().size(), 4) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Seen()[3].startsWith(QStringLiteral("Unable to connect to KDM-Q410T.")))
        << answers.Seen()[3].toStdString();
    EXPECT_FALSE(Session().OnLine());
    const auto* lamp = Frame().findChild<Lamp*>(ControlObjectName({Shape10, 0}));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->Colour(), InactiveColour);
    for (int strip = MIC1; strip <= LINE4A; ++strip) {
        EXPECT_FALSE(isTrue(Image().InputBlock.Channel[static_cast<std::size_t>(strip)].Switch[SwMuting])) << strip;
        const auto* muting = Frame().findChild<ColourButton*>(ControlObjectName({Command12, strip}));
        ASSERT_NE(muting, nullptr);
        EXPECT_NE(muting->Colour(), LockOnColour) << "the MUTING button of input " << strip << " shows it muted";
    }
}

} // namespace
} // namespace kdm
