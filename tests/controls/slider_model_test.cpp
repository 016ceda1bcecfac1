/*
 * Checks the slider's logic without a widget: levels in dB, the knob and marker positions in
 * twips, dragging, and stepping by key. Setting a level moves the knob, while a drag works the
 * other way and derives the level from where the knob stands. A drag runs as PressTrack,
 * MoveOnTrack and ReleaseTrack, in that order. Step moves the knob in small moves and calls back
 * after each, so the callback can watch, change or stop it.
 */
#include "controls/slider_model.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace kdm {
namespace {

constexpr float TrackTop = 60; // the track's design Top, where Y is measured from

float KnobTop(const SliderModel& slider) { return slider.Geometry(SliderModel::Image1).Top; }

// Presses the knob's middle and drags it so that its Top lands on `top`.
void DragKnobTo(SliderModel& slider, float top)
{
    // Mouse Y counts from the track's top but the knob's Top does not, hence the subtraction. The
    // press lands 100 twips into the knob, well within its 345.
    const float grab = KnobTop(slider) - TrackTop + 100;
    slider.PressTrack({1, 0, 50, grab});
    ASSERT_TRUE(slider.Dragging());
    // Moves the pointer by the distance the knob must travel. From 0 dB the knob is at 480 and the
    // press at 520, so a target of 1425 needs a move to 1465.
    slider.MoveOnTrack({1, 0, 50, grab + (top - KnobTop(slider))});
}

bool NoEvents() { return true; }

TEST(SliderModel, LoadsWithTheDesignPositions)
{
    const SliderModel slider(15, 15);
    // The design position is 15 twips below the 480 that SetValue(0) gives: a new slider reads 0
    // but its knob isn't placed by level until one is set.
    EXPECT_EQ(KnobTop(slider), 495);
    EXPECT_EQ(slider.Geometry(SliderModel::Marker1).Top, 615);
    EXPECT_EQ(slider.Geometry(SliderModel::Label1).Height, 1815);
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(slider.ValueMarker(), 0);
}

TEST(SliderModel, ALevelOffTheScaleIsStoredButLeavesTheKnob)
{
    SliderModel slider(15, 15);
    slider.SetValue(-15);
    // 10.5 and -24.5 lie near valid steps without being steps, so the knob stays at the 960 that
    // -15 gave it.
    for (const Single level : {10.5f, -24.5f, 21.0f}) {
        slider.SetValue(level);
        EXPECT_EQ(slider.Value(), level);
        EXPECT_EQ(KnobTop(slider), 960);
    }
    // 15 is above the top mark of 10, yet unlike 10.5 and 21 it does move the knob, to the top
    // end.
    slider.SetValue(15);
    EXPECT_EQ(KnobTop(slider), 0);
}

TEST(SliderModel, TwelveTwipsPerPixelKeepsTheTravelInPixels)
{
    SliderModel slider(12, 12);
    slider.SetValue(0);
    // The same 32 pixels as 480 twips at 15 per pixel: 32 * 12 = 384. The bottom end is 98 pixels
    // in both cases, 1470 or 1176 twips.
    EXPECT_EQ(KnobTop(slider), 384);
    slider.SetValue(-99);
    EXPECT_EQ(KnobTop(slider), 1176);
    EXPECT_FLOAT_EQ(slider.Geometry(SliderModel::Label1).Height - slider.Geometry(SliderModel::Image1).Height, 1176);
}

TEST(SliderModel, MarkerFollowsItsLawAndStaysOffTheScale)
{
    SliderModel slider(15, 15);
    slider.SetValueMarker(0);
    // 120 twips below the knob's Top for the same level, at 0 as at -99, where 1590 - 1470 is 120
    // too.
    EXPECT_EQ(slider.Geometry(SliderModel::Marker1).Top, 600);
    slider.SetValueMarker(-99);
    EXPECT_EQ(slider.Geometry(SliderModel::Marker1).Top, 1590);
    slider.SetValueMarker(10.5f);
    EXPECT_EQ(slider.Geometry(SliderModel::Marker1).Top, 1590);
    EXPECT_EQ(slider.ValueMarker(), 10.5f);
}

struct DragCase {
    float Top;
    Single Value;
};

class SliderDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(SliderDrag, TheKnobStaysUnderThePointerAndValueIsTheStepItStandsFor)
{
    SliderModel slider(15, 15);
    slider.SetValue(0);
    DragKnobTo(slider, GetParam().Top);
    // The knob isn't snapped while dragged: at 1190 it stays there although the value is already
    // the step -23.
    EXPECT_EQ(KnobTop(slider), GetParam().Top);
    EXPECT_EQ(slider.Value(), GetParam().Value);
    EXPECT_EQ(slider.ReleaseTrack(), TrackRelease::EndedDrag);
    EXPECT_FALSE(slider.Dragging());
}

// 1425 still reads -70 and a single twip further reads -99, so the limit between the two lowest
// steps is exact.
INSTANTIATE_TEST_SUITE_P(Positions, SliderDrag,
                         ::testing::Values(DragCase{0, 10}, DragCase{480, 0}, DragCase{1425, -70},
                                           DragCase{1426, -99}, DragCase{1420, -60}, DragCase{1190, -23}));

TEST(SliderModel, DragStopsAtBothEndsOfTheTravel)
{
    SliderModel slider(15, 15);
    slider.SetValue(0);
    DragKnobTo(slider, -300);
    EXPECT_EQ(KnobTop(slider), 0);
    EXPECT_EQ(slider.Value(), 10);
    // The same drag goes on after being stopped at the top, and the far end holds the knob at 1470
    // however far the pointer goes.
    slider.MoveOnTrack({1, 0, 50, 5000});
    EXPECT_EQ(KnobTop(slider), 1470);
    EXPECT_EQ(slider.Value(), -99);
}

TEST(SliderModel, APressThatMissesTheKnobStartsNoDrag)
{
    SliderModel slider(15, 15);
    slider.SetValue(0); // knob from 480 to 825, in the track's Y 420 to 765
    // The knob's range includes its first twip and excludes its last: 420 starts a drag, 765 does
    // not.
    for (const float y : {419.0f, 765.0f, 1500.0f}) {
        slider.PressTrack({1, 0, 50, y});
        EXPECT_FALSE(slider.Dragging()) << y;
        slider.MoveOnTrack({1, 0, 50, y + 200});
        EXPECT_EQ(KnobTop(slider), 480);
        EXPECT_EQ(slider.ReleaseTrack(), TrackRelease::NoDrag);
    }
    slider.PressTrack({1, 0, 50, 420});
    EXPECT_TRUE(slider.Dragging());
}

TEST(SliderModel, OnlyTheLeftButtonAloneWithinTheKnobsColumnDrags)
{
    SliderModel slider(15, 15);
    slider.SetValue(0);
    slider.PressTrack({1, 0, 50, 500});
    // Button is a mask here: 3 is left and right together and 2 is right alone. X may run from 0
    // to 210, the knob's width, so -1 and 211 fall just outside.
    for (const TrackMouse move : {TrackMouse{3, 0, 50, 900}, TrackMouse{2, 0, 50, 900}, TrackMouse{1, 0, -1, 900},
                                  TrackMouse{1, 0, 211, 900}}) {
        slider.MoveOnTrack(move);
        EXPECT_EQ(KnobTop(slider), 480);
        EXPECT_EQ(slider.Value(), 0);
    }
    // The ignored moves didn't end the drag. The pointer is now 740 - 500 = 240 twips below the
    // press, which takes the knob from 480 to 720.
    slider.MoveOnTrack({1, 0, 210, 740});
    EXPECT_EQ(KnobTop(slider), 720);
    EXPECT_EQ(slider.Value(), -5);
}

TEST(SliderModel, LastPressHoldsThePressArgumentsAndIsZeroBeforeAny)
{
    SliderModel slider(15, 15);
    EXPECT_EQ(slider.LastPress().Button, 0);
    EXPECT_EQ(slider.LastPress().Y, 0);
    // A right press starts no drag but is still recorded.
    slider.PressTrack({2, 1, 30, 77});
    EXPECT_EQ(slider.LastPress().Button, 2);
    EXPECT_EQ(slider.LastPress().Shift, 1);
    EXPECT_EQ(slider.LastPress().X, 30);
    EXPECT_EQ(slider.LastPress().Y, 77);
}

struct KeyCase {
    Single From;
    StepKey Key;
    Single To;
};

class SliderKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SliderKeys, AnArrowKeyMovesToTheNextStepInItsDirection)
{
    SliderModel slider(15, 15);
    slider.SetValue(GetParam().From);
    EXPECT_EQ(slider.Step(GetParam().Key, NoEvents), StepOutcome::Changed);
    EXPECT_EQ(slider.Value(), GetParam().To);
}

