/*
 * Runs the editor against the device simulator and follows a change from one end to the other.
 * Changes on the unit are made by altering a byte of a simulator block; they must reach the image
 * and the widgets through a status reply. Changes in the editor are made with real mouse and key
 * events and must turn up in the simulator's blocks. Both ways take time, so the checks poll with
 * WaitFor up to Patience, and a plain check is used only where the effect has to be immediate.
 */
#include "platform/ui/colour_button.h"
#include "screens/ui/frm_block.h"
#include "screens/ui/frm_input.h"
#include "screens/ui/name_box.h"
#include "support/program_fixture.h"

#include <QListWidget>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

// The whole program against the device simulator, on its BLOCK screen.
class BlockEndToEndTest : public test::ProgramFixture {
protected:
    // Asks for the shown screen at each call. The result is null while another screen is shown, so
    // Find may only be used while BLOCK is up.
    frmBlock* Block() const { return qobject_cast<frmBlock*>(editor->ShownScreen()); }
    template <typename Widget>
    Widget* Find(ControlRef control) const
    {
        // Gives null when no child has both this name and this widget type, so the tests check the
        // pointer before they use it.
        return Block()->findChild<Widget*>(ControlObjectName(control));
    }
    // A byte of what the simulator holds, as its next status reply reports it.
    void SetByte(const QString& stem, char selector, int at, char value)
    {
        // The whole block is read, changed in one place and written back, so its other bytes keep
        // their values. A failed ASSERT in here leaves only this helper; the calling test goes on.
        QByteArray block = simulator.block(stem, selector);
        ASSERT_GT(block.size(), at);
        block[at] = value;
        ASSERT_TRUE(simulator.setBlock(stem, selector, block));
    }
};

TEST_F(BlockEndToEndTest, AMuteSetOnTheDeviceTurnsTheMutingBlockRed)
{
    auto* muting = Find<ColourButton>({Command12, 2});
    ASSERT_NE(muting, nullptr);
    // The colour before the change is checked too, so that the later red can only come from the
    // mute.
    EXPECT_EQ(muting->Colour(), ButtonFaceColour);
    SetByte(QStringLiteral("MTS"), '0', 0, '@' | 0x04); // input 3 muted on the unit
    EXPECT_TRUE(WaitFor([&] { return muting->Colour() == LockOnColour; }, Patience));
    EXPECT_TRUE(isTrue(Image().InputBlock.Channel[MIC3].Switch[SwMuting]));
}

TEST_F(BlockEndToEndTest, ASceneRecalledOnTheDeviceIsAppliedAndDrawn)
{
    // Scene 5 is entry 4 of the scene table but entry 5 of the scene memory. Filter and stored
    // value have to be in place before the recall is reported, because the recall copies from
    // them.
    ParameterImage& image = Image();
    image.SceneHeader.SceneTable[4].RecallFilter[1] = True; // INPUT FUNCTION
    image.SceneMemory[5].InputBlock.Channel[MIC3].Sensitivity = -35;
    SetByte(QStringLiteral("AST"), '-', 71, '5'); // scene 5 recalled on the unit
    auto* level = Find<ColourButton>({Command8, MIC3});
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(WaitFor([&] { return level->text() == QStringLiteral("-35dBu"); }, Patience));
    EXPECT_EQ(image.SceneHeader.CurrentScene, 5);
    EXPECT_EQ(image.InputBlock.Channel[MIC3].Sensitivity, -35);
}

// MIC 5 or MIC 6, whose use the device reports in one bit each of a status byte.
struct SwitchableMic {
    const char* Name;
    int Channel;
    // The bit is set in byte 24 of the status block: 0x10 for MIC 5 and 0x20 for MIC 6.
    char LineUseBit;
};

// GoogleTest finds this function by its name and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const SwitchableMic& mic, std::ostream* os) { *os << mic.Name; }

class BlockLineUseTest : public BlockEndToEndTest, public ::testing::WithParamInterface<SwitchableMic> {};

