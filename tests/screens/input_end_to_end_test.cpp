/*
 * Operates the real widgets of the running editor and checks the effect at the far end, in the
 * simulator's memory blocks, or changes a block there and waits for the screen to follow. Each
 * test starts on BLOCK, which SetUp asserts, and reaches INPUT through one of its controls.
 * Whatever crosses the link or the event loop is awaited with WaitFor up to Patience. The log of
 * sent commands is a further witness: it is cleared just before the action and counted afterwards.
 */
#include "controls/ui/ctl_slider.h"
#include "model/value_codes.h"
#include "model/value_tables.h"
#include "platform/ui/colour_button.h"
#include "screens/ui/frm_block.h"
#include "screens/ui/frm_input.h"
#include "support/program_fixture.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace kdm {
namespace {

using enum ControlArray;

// The whole program against the device simulator, opening INPUT.
class InputEndToEndTest : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        // The base must run first, because it provides the editor used below.
        ProgramFixture::SetUp();
        ASSERT_TRUE(Block());
        // The sent commands go to the log, the status poll left out.
        CommLog& log = editor->Session().Log;
        log.DebugHideStatus = true;
        log.DebugMode = true;
    }
    // The screen standing in the main window (the one left is deleted later).
    frmBlock* Block() const { return qobject_cast<frmBlock*>(editor->MainWindow().ActiveScreen()); }
    // The cast gives null while another screen is active, so the result also answers which screen
    // is up. It is fetched anew each time because screens are replaced.
    frmInput* Input() const { return qobject_cast<frmInput*>(editor->MainWindow().ActiveScreen()); }
    // Opens INPUT through one of BLOCK's blocks.
    void OpenFromBlock(ControlRef door)
    {
        auto* block = Block()->findChild<QWidget*>(ControlObjectName(door));
        ASSERT_NE(block, nullptr);
        QTest::mouseClick(block, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return Input() != nullptr; }, Patience));
    }
    template <typename Widget>
    Widget* Find(ControlRef control) const
    {
        // The lookup needs both the object name and the widget type to match and otherwise gives
        // null, so callers assert the result.
        return Input()->findChild<Widget*>(ControlObjectName(control));
    }
    // Sent commands whose text starts with code, since the log was cleared.
    int Sent(const char* code) const
    {
        const QStringList& sent = editor->Session().Log.List(SentTextList);
        // This is a prefix match: "CIM" also counts "CIM1", which lets a test compare one strip's
        // commands with those of all strips.
        return static_cast<int>(std::count_if(sent.begin(), sent.end(),
                                              [code](const QString& text) { return text.startsWith(QLatin1String(code)); }));
    }
    void ClearLog() { editor->Session().Log.ClearLists(); }
    void SetByte(const QString& stem, char selector, int at, char value)
    {
        // The block is read, altered in one byte and written back whole, so the other bytes keep
        // their values.
        QByteArray block = simulator.block(stem, selector);
        ASSERT_GT(block.size(), at);
        block[at] = value;
        ASSERT_TRUE(simulator.setBlock(stem, selector, block));
    }
};

TEST_F(InputEndToEndTest, TheMutingBlockOfMicThreeOpensOnItsButtonAndATogglesSendsOneMute)
{
    OpenFromBlock({Command12, MIC3});
    EXPECT_EQ(editor->Session().Store.Image.SystemStatus.CurrentScreen, ScreenInput);
    auto* muting = Find<ColourButton>({Command8, MIC3});
    ASSERT_NE(muting, nullptr);
    // The door chosen on BLOCK decides which control gets the focus, and that may come only after
    // the screen is shown.
    EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == muting; }, Patience));

    ClearLog();
    QTest::mouseClick(muting, Qt::LeftButton);
    EXPECT_EQ(muting->Colour(), LockOnColour);
    // 0x04 is bit 2, the third input counted from bit 0.
    EXPECT_TRUE(WaitFor([&] { return (simulator.block(QStringLiteral("MTS"), '0').at(0) & 0x04) != 0; }, Patience));
    // Either command may carry the mute, but just one may be sent, and none for the strip.
    EXPECT_EQ(Sent("CMUT") + Sent("CMTS"), 1);
    EXPECT_EQ(Sent("CIM"), 0);
}

