/*
 * Pins down the conversions between a level in decibels and a position in twips on the fader.
 * Levels go to a knob or marker top, which may be missing; tops go through the drag or key law to
 * a level, and SnapToFaderStep takes a level to a fader step. K scales the positions, 1 standing
 * for 15 twips per pixel. Results are compared exactly, so rounding is part of what is tested.
 */
#include "controls/fader_law.h"

#include "model/value_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kdm {
namespace {

constexpr Single NaN = std::numeric_limits<Single>::quiet_NaN();

struct LevelPlace {
    Single Level;
    float K;
    float KnobTop;
    float MarkerTop;
};

class ScalePlaces : public ::testing::TestWithParam<LevelPlace> {};

TEST_P(ScalePlaces, KnobAndMarkerStandWhereTheScalePrintsTheLevel)
{
    const LevelPlace& c = GetParam();
    EXPECT_EQ(KnobTopForLevel(c.Level, c.K), c.KnobTop);
    EXPECT_EQ(MarkerTopForLevel(c.Level, c.K), c.MarkerTop);
}

// The marker top lies 120 * K below the knob top: 480 and 600 for level 0, 384 and 480 at K = 0.8.
// Levels 11, 15 and 20 share the place of 10, and -1000 that of -99.
INSTANTIATE_TEST_SUITE_P(
    Levels, ScalePlaces,
    ::testing::Values(LevelPlace{-99, 1, 1470, 1590}, LevelPlace{-1000, 1, 1470, 1590},
                      LevelPlace{-70, 1, 1425, 1545}, LevelPlace{-25, 1, 1200, 1320},
                      LevelPlace{-24, 1, 1185, 1305}, LevelPlace{-15, 1, 960, 1080},
                      LevelPlace{-14, 1, 945, 1065}, LevelPlace{-5, 1, 720, 840}, LevelPlace{-4.5f, 1, 705, 825},
                      LevelPlace{0, 1, 480, 600}, LevelPlace{0.5f, 1, 465, 585}, LevelPlace{5, 1, 240, 360},
                      LevelPlace{5.5f, 1, 225, 345}, LevelPlace{10, 1, 0, 120}, LevelPlace{11, 1, 0, 120},
                      LevelPlace{15, 1, 0, 120}, LevelPlace{20, 1, 0, 120},
                      // 12 twips per pixel: the same pixels
                      LevelPlace{0, 0.8f, 384, 480}, LevelPlace{-99, 0.8f, 1176, 1272},
                      LevelPlace{-25, 0.8f, 960, 1056}));

class OffTheScale : public ::testing::TestWithParam<Single> {};

TEST_P(OffTheScale, LevelsInNoRangeHaveNoPlace)
{
    EXPECT_FALSE(KnobTopForLevel(GetParam(), 1).has_value());
    EXPECT_FALSE(MarkerTopForLevel(GetParam(), 1).has_value());
}

// These levels fall between two ranges, as -24.5 between -24 and -25, or above 20. NaN compares
// false with everything and must end without a place too.
INSTANTIATE_TEST_SUITE_P(Levels, OffTheScale, ::testing::Values(10.5f, 10.99f, 20.5f, 99, -24.5f, -4.75f, 0.25f, 5.25f, NaN));

struct DragCase {
    float Top;
    Single Snapped;
};

class DragToStep : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragToStep, AKnobPositionReadsBackAsAFaderStep)
{
    EXPECT_EQ(SnapToFaderStep(DragLawLevel(GetParam().Top, 1)), GetParam().Snapped);
}

// Top 1420 shows both stages: the lowest range falls 1 dB per 5 twips from -25 at 1200, which
// gives -69, and the snap raises that to -60.
INSTANTIATE_TEST_SUITE_P(Positions, DragToStep,
                         ::testing::Values(DragCase{0, 10}, DragCase{225, 5.5f}, DragCase{240, 5}, DragCase{480, 0},
                                           DragCase{720, -5}, DragCase{960, -15}, DragCase{1185, -24},
                                           DragCase{1190, -23}, DragCase{1200, -25}, DragCase{1420, -60},
                                           DragCase{1425, -70}, DragCase{1426, -99}, DragCase{1470, -99}));

// At 1440 the drag law has already dropped to -99, while the key law runs on: 240 twips past 1200
// at 5 per dB give -73. It still reads -76 at 1455 and drops at 1456.
TEST(FaderLaw, KeyLawKeepsTheLowestRangeOnePixelRowLonger)
{
    EXPECT_EQ(DragLawLevel(1440, 1), -99);
    EXPECT_EQ(KeyLawLevel(1440, 1), -73);
    EXPECT_EQ(KeyLawLevel(1455, 1), -76);
    EXPECT_EQ(KeyLawLevel(1456, 1), -99);
    EXPECT_EQ(KeyLawLevel(465, 1), DragLawLevel(465, 1));
}

TEST(FaderLaw, EveryLawLevelIsAWholeHalfDecibel)
{
    for (float top = 0; top <= 1470; top += 1) {
        const Single level = DragLawLevel(top, 1);
        // A half step doubled is a whole number, which rounding leaves alone; NaN would fail too,
        // as it equals nothing.
        EXPECT_EQ(level * 2, std::round(level * 2)) << top;
    }
}

TEST(FaderLaw, APositionBetweenTwoRoundedRowBoundsStillReadsALevel)
{
    // At 24 twips per pixel the first row ends at 360 and the second would
    // start at 362; the knob can stand at 361.
    EXPECT_EQ(DragLawLevel(361, 1.6f), 5.5f);
    EXPECT_EQ(KeyLawLevel(361, 1.6f), 5.5f);
}

TEST(FaderLaw, EveryTableEntrySnapsToItself)
{
    for (const Single entry : FaderLevelTable)
        EXPECT_EQ(SnapToFaderStep(entry), entry) << entry;
}

struct SnapCase {
    Single Level;
    Single Step;
};

class Snap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(Snap, ALevelRisesToTheNextStepAndFallsBackToMinusInfinity)
{
    EXPECT_EQ(SnapToFaderStep(GetParam().Level), GetParam().Step);
}

// The first step at or above the level wins, so -98.5 rises across a wide gap to -70. When no step
// is high enough, as for 20.1 and infinity, or NaN defeats the comparison, the result is -99.
INSTANTIATE_TEST_SUITE_P(Levels, Snap,
                         ::testing::Values(SnapCase{-100, -99}, SnapCase{-98.5f, -70}, SnapCase{-69, -60},
                                           SnapCase{-26, -25}, SnapCase{0.2f, 0.5f}, SnapCase{9.2f, 10},
                                           SnapCase{10.5f, 11}, SnapCase{20.1f, -99}, SnapCase{NaN, -99},
                                           SnapCase{std::numeric_limits<Single>::infinity(), -99}));

} // namespace
} // namespace kdm