// The steps are uneven: half a dB around 0 and 5, a whole dB from 9 to 10 and at -24, and a jump
// of 29 between -70 and -99.
INSTANTIATE_TEST_SUITE_P(Keys, SliderKeys,
                         ::testing::Values(KeyCase{-99, StepKey::Up, -70}, KeyCase{0, StepKey::Up, 0.5f},
                                           KeyCase{5, StepKey::Up, 5.5f}, KeyCase{-25, StepKey::Up, -24},
                                           KeyCase{9, StepKey::Up, 10}, KeyCase{0, StepKey::Down, -0.5f},
                                           KeyCase{-24, StepKey::Down, -25}, KeyCase{-70, StepKey::Down, -99}));

TEST(SliderModel, DownFromMinusSeventyPassesTwoPixelRowsFirst)
{
    SliderModel slider(15, 15);
    slider.SetValue(-70);
    std::vector<float> tops;
    std::vector<Single> values;
    // Runs after each move, so the first Top recorded is already one pixel row below the start.
    // The value stays -70 until the third move brings the new step.
    const auto watch = [&] {
        tops.push_back(KnobTop(slider));
        values.push_back(slider.Value());
        return true;
    };
    EXPECT_EQ(slider.Step(StepKey::Down, watch), StepOutcome::Changed);
    EXPECT_EQ(tops, (std::vector<float>{1440, 1455, 1470}));
    EXPECT_EQ(values, (std::vector<Single>{-70, -70, -99}));
}