TEST_P(BlockLineUseTest, AMicSwitchedToLineUseOnTheDeviceShowsItsShiftedSensitivityAtOnce)
{
    const auto mic = static_cast<std::size_t>(GetParam().Channel);
    // At -55 dBu in microphone use, as the editor and the device hold it.
    Image().InputBlock.Channel[mic].Sensitivity = -55;
    // The image and the device shadow get the same value, so the two agree before the switch and
    // only the change of use can move the sensitivity.
    Session().Store.DeviceShadow.InputBlock.Channel[mic].Sensitivity = -55;
    // The image was changed behind the screen's back. Leaving BLOCK and returning makes it draw
    // -55dBu; the button is looked up only after that.
    ASSERT_TRUE(ShowScreen(ScreenInput));
    ASSERT_TRUE(ShowScreen(ScreenBlock));
    auto* level = Find<ColourButton>({Command8, GetParam().Channel});
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->text().toStdString(), "-55dBu");

    SetByte(QStringLiteral("AST"), '-', 24, static_cast<char>('@' | GetParam().LineUseBit)); // switched on the unit
    // Line use lies 50 dB above microphone use, so -55 becomes -5. The wait is for the image; the
    // caption is then read without waiting, because both must change in the same step.
    ASSERT_TRUE(WaitFor([&] { return Image().InputBlock.Channel[mic].Sensitivity == -5; }, Patience));
    EXPECT_EQ(level->text().toStdString(), "-5dBu");
}

INSTANTIATE_TEST_SUITE_P(MicFiveAndSix, BlockLineUseTest,
                         ::testing::Values(SwitchableMic{"MicFive", MIC5, 0x10}, SwitchableMic{"MicSix", MIC6, 0x20}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BlockEndToEndTest, ANameTypedAndCommittedReachesTheDevice)
{
    auto* name = Find<NameBox>({Text1, 15});
    ASSERT_NE(name, nullptr);
    // Key events and focus need an active window, so the test waits for that before it sets the
    // focus.
    editor->MainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow()));
    name->setFocus(Qt::MouseFocusReason);
    // Taking the focus selects the whole name. The Backspace that follows relies on this, since it
    // then clears all of it and not just the last character.
    ASSERT_TRUE(WaitFor([&] { return name->selectedText() == QStringLiteral("OUTPUT 3"); }, Patience));
    QTest::keyClick(name, Qt::Key_Backspace); // a full name takes no key until it is shortened
    QTest::keyClicks(name, QStringLiteral("Hall"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(WaitFor([&] { return simulator.block(QStringLiteral("OL3"), '0').startsWith("Hall    "); }, Patience))
        << simulator.block(QStringLiteral("OL3"), '0').toStdString();
    // Scene 7 stands for the scenes, which must take the new name as well. The length is given as
    // 8 because the name is a padded field, so the trailing spaces are compared too.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Image().SceneMemory[7].OutputBlock.Channel[2].Name.data()), 8),
              QByteArray("Hall    "));
}

TEST_F(BlockEndToEndTest, TheInputTabOpensItsListAndOverviewOpensInput)
{
    frmBlock* block = Block();
    QTest::mouseClick(block->TabWidget(1), Qt::LeftButton);
    QListWidget* list = block->ListWidget(0);
    // isVisibleTo asks whether the list would show if the block screen does, so the answer does
    // not depend on the state of the windows above it.
    ASSERT_TRUE(list->isVisibleTo(block));
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("OVERVIEW"));
    EXPECT_EQ(Image().SystemStatus.InputEditorFocus, -1);
    QTest::mouseClick(block->TabWidget(0), Qt::LeftButton); // the own tab closes the list
    EXPECT_FALSE(list->isVisibleTo(block));

    QTest::mouseClick(block->TabWidget(1), Qt::LeftButton);
    ASSERT_TRUE(list->isVisibleTo(block));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(WaitFor([&] { return qobject_cast<frmInput*>(editor->ShownScreen()) != nullptr; }, Patience));
    EXPECT_EQ(Image().SystemStatus.CurrentScreen, ScreenInput);
}

TEST_F(BlockEndToEndTest, LockReachesTheDevice)
{
    auto* lock = Block()->findChild<ColourButton*>(QStringLiteral("Command2"));
    ASSERT_NE(lock, nullptr);
    // Taken before the click, because the test looks only for a change of this byte and not for a
    // certain code.
    const char before = simulator.block(QStringLiteral("AST"), '-').at(72);
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_EQ(lock->Colour(), LockOnColour);
    EXPECT_TRUE(isTrue(Image().SystemStatus.PanelLockFlag));
    EXPECT_TRUE(WaitFor([&] { return simulator.block(QStringLiteral("AST"), '-').at(72) != before; }, Patience));
}

} // namespace
} // namespace kdm
