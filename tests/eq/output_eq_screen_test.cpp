/*
 * Exercises the output equaliser screen, whose layout depends on the output chosen and on its HCF
 * switch. Output 1 has eleven bands and output 3 has four; switching HCF on takes the last band,
 * whose column stays visible but empty and disabled. Tests set the stored channel and switch
 * through Open, then compare the model's last band index, the columns' state and the controls'
 * positions. The final tests follow an edit into the image, the drawing steps and the
 * DirtyOutputEq mark.
 */
#include "eq/output_eq_screen.h"

#include "eq/eq_colours.h"
#include "eq/eq_screen_fixture.h"
#include "eq/eq_strip_controls.h"

#include <QPoint>

namespace kdm {
namespace {

using enum ControlArray;

class OutputEqScreenTest : public test::EqScreenFixture<OutputEqScreen> {
protected:
    // Flat bands at 1 kHz put the markers on one spot, so a test that drags must first move its
    // band away from the others.
    void SetUp() override
    {
        for (OutputChannel& channel : image().OutputBlock.Channel) {
            channel.Peq.fill(EqBand{1000, 1, 0});
            channel.Switch[SwOutPEQ] = True;
        }
    }
    OutputChannel& Channel(int i) { return image().OutputBlock.Channel[static_cast<std::size_t>(i)]; }
    // Both values are written to the image before Load, because Load reads the channel and its HCF
    // switch to build the layout.
    void Open(int channel, bool hcf)
    {
        image().SystemStatus.OutputEqChannel = static_cast<Integer>(channel);
        Channel(channel).Switch[SwHCF] = toBoolean(hcf);
        screen.Load();
    }
    // Where a control stands, in design pixels.
    QPoint Place(ControlArray array, int index)
    {
        const ControlState& state = At(array, index);
        // A control without a set position gives -1, which matches none of the expected places.
        return {state.Left.value_or(-1), state.Top.value_or(-1)};
    }
    // Tells three states of a band's column apart: hidden, shown and usable, or shown but disabled
    // because HCF has taken the band. For a hidden column the enabled state and colours are not
    // looked at.
    void ExpectColumn(int band, bool shown, bool enabled)
    {
        for (const ControlArray control : {Label2, Text2, Text3, Text4, UpDown1, UpDown2, UpDown3})
            EXPECT_EQ(At(control, band).Visible, shown) << ControlObjectName({control, band}).toStdString();
        if (!shown)
            return;
        for (const ControlArray control : {Text2, Text3, Text4, UpDown1, UpDown2, UpDown3})
            EXPECT_EQ(At(control, band).Enabled, enabled) << ControlObjectName({control, band}).toStdString();
        for (const ControlArray control : {Text2, Text3, Text4})
            EXPECT_EQ(At(control, band).Colour, enabled ? EntryBackgroundColour : InactiveColour) << band;
    }
    void ExpectFrames(bool shown)
    {
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(At(Image5, f).Visible, shown) << f;
    }
};

TEST_F(OutputEqScreenTest, OutputThreeWithHcfOnTakesBandFourAway)
{
    Open(2, true);
    EXPECT_EQ(screen.Model().EqLastBand, 2);
    for (int b = 0; b < 3; ++b)
        ExpectColumn(b, true, true);
    ExpectColumn(3, true, false);
    for (const EqValue value : {EqValue::Freq, EqValue::Q, EqValue::Gain})
        EXPECT_EQ(Shown(value, 3), QString());
    // Output 3 has its own place for band four; output 1 puts the same controls at (377, 332). The
    // frame stands one pixel up and left of the entry it surrounds.
    EXPECT_EQ(Place(Text2, 3), QPoint(462, 333));
    EXPECT_EQ(Place(UpDown1, 3), QPoint(524, 332));
    EXPECT_EQ(Place(Label2, 3), QPoint(447, 312));
    EXPECT_EQ(Place(Image5, 0), QPoint(461, 332));
    ExpectFrames(true);
    EXPECT_EQ(Place(Command2, EqCutButton), QPoint(381, 350));
    EXPECT_EQ(At(Command2, EqCutButton).Colour, OnColour);
    for (int b = 4; b < OutputEqBands; ++b)
        ExpectColumn(b, false, false);
    EXPECT_FALSE(At(Image2).Visible);
    EXPECT_FALSE(At(Image3).Visible);
    EXPECT_TRUE(At(Image4).Visible);
}

TEST_F(OutputEqScreenTest, OutputOneWithHcfOnTakesBandElevenAway)
{
    Open(0, true);
    EXPECT_EQ(screen.Model().EqLastBand, 9);
    for (int b = 0; b < 10; ++b)
        ExpectColumn(b, true, true);
    ExpectColumn(10, true, false);
    EXPECT_EQ(Shown(EqValue::Freq, 10), QString());
    EXPECT_EQ(Shown(EqValue::Freq, 9), QStringLiteral("1000"));
    ExpectFrames(true);
    EXPECT_EQ(Place(Image5, 0), QPoint(546, 425));
    EXPECT_EQ(Place(Command2, EqCutButton), QPoint(466, 444));
    EXPECT_TRUE(At(Image2).Visible);
    EXPECT_TRUE(At(Image3).Visible);
    EXPECT_FALSE(At(Image4).Visible);
}

TEST_F(OutputEqScreenTest, OutputThreeBackToOutputOneRestoresBandFourAndTheSecondRow)
{
    // Output 1 needs HCF off here, or its eleventh band would be disabled and the loop over the
    // columns below would fail.
    Channel(0).Switch[SwHCF] = False;
    Open(2, false);
    ExpectColumn(3, true, true);
    ExpectFrames(false);
    EXPECT_EQ(Place(Text2, 3), QPoint(462, 333));
    screen.CommandClick(0);
    EXPECT_EQ(At(Command2, 0).Colour, SelectedModeColour);
    EXPECT_EQ(At(Command2, 2).Colour, ButtonFaceColour);
    EXPECT_EQ(image().SystemStatus.OutputEqChannel, 0);
    EXPECT_EQ(screen.Model().EqLastBand, 10);
    EXPECT_EQ(Place(Text2, 3), QPoint(377, 332));
    EXPECT_EQ(Place(UpDown1, 3), QPoint(439, 331));
    EXPECT_EQ(Place(Label2, 3), QPoint(407, 312));
    for (int b = 0; b < OutputEqBands; ++b)
        ExpectColumn(b, true, true);
    EXPECT_EQ(Shown(EqValue::Freq, 10), QStringLiteral("1000"));
    ExpectFrames(false);
    EXPECT_TRUE(NothingMarked());
}

TEST_F(OutputEqScreenTest, HcfFollowsTheStoredSwitchAndChangesTheBandCount)
{
    Open(0, false);
    EXPECT_EQ(screen.Model().EqLastBand, 10);
    screen.CommandClick(EqCutButton);
    // The band count follows the switch at once: the last index goes from 10 to 9 and back to 10
    // with the second click.
    EXPECT_EQ(Channel(0).Switch[SwHCF], True);
    EXPECT_EQ(screen.Model().EqLastBand, 9);
    EXPECT_TRUE(screen.Model().EqCutOn);
    ExpectColumn(10, true, false);
    EXPECT_TRUE(Marked(DirtyOutputEq));
    screen.CommandClick(EqCutButton);
    EXPECT_EQ(screen.Model().EqLastBand, 10);
    ExpectColumn(10, true, true);

    screen.CommandClick(2);
    // The button still shows HCF off. Going by the button would store True and leave last index 2;
    // inverting the store gives False and 3.
    Channel(2).Switch[SwHCF] = True; // behind the screen's back: the click follows the store
    screen.CommandClick(EqCutButton);
    EXPECT_EQ(Channel(2).Switch[SwHCF], False);
    EXPECT_EQ(screen.Model().EqLastBand, 3);
}

TEST_F(OutputEqScreenTest, EqFollowsItsButtonAndDrawsTheFlatLineOverTheMarkers)
{
    Open(0, true);
    graph.Take();
    Channel(0).Switch[SwOutPEQ] = False; // behind the screen's back
    screen.CommandClick(OutputPeqButton); // shown on: goes off
    EXPECT_EQ(Channel(0).Switch[SwOutPEQ], False);
    EXPECT_EQ(At(Command2, OutputPeqButton).Colour, ButtonFaceColour);
    // With the equaliser off the flat line comes last, so it lies over the curves and markers
    // drawn before it.
    EXPECT_EQ(graph.Take(), QStringList({"clear", "hcf curve", "curve", "flat"}));
    EXPECT_TRUE(Marked(DirtyOutputEq));
}

TEST_F(OutputEqScreenTest, AStoredChannelBeyondTheButtonsOpensOutputOne)
{
    image().SystemStatus.PanelLockFlag = False;
    // The image does have a channel 9, so the number is valid as an index and only the screen's
    // own range can turn it away. Open sets HCF on channel 9, not on the output that is shown.
    Open(9, false); // RECOUT 2, which this screen does not edit
    EXPECT_EQ(screen.Model().EqChannel, 0);
    EXPECT_EQ(At(Command2, 0).Colour, SelectedModeColour);
    EXPECT_EQ(At(Command2, EqLockButton).Colour, ButtonFaceColour);
    EXPECT_EQ(screen.Model().EqLastBand, 10);
}

TEST_F(OutputEqScreenTest, ADragOnOutputEightEditsItsBandAndMarksTheOutputCategory)
{
    // At +6 dB this marker is at row 60, 30 rows above the flat ones at row 90, so the press can
    // hit only band 3. Column 184 stands for 200 Hz and row 90 for 0 dB.
    Channel(7).Peq[3] = {1000, 1, 6};
    Open(7, false);
    screen.GraphMouseDown(GraphButton::Left, 300, 60);
    ASSERT_TRUE(screen.Dragging());
    screen.GraphMouseMove(184, 90);
    screen.GraphMouseUp(184, 90);
    EXPECT_EQ(Channel(7).Peq[3].Freq, 200.0F);
    EXPECT_EQ(Channel(7).Peq[3].Gain, 0.0F);
    EXPECT_TRUE(Marked(DirtyOutputEq));
    EXPECT_FALSE(Marked(DirtyInputEq));
}

} // namespace
} // namespace kdm
