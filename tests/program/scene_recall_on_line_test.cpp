// A scene stored and recalled on line: the device takes the recalled scene
// into its current settings, so that its later status replies keep what the
// recall brought back instead of turning the screen back to the settings of
// before.

#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "scenes/scene_screen.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QTest>

#include <algorithm>

namespace kdm {
namespace {

using enum ControlArray;

constexpr int SceneFour = 4;
constexpr char MicOneMuteBit = 0x01; // of the first byte of the device's mutes

class SceneRecallOnLineTest : public test::ProgramFixture {
protected:
    SceneRecallOnLineTest() : ProgramFixture(true) {}

    ColourButton* Button(ControlRef control) const
    {
        return Frame().findChild<ColourButton*>(ControlObjectName(control));
    }
    bool DeviceMutesMicOne()
    {
        const QByteArray mutes = simulator.block(QStringLiteral("MTS"));
        return !mutes.isEmpty() && (mutes[0] & MicOneMuteBit) != 0;
    }
    qsizetype StatusReads() const
    {
        const QList<QByteArray> frames = ReceivedFrames();
        return std::count(frames.begin(), frames.end(), QByteArray("RAST"));
    }
};

TEST_F(SceneRecallOnLineTest, TheRecalledMuteStaysOnTheScreenAndInTheDevice)
{
    ASSERT_TRUE(ShowScreen(ScreenInput));
    QTest::mouseClick(Button({Command8, MIC1}), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return DeviceMutesMicOne(); }, Patience));

    // Scene 4 stored with ALL FUNCTIONS while MIC 1 is muted.
    test::ModalAnswers answers;
    ASSERT_TRUE(ShowScreen(ScreenScene));
    QTest::mouseClick(Button({Command3, SceneFour - 1}), Qt::LeftButton);
    ASSERT_EQ(Image().SceneHeader.CurrentScene, SceneFour);
    ASSERT_FALSE(isTrue(Session().Flags.RecallFilterState[0]));
    QTest::mouseClick(Button({Command6, 0}), Qt::LeftButton);
    ASSERT_TRUE(isTrue(Session().Flags.RecallFilterState[0]));
    answers.Then(QMessageBox::Ok);
    QTest::mouseClick(Button({Command4, StoreButton}), Qt::LeftButton);
    ASSERT_EQ(answers.Pending(), 0U);
    ASSERT_TRUE(Session().OnLine());

    // Then unmuted, on the device too.
    ASSERT_TRUE(ShowScreen(ScreenInput));
    QTest::mouseClick(Button({Command8, MIC1}), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !DeviceMutesMicOne(); }, Patience));

    // Scene 4 recalled on line.
    ASSERT_TRUE(ShowScreen(ScreenScene));
    QTest::mouseClick(Button({Command3, SceneFour - 1}), Qt::LeftButton);
    answers.Then(QMessageBox::Ok);
    QTest::mouseClick(Button({Command4, RecallButton}), Qt::LeftButton);
    ASSERT_EQ(answers.Pending(), 0U);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();

    // The INPUT screen follows the device's mutes in every status reply.
    ASSERT_TRUE(ShowScreen(ScreenInput));
    const qsizetype shownAt = StatusReads();
    ASSERT_TRUE(WaitFor([&] { return StatusReads() >= shownAt + 3; }, Patience));
    EXPECT_EQ(Button({Command8, MIC1})->Colour(), LockOnColour) << "the screen shows MIC 1 muted";
    EXPECT_TRUE(isTrue(Image().InputBlock.Channel[MIC1].Switch[SwMuting]));

    // The device's current settings are the stored scene.
    EXPECT_TRUE(DeviceMutesMicOne());
    const QMap<QString, QByteArray> device = simulator.state();
    ASSERT_TRUE(device.contains(QStringLiteral("MTS %1").arg(SceneFour)));
    for (auto block = device.begin(); block != device.end(); ++block) {
        const QStringList key = block.key().split(QLatin1Char(' '));
        const QString current = key.value(0) + QStringLiteral(" 0");
        if (key.value(1) == QString::number(SceneFour) && device.contains(current))
            EXPECT_EQ(device.value(current), block.value()) << current.toStdString();
    }
}

} // namespace
} // namespace kdm