TEST_F(InputEndToEndTest, MovingFaderOneSendsOneChannelCommandWithTheTableLevel)
{
    OpenFromBlock({ctl_fader1, MIC1});
    auto* fader = Find<ctl_slider>({ctl_slider1, MIC1});
    ASSERT_NE(fader, nullptr);
    const QByteArray before = simulator.block(QStringLiteral("IM1"), '0');
    ASSERT_FALSE(before.isEmpty());

    const Single start = editor->Session().Store.Image.InputBlock.Channel[MIC1].Fader;

    ClearLog();
    fader->setFocus(Qt::MouseFocusReason);
    QTest::keyPress(fader, Qt::Key_Up);
    QTest::keyRelease(fader, Qt::Key_Up);
    const Single level = editor->Session().Store.Image.InputBlock.Channel[MIC1].Fader;
    EXPECT_GT(level, start);
    // The comparison is exact, so a level computed near a table entry instead of taken from it
    // fails.
    EXPECT_NE(std::find(FaderLevelTable.begin(), FaderLevelTable.end(), level), FaderLevelTable.end()) << level;
    ASSERT_TRUE(WaitFor([&] { return simulator.block(QStringLiteral("IM1"), '0') != before; }, Patience));
    const QByteArray after = simulator.block(QStringLiteral("IM1"), '0');
    ASSERT_EQ(after.size(), before.size());
    std::vector<int> changed;
    for (int i = 0; i < after.size(); ++i)
        if (after[i] != before[i])
            changed.push_back(i);
    // One differing byte proves that the command left the rest of the channel block alone.
    ASSERT_EQ(changed.size(), 1U);
    // Plain char may be signed; without the cast a code above 127 would compare as a negative
    // number.
    EXPECT_EQ(static_cast<std::uint8_t>(after[changed[0]]), LevelToChar(level));
    // Gives a second, unwanted command time to go out before the count.
    QTest::qWait(200);
    EXPECT_EQ(Sent("CIM1"), 1);
    // One command for all strips together, and it is the one for strip 1 counted above.
    EXPECT_EQ(Sent("CIM"), 1);
}

TEST_F(InputEndToEndTest, AMuteSetOnTheDeviceShowsOnTheScreen)
{
    OpenFromBlock({ctl_meter11, MIC2});
    auto* muting = Find<ColourButton>({Command8, MIC3});
    ASSERT_NE(muting, nullptr);
    EXPECT_EQ(muting->Colour(), ButtonFaceColour);
    // '@' is 0x40, so the byte becomes 0x44. Nothing tells the editor; it has to find the change
    // through its own polling.
    SetByte(QStringLiteral("MTS"), '0', 0, '@' | 0x04); // input 3 muted on the unit
    EXPECT_TRUE(WaitFor([&] { return muting->Colour() == LockOnColour; }, Patience));
    EXPECT_TRUE(isTrue(editor->Session().Store.Image.InputBlock.Channel[MIC3].Switch[SwMuting]));
}

TEST_F(InputEndToEndTest, TheInputListsOverviewOpensInputAndReturnGoesBack)
{
    frmBlock* block = Block();
    // The list lies on this tab, so the tab must be opened before the list can take a key.
    QTest::mouseClick(block->TabWidget(1), Qt::LeftButton);
    QListWidget* list = block->ListWidget(0);
    // isVisibleTo looks at the widgets up to block, so the result does not depend on the main
    // window being shown.
    ASSERT_TRUE(list->isVisibleTo(block));
    list->setCurrentRow(0); // OVERVIEW
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return Input() != nullptr; }, Patience));
    // -1 names no control: the overview opens INPUT without a focus target, unlike the doors
    // above.
    EXPECT_EQ(editor->Session().Store.Image.SystemStatus.InputEditorFocus, -1);

    auto* back = Input()->findChild<ColourButton*>(QStringLiteral("RETURN"));
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton);
    // Block() is asked again because the pointer taken at the start belongs to the screen that was
    // left.
    EXPECT_TRUE(WaitFor([&] { return Block() != nullptr; }, Patience));
}

} // namespace
} // namespace kdm
