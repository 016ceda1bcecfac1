/*
 * Checks the fader widget by setting steps and sending clicks, then reading the knob label's
 * position and counting Change and Click signals. The step table covers both ends of the scale and
 * values beyond them, each on a fresh fader.
 */
#include "controls/ui/ctl_fader.h"

#include "controls/control_events.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace kdm {
namespace {

struct KnobCase {
    // Not held to the scale: step -1 still moves the knob, to row 0, and step 40 puts it at row
    // 35, below the widget's 32 rows.
    Integer Step;
    int KnobY; // pixels
};

class FaderKnob : public ::testing::TestWithParam<KnobCase> {};

TEST_P(FaderKnob, SettingAStepMovesTheKnobAndRaisesChange)
{
    ctl_fader fader;
    QSignalSpy changes(&fader, &ctl_fader::Change);
    fader.SetValue(GetParam().Step);
    EXPECT_EQ(fader.Image1->y(), GetParam().KnobY);
    EXPECT_EQ(fader.Image1->x(), 14);
    EXPECT_EQ(changes.count(), 1);
}

// Steps 0, 10 and 29 put the knob's middle row on the +10, 0 and -oo marks.
INSTANTIATE_TEST_SUITE_P(Steps, FaderKnob,
                         ::testing::Values(KnobCase{0, 1}, KnobCase{10, 9}, KnobCase{29, 25}, KnobCase{32, 28},
                                           KnobCase{-1, 0}, KnobCase{40, 35}));

TEST(FaderWidget, StartsWithTheKnobAtItsDesignPlace)
{
    ctl_fader fader;
    // Row 14 matches none of the tabled steps, since the knob moves to a step's row only once
    // SetValue is called.
    EXPECT_EQ(fader.Image1->geometry(), QRect(14, 14, 5, 5));
    EXPECT_EQ(fader.size(), QSize(22, 32));
}

TEST(FaderWidget, TheSameStepTwiceRaisesChangeTwice)
{
    ctl_fader fader;
    QSignalSpy changes(&fader, &ctl_fader::Change);
    fader.SetValue(12);
    fader.SetValue(12);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(fader.Value(), 12);
}

TEST(FaderWidget, AClickOnKnobTrackOrPanelIsOneClickEvenWhenDisabled)
{
    ctl_fader fader;
    fader.SetEnabled(false);
    QSignalSpy clicks(&fader, &ctl_fader::Click);
    const QPointF knob = fader.Image1->geometry().center();
    const QPointF track(17, 25);
    const QPointF panel(3, 20);
    for (const QPointF at : {knob, track, panel}) {
        test::ClickLeft(fader, at);
        EXPECT_EQ(clicks.count(), 1) << at.x() << "," << at.y();
        // Emptied after each click so that every place is counted alone.
        clicks.clear();
    }
    fader.SetValue(3);
    EXPECT_EQ(clicks.count(), 0);
}

} // namespace
} // namespace kdm
