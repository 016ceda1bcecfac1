/*
 * Checks how stored EQ values are matched to the tables of frequencies, Qs and gains. Frequencies
 * go to the nearest entry, Q and gain to the entry at or below, and values outside a table to its
 * nearer end. PlottableBand differs: it limits a band to the tables' ranges but does not move it
 * onto an entry.
 */
#include "eq/eq_table_lookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kdm {
namespace {

constexpr Single NaN = std::numeric_limits<Single>::quiet_NaN();
constexpr Single Infinity = std::numeric_limits<Single>::infinity();

// Finds an entry by exact comparison, so the expected values must be written just as the table
// holds them. A value that is absent gives -1, which then fails the comparison in the test.
int IndexOf(const auto& table, Single value)
{
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        if (table[i] == value)
            return i;
    }
    return -1;
}

TEST(EqTableLookup, FrequencyGoesToTheNearestEntryAndATieToTheLower)
{
    const struct {
        Single Freq;
        Single Entry;
    } cases[] = {
        {1000, 1000}, {1029, 1000}, {1031, 1060}, {1030, 1000}, // 1030 lies halfway
        {112.5f, 112}, {28.25f, 25}, {28.26f, 31.5f}, {17000, 16000}, {18000, 16000}, {18001, 20000},
        {24, 25}, {-5, 25}, {0, 25}, {20000, 20000}, {48000, 20000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestFreqIndex(c.Freq), IndexOf(FreqTable, c.Entry)) << c.Freq;
}

TEST(EqTableLookup, QAndGainGoToTheEntryAtOrBelow)
{
    const struct {
        Single Gain;
        Single Entry;
    } gains[] = {{-3.4f, -3.5f}, {3.4f, 3.0f}, {3.5f, 3.5f}, {0, 0}, {-15, -15}, {-20, -15}, {15, 15}, {40, 15}, {14.9f, 14.5f}};
    for (const auto& c : gains)
        EXPECT_EQ(GainIndexAtOrBelow(c.Gain), IndexOf(GainTable, c.Entry)) << c.Gain;

    const struct {
        Single Q;
        Single Entry;
    } qs[] = {{1.0f, 1.0f}, {1.19f, 1.0f}, {0.1f, 0.15f}, {22, 22}, {100, 22}, {9.9f, 8.2f}};
    for (const auto& c : qs)
        EXPECT_EQ(QIndexAtOrBelow(c.Q), IndexOf(QTable, c.Entry)) << c.Q;
}

// A value from a damaged file must still find an entry inside the table.
TEST(EqTableLookup, ValuesThatAreNoNumberTakeTheFirstEntry)
{
    EXPECT_EQ(NearestFreqIndex(NaN), 0);
    EXPECT_EQ(QIndexAtOrBelow(NaN), 0);
    EXPECT_EQ(GainIndexAtOrBelow(NaN), 0);
    // Infinity, unlike NaN, still compares as a large number and so ends at the high end instead
    // of entry 0.
    EXPECT_EQ(NearestFreqIndex(Infinity), 94);
    EXPECT_EQ(GainIndexAtOrBelow(-Infinity), 0);
}

TEST(EqTableLookup, PlottableBandKeepsValuesInsideTheTablesAndNoneElse)
{
    const struct {
        EqBand Stored;
        EqBand Plotted;
    } cases[] = {
        {{1234, 1.1f, 2.2f}, {1234, 1.1f, 2.2f}},
        {{0, 0, 0}, {25, 0.15f, 0}},
        {{NaN, NaN, NaN}, {25, 0.15f, -15}},
        {{50000, 100, 40}, {20000, 22, 15}},
        {{-1, -1, -40}, {25, 0.15f, -15}},
        {{Infinity, Infinity, -Infinity}, {20000, 22, -15}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlottableBand(c.Stored), c.Plotted) << c.Stored.Freq << " " << c.Stored.Q << " " << c.Stored.Gain;
}

} // namespace
} // namespace kdm
