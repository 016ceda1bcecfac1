// A scene recalled on the device's panel while the user edits: the status
// reply that reports the recall comes while the edit waits for the link. The
// edit still reaches the device's current settings after the recall, and the
// program takes the recall without taking back what it sent after it: the
// editor and the program's copy of the device hold the scene and the edit, as
// the device does. The device's MIC 1 is "AAA" in its current settings and in
// stored scene 5, which holds MIC 2's fader lower; scene 5 is recalled on the
// panel while MIC 1 is renamed "BBB" on BLOCK with Enter (a name typed on line
// goes into every stored scene too), or while MIC 1's fader moves on INPUT.
//
// The order of events is the program's and the simulator's own, not the
// clock's: the link is free when the simulator is told to recall (and to
// refuse or leave unanswered the commands that follow), and the edit is given
// once the device refuses, or once the status read that reports the recall is
// under way. The events are handled one batch at a time up to then, so a
// reply is never handled in the batch that sent its command.

#include "controls/ui/ctl_slider.h"
#include "devicesim/device_store.h"
#include "model/value_codes.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "screens/ui/name_box.h"
#include "support/program_fixture.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

// What the device does with the status reads while the edit is given.
enum class StatusReads {
    Refused,    // refused three times, then answered
    Unanswered, // the first left unanswered, then, sent again, answered
    Paced,      // answered at 9600 baud: the edit comes while the reply is on the line
};

enum class Edit { NameWithEnter, FaderOneStepUp };

struct PanelRecall {
    const char* Name;
    StatusReads Reads;
    Edit Made;
};

void PrintTo(const PanelRecall& row, std::ostream* os) { *os << row.Name; }

const PanelRecall Rows[] = {
    {"NameWhileStatusReadsAreRefused", StatusReads::Refused, Edit::NameWithEnter},
    {"NameWhileAStatusReadIsUnanswered", StatusReads::Unanswered, Edit::NameWithEnter},
    {"NameWhileTheRecallsStatusIsOnThePacedLine", StatusReads::Paced, Edit::NameWithEnter},
    {"FaderWhileStatusReadsAreRefused", StatusReads::Refused, Edit::FaderOneStepUp},
    {"FaderWhileAStatusReadIsUnanswered", StatusReads::Unanswered, Edit::FaderOneStepUp},
    {"FaderWhileTheRecallsStatusIsOnThePacedLine", StatusReads::Paced, Edit::FaderOneStepUp},
};

constexpr int SceneFive = 5;
constexpr char SceneFiveMemory = '5';
constexpr int NameBytes = 8;
constexpr int MicFaderByte = 39; // the last byte of a microphone's block
const QByteArray OldName = "AAA     ";
const QByteArray NewName = "BBB     ";
const QString MicOne = QStringLiteral("IM1");
const QString MicTwo = QStringLiteral("IM2");

class EditDuringPanelRecallTest : public test::ProgramFixture, public ::testing::WithParamInterface<PanelRecall> {
protected:
    EditDuringPanelRecallTest()
        : ProgramFixture(true, GetParam().Reads == StatusReads::Paced ? QStringList{QStringLiteral("--pace")}
                                                                      : QStringList{})
    {
    }

    void SetUp() override
    {
        // MIC 1 is "AAA" now and in scene 5, which holds the current settings, stored with every group.
        QByteArray mic = simulator.block(MicOne);
        ASSERT_GT(mic.size(), MicFaderByte);
        mic.replace(0, NameBytes, OldName);
        ASSERT_TRUE(simulator.setBlock(MicOne, '0', mic));
        const QMap<QString, QByteArray> device = simulator.state();
        for (auto block = device.begin(); block != device.end(); ++block) {
            const QStringList key = block.key().split(u' ');
            if (key.value(1) == QStringLiteral("0") && devicesim::selectorFits(key.value(0).toLatin1(), SceneFiveMemory))
                ASSERT_TRUE(simulator.setBlock(key.value(0), SceneFiveMemory, block.value())) << key.value(0).toStdString();
        }
        QByteArray micTwo = simulator.block(MicTwo, SceneFiveMemory);
        ASSERT_GT(micTwo.size(), MicFaderByte);
        micTwo[MicFaderByte] = static_cast<char>(micTwo.at(MicFaderByte) == '0' ? '5' : '0');
        ASSERT_TRUE(simulator.setBlock(MicTwo, SceneFiveMemory, micTwo));
        ASSERT_TRUE(simulator.setBlock(QStringLiteral("STR"), SceneFiveMemory, "SCENE 5 __"));
        ProgramFixture::SetUp();
        ASSERT_EQ(NameOf(Image().InputBlock), OldName);
        ASSERT_EQ(NameOf(Image().SceneMemory[SceneFive].InputBlock), OldName);
        ASSERT_FALSE(isTrue(Image().SceneEmpty[SceneFive - 1]));
        ASSERT_NE(Image().SystemStatus.SceneNo, SceneFive);
    }

    static QByteArray NameOf(const InputBlock& block)
    {
        const NameText& name = block.Channel[MIC1].Name;
        return QByteArray(reinterpret_cast<const char*>(name.data()), NameBytes);
    }

    template <typename Widget>
    Widget* Control(ControlRef control) const
    {
        return Frame().findChild<Widget*>(ControlObjectName(control));
    }

    // Handles the events one batch at a time until condition holds.
    static bool BatchByBatchUntil(const std::function<bool()>& condition)
    {
        const QDeadlineTimer deadline(Patience);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return condition();
    }

