// The front panel locked on the device: the next status reply shows it on the
// LOCK button of every screen, and the user's next click unlocks it visibly,
// on the screen and on the device.

#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"

#include <QTest>

namespace kdm {
namespace {

// The status reply's byte that carries the fader mode (bit 0) and the panel lock (bit 1).
constexpr int StatusLockByte = 72;
constexpr char LockBit = 0x02;

class DeviceLockTest : public test::ProgramFixture, public ::testing::WithParamInterface<test::NamedScreen> {
protected:
    ColourButton* Lock() const { return Frame().findChild<ColourButton*>(QStringLiteral("Command2")); }
    bool DeviceLocked() { return (simulator.block(QStringLiteral("AST"), '-').at(StatusLockByte) & LockBit) != 0; }
};

TEST_P(DeviceLockTest, LockSetOnTheDeviceShowsAndTheNextClickUnlocks)
{
    ASSERT_TRUE(ShowScreen(GetParam().Id));
    ASSERT_NE(Lock(), nullptr);
    ASSERT_EQ(Lock()->Colour(), ButtonFaceColour);

    QByteArray status = simulator.block(QStringLiteral("AST"), '-');
    status[StatusLockByte] = static_cast<char>(status[StatusLockByte] | LockBit);
    ASSERT_TRUE(simulator.setBlock(QStringLiteral("AST"), '-', status));
    ASSERT_TRUE(WaitFor([&] { return isTrue(Image().SystemStatus.PanelLockFlag); }, Patience));
    EXPECT_EQ(Lock()->Colour(), LockOnColour);

    QTest::mouseClick(Lock(), Qt::LeftButton);
    EXPECT_FALSE(isTrue(Image().SystemStatus.PanelLockFlag));
    EXPECT_EQ(Lock()->Colour(), ButtonFaceColour);
    EXPECT_TRUE(WaitFor([&] { return !DeviceLocked(); }, Patience));
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, DeviceLockTest, ::testing::ValuesIn(test::EditorScreens), test::ScreenCaseName);

} // namespace
} // namespace kdm
