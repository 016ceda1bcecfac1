// The meters and faders of the whole program's screens load with the
// settings they are saved with: the dB faders enabled, every other setting
// at its default, the font the screen's.

#include "controls/ui/ctl_fader.h"
#include "controls/ui/ctl_meters.h"
#include "controls/ui/ctl_slider.h"
#include "navigation/ui/screen_frame.h"
#include "support/program_fixture.h"

namespace kdm {
namespace {

class DisplayControlsTest : public test::ProgramFixture {};

TEST_F(DisplayControlsTest, EveryControlLoadsAsItIsSaved)
{
    for (Integer id : {ScreenBlock, ScreenInput, ScreenOutput}) {
        ASSERT_TRUE(ShowScreen(id)) << id;
        const QList<UserControlShell*> controls = Frame().findChildren<UserControlShell*>();
        EXPECT_FALSE(controls.isEmpty()) << id;
        for (const UserControlShell* control : controls) {
            const char* kind = control->metaObject()->className();
            EXPECT_EQ(control->Enabled(), qobject_cast<const ctl_slider*>(control) != nullptr) << id << kind;
            EXPECT_EQ(control->Font(), Frame().font()) << id << kind;
            EXPECT_EQ(control->BackColor(), 0) << id << kind;
            EXPECT_EQ(control->BorderStyle(), 0) << id << kind;
        }
    }
}

} // namespace
} // namespace kdm