    // Scene 5 recalled on the panel, the status reads as the row says, up to
    // the moment the edit is given: the status read that reports the recall
    // is under way, or the device refuses status reads.
    void RecallOnThePanel()
    {
        const LinkState& link = Session().Link.State();
        ASSERT_TRUE(BatchByBatchUntil([&] { return LinkFree(link); }));
        // The program sends nothing until its events are handled again.
        if (GetParam().Reads == StatusReads::Refused)
            ASSERT_TRUE(simulator.refuse(3));
        if (GetParam().Reads == StatusReads::Unanswered)
            ASSERT_TRUE(simulator.ignore(1));
        ASSERT_TRUE(simulator.recall(SceneFive));
        if (GetParam().Reads == StatusReads::Refused)
            ASSERT_TRUE(BatchByBatchUntil([&] { return isTrue(link.NakRecovery); }));
        else
            ASSERT_TRUE(BatchByBatchUntil([&] { return StatusReplyOnItsWay(); }));
        ASSERT_NE(Image().SystemStatus.SceneNo, SceneFive) << "the program knew of the recall before the edit";
    }

    // The blocks the device holds otherwise than before, but its status: "IM1 0 IM1 5".
    std::string BlocksChangedSince(const QMap<QString, QByteArray>& before)
    {
        QStringList changed;
        const QMap<QString, QByteArray> now = simulator.state();
        for (auto block = now.begin(); block != now.end(); ++block)
            if (block.key() != QStringLiteral("AST -") && before.value(block.key()) != block.value())
                changed << block.key();
        return changed.join(u' ').toStdString();
    }

    std::string Differences() { return BlocksDifferingFromTheDevice().join(u'\n').toStdString(); }

    static constexpr ControlRef MicOneName{Text1, MIC1};
};

TEST_P(EditDuringPanelRecallTest, TheEditReachesTheDevicesCurrentSettingsAfterTheRecall)
{
    const bool naming = GetParam().Made == Edit::NameWithEnter;
    ASSERT_TRUE(ShowScreen(naming ? ScreenBlock : ScreenInput));
    const QPointer<QWidget> edited = naming ? static_cast<QWidget*>(Control<NameBox>(MicOneName))
                                            : Control<ctl_slider>({ctl_slider1, MIC1});
    ASSERT_NE(edited, nullptr);
    if (naming)
        ASSERT_TRUE(test::TypeOverName(*Control<NameBox>(MicOneName), QStringLiteral("BBB")));
    else
        edited->setFocus(Qt::MouseFocusReason);
    const QMap<QString, QByteArray> before = simulator.state();

    ASSERT_NO_FATAL_FAILURE(RecallOnThePanel());
    QTest::keyClick(edited.data(), naming ? Qt::Key_Return : Qt::Key_Up);

    // The program takes the recall once the edit has gone.
    ASSERT_TRUE(WaitFor([&] { return Image().SceneHeader.CurrentScene == SceneFive; }, Patience));
    ASSERT_NO_FATAL_FAILURE(LetTheLinkCatchUp());
    ASSERT_TRUE(Session().OnLine());
    const QByteArray current = simulator.block(MicOne, '0');
    const QByteArray scene = simulator.block(MicOne, SceneFiveMemory);
    const ParameterImage& image = Image();
    const DeviceShadowRecords& shadow = Session().Store.DeviceShadow;
    // The recall reached the device, the editor and the program's copy of the device.
    EXPECT_EQ(simulator.block(MicTwo, '0').at(MicFaderByte), simulator.block(MicTwo, SceneFiveMemory).at(MicFaderByte));
    EXPECT_EQ(image.InputBlock.Channel[MIC2].Fader, image.SceneMemory[SceneFive].InputBlock.Channel[MIC2].Fader);
    EXPECT_EQ(shadow.InputBlock.Channel[MIC2].Fader, image.InputBlock.Channel[MIC2].Fader);
    if (naming) {
        EXPECT_EQ(current.left(NameBytes).toStdString(), NewName.toStdString()) << "the device's current settings";
        EXPECT_EQ(scene.left(NameBytes).toStdString(), NewName.toStdString()) << "the device's scene 5";
        EXPECT_EQ(BlocksChangedSince(before), "IM1 0 IM1 5 IM2 0");
        EXPECT_EQ(NameOf(shadow.InputBlock).toStdString(), NewName.toStdString()) << "the program's copy of the device";
        EXPECT_EQ(NameOf(image.InputBlock).toStdString(), NewName.toStdString());
        auto* box = qobject_cast<QLineEdit*>(edited.data());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text().trimmed().toStdString(), "BBB");
    } else {
        // The fader went after the recall: the device's current settings hold
        // it, its scene 5 does not, and the editor and the program's copy of
        // the device hold it over the recall.
        EXPECT_NE(current.at(MicFaderByte), before.value(QStringLiteral("IM1 0")).at(MicFaderByte));
        EXPECT_EQ(BlocksChangedSince(before), "IM1 0 IM2 0");
        const Single sent = CharToLevel(static_cast<std::uint8_t>(current.at(MicFaderByte)));
        EXPECT_EQ(image.InputBlock.Channel[MIC1].Fader, sent) << "the editor";
        EXPECT_EQ(shadow.InputBlock.Channel[MIC1].Fader, sent) << "the program's copy of the device";
        auto* fader = qobject_cast<ctl_slider*>(edited.data());
        ASSERT_NE(fader, nullptr);
        EXPECT_EQ(fader->Value(), sent) << "the fader on INPUT";
    }
    EXPECT_EQ(Differences(), "");
}

INSTANTIATE_TEST_SUITE_P(Edits, EditDuringPanelRecallTest, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<PanelRecall>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
