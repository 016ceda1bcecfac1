// Opening a parameter file, or one of its scenes, on line while the device's
// status keeps arriving at the wire's pace: the file's input mute is what the
// image, the INPUT screen and the device hold afterwards, not the device's
// older one. A status reply on its way when the user confirms must not take
// the device's mutes over the loaded ones before they have been sent.

#include "app/parameter_file.h"
#include "model/scene_sections.h"
#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QPushButton>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

constexpr char FileName[] = "muted.q4t";

struct OpenWay {
    const char* Name;
    const char* Item; // the File menu's item
    bool AsksToSave; // the unmute is a change that Open would drop
};

const OpenWay Ways[] = {{"Open", "Open", true}, {"OpenScene", "OpenScene", false}};

class OpenOnLineTest : public test::ProgramFixture, public ::testing::WithParamInterface<OpenWay> {
protected:
    OpenOnLineTest() : ProgramFixture(DefaultOptions() << QStringLiteral("--pace")) {}

    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        ProgramFixture::SetUp();
    }

    ColourButton* MicOneMuting() const { return Frame().findChild<ColourButton*>(ControlObjectName({Command8, MIC1})); }
    bool DeviceMutesMicOne() { return (simulator.block(QStringLiteral("MTS")).at(0) & 0x01) != 0; }
};

TEST_P(OpenOnLineTest, TheFilesMuteReachesTheImageTheScreenAndTheDevice)
{
    ASSERT_TRUE(ShowScreen(ScreenInput));
    ASSERT_NE(MicOneMuting(), nullptr);

    // The file holds MIC 1 muted, in its current set and in its scene 1,
    // which recalls the input mutes.
    QTest::mouseClick(MicOneMuting(), Qt::LeftButton);
    ASSERT_TRUE(isTrue(Image().InputBlock.Channel[MIC1].Switch[SwMuting]));
    ParameterImage file = Image();
    for (int section = SectionInputFunction; section <= SectionAutoMix; ++section) {
        StoreSceneSection(file, section, 0);
        StoreSceneSection(file, section, 1);
    }
    file.SceneEmpty[0] = False;
    file.SceneHeader.SceneTable[0].RecallFilter[SectionInputMuting] = True;
    ASSERT_FALSE(SaveParameterFile(file, dir.filePath(QLatin1String(FileName))));

    // Then the user unmutes it, on the device too.
    QTest::mouseClick(MicOneMuting(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !DeviceMutesMicOne(); }, Patience));

    test::ModalAnswers answers;
    if (GetParam().AsksToSave)
        answers.Then(QMessageBox::No);
    answers.Then(test::ChooseFile(QLatin1String(FileName)));
    // The question is answered while a status reply is on its way.
    answers.Then([this](QWidget& window) {
        ASSERT_TRUE(WaitFor([this] { return StatusReplyOnItsWay(); }, Patience));
        qobject_cast<QMessageBox*>(&window)->button(QMessageBox::Ok)->click();
    });
    RunMenu(GetParam().Item);
    EXPECT_EQ(answers.Pending(), 0U);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();

    EXPECT_TRUE(isTrue(Image().InputBlock.Channel[MIC1].Switch[SwMuting]));
    EXPECT_EQ(MicOneMuting()->Colour(), LockOnColour) << "the screen shows MIC 1 muted"; // mutes share the lock's colour
    EXPECT_TRUE(DeviceMutesMicOne());
    // Later status replies agree with what was sent.
    WaitFor([] { return false; }, 300);
    EXPECT_TRUE(isTrue(Image().InputBlock.Channel[MIC1].Switch[SwMuting]));
    EXPECT_TRUE(DeviceMutesMicOne());
}

INSTANTIATE_TEST_SUITE_P(FileAndScene, OpenOnLineTest, ::testing::ValuesIn(Ways),
                         [](const ::testing::TestParamInfo<OpenWay>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
