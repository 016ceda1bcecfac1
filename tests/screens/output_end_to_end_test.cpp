/*
 * Runs the OUTPUT screen against a simulated device and checks both directions of the traffic.
 * Setup clicks through from BLOCK to OUTPUT; after that a test either works a control and waits
 * for the simulator's stored block to change, or changes a block in the simulator and waits for
 * the screen to follow. Commands are counted from the simulator's traffic log, as a difference
 * between two readings, with a pause before each so that stray traffic falls outside the count or
 * a surplus command falls inside it.
 */
#include "platform/ui/colour_button.h"
#include "screens/ui/frm_block.h"
#include "screens/ui/frm_output.h"
#include "screens/ui/number_box.h"
#include "support/program_fixture.h"

#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

// The whole program against the device simulator, on the OUTPUT screen opened
// from BLOCK's DELAY block of OUTPUT 1.
class OutputEndToEndTest : public test::ProgramFixture {
protected:
    OutputEndToEndTest() : ProgramFixture(true) {}

    // The base SetUp comes first because the lookups go through the editor. A failed ASSERT here
    // keeps the test body from running on a screen that did not open.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Shown<frmBlock>());
        auto* delayBlock = Shown<frmBlock>()->findChild<ColourButton*>(ControlObjectName({Command6, 0}));
        ASSERT_NE(delayBlock, nullptr);
        QTest::mouseClick(delayBlock, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return Shown<frmOutput>() != nullptr; }, Patience));
    }

    // Gives null as long as the main window has no child of that type. It says nothing about
    // visibility, as findChild also returns hidden widgets.
    template <typename Screen>
    Screen* Shown() const
    {
        return editor->MainWindow().findChild<Screen*>();
    }
    // Needs OUTPUT to exist already, since the result of Shown is used unchecked.
    template <typename Widget>
    Widget* Find(ControlRef control) const
    {
        return Shown<frmOutput>()->findChild<Widget*>(ControlObjectName(control));
    }
    // Write commands the simulator has received: every frame but the reads.
    int WritesReceived() const
    {
        // Reads the log from its start at each call, so the total includes writes made before the
        // test's own action. A log that cannot be opened counts as no writes.
        QFile log(TrafficLog());
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        int writes = 0;
        while (!log.atEnd())
            if (log.readLine().contains(" rx 43 "))
                ++writes;
        return writes;
    }
    // Lets the status poll run a while, so that a second command would show.
    static void Settle() { WaitFor([] { return false; }, 600); }
};

TEST_F(OutputEndToEndTest, TheDelayBlockOpensOutputOnTheDelayOfOutputOne)
{
    EXPECT_EQ(editor->Session().Store.Image.SystemStatus.CurrentScreen, ScreenOutput);
    // Code 12 is the first delay box, the same control the next line expects to hold the focus.
    EXPECT_EQ(editor->Session().Store.Image.SystemStatus.OutputEditorFocus, 12);
    EXPECT_EQ(Shown<frmOutput>()->focusWidget(), Find<NumberBox>({Text6, 0}));
    EXPECT_EQ(editor->MainWindow().ActiveScreen(), Shown<frmOutput>());
}

TEST_F(OutputEndToEndTest, ATypedDelaySendsOneCommandThatTheDeviceStores)
{
    auto* delay = Find<NumberBox>({Text6, 0});
    ASSERT_NE(delay, nullptr);
    // Fixes the unit to milliseconds so that the typed 100 has one meaning; the redraw brings the
    // box into line with it.
    editor->Session().Store.Image.OutputBlock.DelayUnit = 0;
    Shown<frmOutput>()->FormatDisplay();
    Settle();
    const QByteArray before = simulator.block(QStringLiteral("OL1"), '0');
    const int writesBefore = WritesReceived();
    delay->setText(QStringLiteral("100"));
    QTest::keyClick(delay, Qt::Key_Return);
    EXPECT_EQ(delay->text(), QStringLiteral("98.6ms"));
    // The changed block shows that the command arrived; the pause after it gives a second one time
    // to reach the log before the count.
    EXPECT_TRUE(WaitFor([&] { return simulator.block(QStringLiteral("OL1"), '0') != before; }, Patience));
    Settle();
    EXPECT_EQ(WritesReceived() - writesBefore, 1);
    EXPECT_EQ(editor->Session().Store.Image.OutputBlock.Channel[0].Delay, (std::array<Single, 3>{98.6F, 34.0F, 113.3F}));
}

TEST_F(OutputEndToEndTest, AnAttenuationStepSendsOneCommandThatTheDeviceStores)
{
    // "-" moves every attenuation but the infinite one, the factory's 0 dB included.
    auto* more = Find<ColourButton>({Command8, 0});
    ASSERT_NE(more, nullptr);
    Settle();
    const QByteArray before = simulator.block(QStringLiteral("OSP"), '0');
    const int writesBefore = WritesReceived();
    const Single att = editor->Session().Store.Image.OutputBlock.Speaker[0].Att;
    // At 99, the infinite setting, a further step would change nothing and the waits below would
    // run out.
    ASSERT_NE(att, 99.0F);
    QTest::mouseClick(more, Qt::LeftButton);
    EXPECT_NE(editor->Session().Store.Image.OutputBlock.Speaker[0].Att, att);
    EXPECT_TRUE(WaitFor([&] { return simulator.block(QStringLiteral("OSP"), '0') != before; }, Patience));
    Settle();
    EXPECT_EQ(WritesReceived() - writesBefore, 1);
}

TEST_F(OutputEndToEndTest, ADeviceSideMuteOfRecoutOneTurnsItsMutingRed)
{
    auto* muting = Find<ColourButton>({Command5, 8});
    ASSERT_NE(muting, nullptr);
    // The button must start unlit, or the red seen later would prove nothing.
    EXPECT_EQ(muting->Colour(), ButtonFaceColour);
    QByteArray mutes = simulator.block(QStringLiteral("MTS"), '0');
    ASSERT_GT(mutes.size(), 3);
    // Setting the bit with OR leaves the other mutes in that byte as they are, so only this one
    // can cause the change.
    mutes[3] = static_cast<char>(mutes[3] | 0x04); // RECOUT 1 muted on the unit
    ASSERT_TRUE(simulator.setBlock(QStringLiteral("MTS"), '0', mutes));
    EXPECT_TRUE(WaitFor([&] { return muting->Colour() == LockOnColour; }, Patience));
    EXPECT_TRUE(isTrue(editor->Session().Store.Image.OutputBlock.Channel[8].Switch[SwOutMuting]));
}

} // namespace
} // namespace kdm
