// RECALL, STORE and CLEAR on line while the device refuses what the link
// sends: the write judgment puts the scene command off until the device
// answers again, and the operation waits for it instead of taking it for
// unanswered. The operation is done, once, the editor and the device agree
// at the end, and nothing is said but the operation's question.

#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "scenes/scene_screen.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

constexpr int SceneFour = 4;
constexpr char MicOneMuteBit = 0x01; // of the first byte of the device's mutes

struct PutOffCase {
    const char* Name;
    int Button;
    const char* Command; // the scene command, with its memory digit
    bool MutedAfter;     // MIC 1, muted when scene 4 was stored, unmuted since
    bool StoredAfter;    // scene 4
    bool StoredMuted;    // MIC 1 in scene 4, when it is stored
};

void PrintTo(const PutOffCase& row, std::ostream* os) { *os << row.Name; }

const PutOffCase Cases[] = {
    {"Recall", RecallButton, "CRCL4", true, true, true},
    {"Store", StoreButton, "CSTR4", false, true, false},
    {"Clear", ClearButton, "CSTR4", false, false, false},
};

class SceneCommandPutOffTest : public test::ProgramFixture, public ::testing::WithParamInterface<PutOffCase> {
protected:
    SceneCommandPutOffTest() : ProgramFixture(true) {}

    ColourButton* Button(ControlRef control) const
    {
        return Frame().findChild<ColourButton*>(ControlObjectName(control));
    }
    bool DeviceMutesMicOne(char memory = '0')
    {
        const QByteArray mutes = simulator.block(QStringLiteral("MTS"), memory);
        return !mutes.isEmpty() && (mutes[0] & MicOneMuteBit) != 0;
    }
    void ClickMicOneMuting(bool mutedAfter)
    {
        ASSERT_TRUE(ShowScreen(ScreenInput));
        QTest::mouseClick(Button({Command8, MIC1}), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return DeviceMutesMicOne() == mutedAfter; }, Patience));
    }
    void SelectSceneFour()
    {
        ASSERT_TRUE(ShowScreen(ScreenScene));
        QTest::mouseClick(Button({Command3, SceneFour - 1}), Qt::LeftButton);
        ASSERT_EQ(Image().SceneHeader.CurrentScene, SceneFour);
    }
};

TEST_P(SceneCommandPutOffTest, WaitsForTheCommandSoTheEditorAndTheDeviceAgree)
{
    const PutOffCase& row = GetParam();
    // Scene 4 stored with ALL FUNCTIONS while MIC 1 is muted; MIC 1 unmuted since.
    ASSERT_NO_FATAL_FAILURE(ClickMicOneMuting(true));
    test::ModalAnswers answers;
    ASSERT_NO_FATAL_FAILURE(SelectSceneFour());
    QTest::mouseClick(Button({Command6, 0}), Qt::LeftButton);
    ASSERT_TRUE(isTrue(Session().Flags.RecallFilterState[0]));
    answers.Then(QMessageBox::Ok);
    QTest::mouseClick(Button({Command4, StoreButton}), Qt::LeftButton);
    ASSERT_EQ(answers.Pending(), 0U);
    ASSERT_NO_FATAL_FAILURE(ClickMicOneMuting(false));
    ASSERT_NO_FATAL_FAILURE(SelectSceneFour());
    const qsizetype framesBefore = ReceivedFrames().size();

    // While the question stands, the device refuses a status read and leaves
    // its repetition unanswered: the refusal series lasts a reply time-out.
    bool refusing = false;
    answers.Then([&](QWidget& box) {
        refusing = simulator.refuse(1) && simulator.ignore(1)
            && WaitFor([&] { return isTrue(Session().Link.State().NakRecovery); }, Patience);
        auto* question = qobject_cast<QMessageBox*>(&box);
        ASSERT_NE(question, nullptr);
        question->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(Button({Command4, row.Button}), Qt::LeftButton);
    ASSERT_TRUE(refusing) << "no refusal series";
    EXPECT_EQ(answers.Pending(), 0U);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_TRUE(Session().OnLine());
    LetTheLinkCatchUp();

    const QList<QByteArray> frames = ReceivedFrames().mid(framesBefore);
    const qsizetype command = IndexOf(frames, row.Command);
    EXPECT_GE(command, 0) << "the scene command never went";
    EXPECT_EQ(IndexOf(frames, row.Command, command + 1), -1) << "the scene command went twice";
    EXPECT_EQ(isTrue(Image().InputBlock.Channel[MIC1].Switch[SwMuting]), row.MutedAfter);
    EXPECT_EQ(DeviceMutesMicOne(), row.MutedAfter);
    EXPECT_EQ(!isTrue(Image().SceneEmpty[SceneFour - 1]), row.StoredAfter);
    if (row.StoredAfter) {
        const InputChannel& stored = Image().SceneMemory[SceneFour].InputBlock.Channel[MIC1];
        EXPECT_EQ(isTrue(stored.Switch[SwMuting]), row.StoredMuted) << "scene 4 in the editor";
        EXPECT_EQ(DeviceMutesMicOne('0' + SceneFour), row.StoredMuted) << "scene 4 on the device";
    }
    const QStringList differing = BlocksDifferingFromTheDevice();
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachOperation, SceneCommandPutOffTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
