// The AUTOMIX window's ten output switches, clicked on the real window: each
// sets its own bit of its own word (OUTPUT 1-6 in the low word, OUTPUT 7, 8
// and REC OUT 1, 2 in the high one) and no other, and the window opened again
// shows the outputs as the words now hold them.

#include "platform/ui/colour_button.h"
#include "platform/ui/lamp.h"
#include "screens/routing_screen.h"
#include "screens/screen_fixture.h"
#include "screens/ui/frm_automix.h"
#include "support/title_room.h"

#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

// Outputs already on around the clicked one, in both words: 2, 4, 6, 7 and REC OUT 1.
constexpr int OthersLow = 0x2A;
constexpr int OthersHigh = 0x05;
const char* const OutputNames[] = {"Output1", "Output2", "Output3", "Output4", "Output5",
                                   "Output6", "Output7", "Output8", "RecOut1", "RecOut2"};

class AutoMixOutputSwitchTest : public test::ScreenFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        image().AutoMixData = AutoMixDefaults;
        image().AutoMixData[InBits] = static_cast<Integer>(image().AutoMixData[InBits] | (1 << InBitEdit));
        image().AutoMixData[OutBitsLow] = static_cast<Integer>(AutoMixBitsBase | (OthersLow & ~LowMask(GetParam())));
        image().AutoMixData[OutBitsHigh] =
            static_cast<Integer>(AutoMixBitsBase | (OthersHigh & ~HighMask(GetParam())));
    }
    static int LowMask(int output) { return output < 6 ? 1 << output : 0; }
    static int HighMask(int output) { return output < 6 ? 0 : 1 << (output - 6); }
    static bool On(int output, int low, int high) { return ((low & LowMask(output)) | (high & HighMask(output))) != 0; }

    RoutingScreen routing{session};
};

TEST_P(AutoMixOutputSwitchTest, ASwitchSetsItsOwnBitAndTheReopenedWindowShowsIt)
{
    const int output = GetParam();
    AutoMixWords expected = image().AutoMixData;
    expected[OutBitsLow] = static_cast<Integer>(expected[OutBitsLow] | LowMask(output));
    expected[OutBitsHigh] = static_cast<Integer>(expected[OutBitsHigh] | HighMask(output));
    {
        frmAutomix window(session, beeper, routing);
        window.show();
        auto* button = qobject_cast<ColourButton*>(window.Control({ButtonOut, output}));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        ASSERT_EQ(button->Colour(), ButtonFaceColour);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(button->Colour(), OnColour);
        QTest::mouseClick(window.Control({Button, 1}), Qt::LeftButton); // EXIT
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(image().AutoMixData, expected);
    EXPECT_TRUE(Marked(DirtyAutoMixParams));

    frmAutomix reopened(session, beeper, routing);
    reopened.show();
    for (int i = 0; i < AutoMixOutputs; ++i) {
        const RgbColour shown = On(i, expected[OutBitsLow], expected[OutBitsHigh]) ? OnColour : ButtonFaceColour;
        EXPECT_EQ(qobject_cast<ColourButton*>(reopened.Control({ButtonOut, i}))->Colour(), shown) << i;
        EXPECT_EQ(qobject_cast<Lamp*>(reopened.Control({ShapeOut, i}))->Colour(), shown) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(TenOutputs, AutoMixOutputSwitchTest, ::testing::Range(0, AutoMixOutputs),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(OutputNames[info.param]); });

class AutoMixWindowTitleTest : public test::ScreenFixture {
protected:
    RoutingScreen routing{session};
};

TEST_F(AutoMixWindowTitleTest, IsWideEnoughForItsWholeTitle)
{
    image().AutoMixData = AutoMixDefaults;
    frmAutomix window(session, beeper, routing);
    EXPECT_TRUE(test::ShowsItsTitleWhole(window));
}

} // namespace
} // namespace kdm
