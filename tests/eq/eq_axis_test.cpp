/*
 * Fixes the arithmetic that ties the equalizer graph's pixels to hertz and decibels. Frequencies
 * map to columns on a logarithmic scale and levels to rows on a linear one, and both are checked
 * there and back. The half-to-even rounding to whole coordinates is tested by itself first.
 */
#include "eq/eq_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kdm {
namespace {

TEST(EqAxis, RoundingTakesHalvesToTheEvenNeighbour)
{
    const struct {
        double Value;
        std::int32_t Rounded;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {59.5, 60}, {60.5, 60}, {2.4999, 2}, {-7.6, -8}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.Value), c.Rounded) << c.Value;
}

TEST(EqAxis, RoundingKeepsACoordinateDefinedForValuesBeyondIntegers)
{
    // NaN has no nearest integer and becomes 0, while values too large stop at the int32 limits; a
    // plain cast of either would be undefined.
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
    EXPECT_EQ(RoundHalfEven(1e20), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(RoundHalfEven(-std::numeric_limits<double>::infinity()), std::numeric_limits<std::int32_t>::min());
}

TEST(EqAxis, DecadesAre166ColumnsFrom20HzAtColumn18)
{
    // The column is 18 + 166 * log10(f / base): 1000 Hz over 20 Hz gives 18 + 282.03, so 300.
    const struct {
        double Freq;
        std::int32_t Column;
    } cases[] = {{20, 18}, {200, 184}, {2000, 350}, {20000, 516}, {1000, 300}, {25, 34}};
    for (const auto& c : cases) {
        EXPECT_EQ(FrequencyColumn(c.Freq, 20), c.Column) << c.Freq;
        // Neighbouring columns lie about 1.4 % apart, so rounding to a column costs up to 0.7 %.
        EXPECT_NEAR(ColumnFrequency(c.Column, 20), c.Freq, c.Freq * 0.01) << c.Freq;
    }
    // A different base shifts the whole scale.
    EXPECT_EQ(FrequencyColumn(40, 40), 18);
}

TEST(EqAxis, LevelsAreFiveRowsADbAroundRow90)
{
    const struct {
        double Level;
        std::int32_t Row;
    } cases[] = {{0, 90}, {15, 15}, {-15, 165}, {6, 60}, {-6, 120}, {-96.6, 573}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelRow(c.Level), c.Row) << c.Level;
        EXPECT_NEAR(RowLevel(c.Row), c.Level, 0.1) << c.Level;
    }
}

TEST(EqAxis, ColumnOmegaIsTheColumnsFrequencyOverTheSampleRate)
{
    EXPECT_FLOAT_EQ(ColumnOmega(18, 20), static_cast<Single>(20 * EqTwoPi / EqSampleRate));
    EXPECT_NEAR(ColumnOmega(516, 20), 20000 * EqTwoPi / EqSampleRate, 1e-4);
}

} // namespace
} // namespace kdm