TEST(SliderModel, AtTheEndsOfTheTravelAKeyChangesNothing)
{
    SliderModel slider(15, 15);
    slider.SetValue(10);
    EXPECT_EQ(slider.Step(StepKey::Up, NoEvents), StepOutcome::Unchanged);
    EXPECT_EQ(KnobTop(slider), 0);
    slider.SetValue(-99);
    EXPECT_EQ(slider.Step(StepKey::Down, NoEvents), StepOutcome::Unchanged);
    EXPECT_EQ(KnobTop(slider), 1470);
    EXPECT_EQ(slider.Value(), -99);
}

TEST(SliderModel, KeysIgnoreALevelOffTheScale)
{
    struct OffScale {
        Single Level;
        float KnobTop; // where setting the level left the knob, from 0 dB
    };
    // 11 and -100 send the knob to an end of its travel, while 10.5 and NaN leave it at 480. From
    // none of them may a key find a next step. NaN equals nothing, itself included, so the test
    // compares the knob and not the value.
    for (const OffScale c : {OffScale{11, 0}, OffScale{10.5f, 480}, OffScale{-100, 1470},
                             OffScale{std::numeric_limits<Single>::quiet_NaN(), 480}}) {
        SliderModel slider(15, 15);
        slider.SetValue(0);
        slider.SetValue(c.Level);
        for (const StepKey key : {StepKey::Up, StepKey::Down})
            EXPECT_EQ(slider.Step(key, NoEvents), StepOutcome::Unchanged) << c.Level;
        EXPECT_EQ(KnobTop(slider), c.KnobTop) << c.Level;
    }
}

TEST(SliderModel, AValueSetWhileEventsRunEndsTheStep)
{
    SliderModel slider(15, 15);
    slider.SetValue(-70); // alone, Down would move three times
    int runs = 0;
    const auto hostSets = [&] {
        ++runs;
        // Setting a level from inside the callback overrides the step in progress: the remaining
        // moves are dropped and -99 is never written over -5.
        slider.SetValue(-5);
        return true;
    };
    EXPECT_EQ(slider.Step(StepKey::Down, hostSets), StepOutcome::Changed);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(slider.Value(), -5);
    EXPECT_EQ(KnobTop(slider), 720);
}

TEST(SliderModel, AStepWhoseControlWentAwayStopsAtOnce)
{
    SliderModel slider(15, 15);
    slider.SetValue(-70);
    int runs = 0;
    EXPECT_EQ(slider.Step(StepKey::Down,
                          [&] {
                              ++runs;
                              // False tells Step that the control no longer exists, so it must
                              // return without another move or callback.
                              return false;
                          }),
              StepOutcome::Abandoned);
    EXPECT_EQ(runs, 1);
}

TEST(SliderModel, TwelveTwipsPerPixelStepsAPixelAtATime)
{
    SliderModel slider(12, 12);
    slider.SetValue(-99);
    std::vector<float> tops;
    slider.Step(StepKey::Up, [&] {
        tops.push_back(KnobTop(slider));
        return true;
    });
    ASSERT_EQ(tops.size(), 2u);
    // Each move is 9.6 twips here, and the second, at 1156.8, ends the step on -70. 9.6 has no
    // exact binary form, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(tops[0], 1176 - 9.6f);
    EXPECT_FLOAT_EQ(tops[1], 1176 - 19.2f);
    EXPECT_EQ(slider.Value(), -70);
}

} // namespace
} // namespace kdm
