/*
 * Compares the model's value tables with known numbers in three ways: chosen entries against fixed
 * values, strict order over a whole table, and a rule that rebuilds the fader, gain, delay and Q
 * entries. The first two are parameterised, so one test body serves tables of different lengths
 * through a name, a span and the expectation. Comparisons are exact, without a tolerance, so an
 * expected value must be the same Single as the entry or a number a Single holds exactly.
 */
#include "model/value_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace kdm {
namespace {

// The float a decimal text stands for, as a Single literal or a file written
// with that literal would hold it.
Single FromText(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    // strtof rounds the decimal text straight to a float, as the compiler does for a literal: 10/3
    // printed with "%.1f" is "3.3", which reads back as 3.3f.
    return std::strtof(text, nullptr);
}

struct Landmark {
    const char* table;
    // The span refers to the table without copying it, so the table must outlive the row.
    std::span<const Single> entries;
    std::size_t index;
    Single expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Landmark.
void PrintTo(const Landmark& c, std::ostream* os) { *os << c.table << "(" << c.index << ")"; }

class ValueTableLandmark : public ::testing::TestWithParam<Landmark> {};

TEST_P(ValueTableLandmark, HoldsTheDevicesStep)
{
    const Landmark& c = GetParam();
    // ASSERT, not EXPECT: a table that is too short must end the test before the index reads past
    // it.
    ASSERT_LT(c.index, c.entries.size());
    EXPECT_EQ(c.entries[c.index], c.expected) << c.table << "(" << c.index << ")";
}

// Several rows sit where the step changes: Fader goes from -27.5 at 10 to -25 at 11 and -24 at 12,
// so the step shrinks from 2.5 to 1. AttStep is not simply Fader with the sign turned, since index
// 10 holds 27.
INSTANTIATE_TEST_SUITE_P(Tables, ValueTableLandmark, ::testing::Values(
    Landmark{"Freq", FreqTable, 0, 25}, Landmark{"Freq", FreqTable, 1, 31.5f},
    Landmark{"Freq", FreqTable, 33, 474}, Landmark{"Freq", FreqTable, 25, 297},
    Landmark{"Freq", FreqTable, 37, 595}, Landmark{"Freq", FreqTable, 61, 2370},
    Landmark{"Freq", FreqTable, 65, 2970}, Landmark{"Freq", FreqTable, 77, 5950},
    Landmark{"Freq", FreqTable, 46, 1000}, Landmark{"Freq", FreqTable, 92, 14000},
    Landmark{"Freq", FreqTable, 93, 16000}, Landmark{"Freq", FreqTable, 94, 20000},
    Landmark{"Q", QTable, 0, 0.15f}, Landmark{"Q", QTable, 10, 1.0f}, Landmark{"Q", QTable, 26, 22},
    Landmark{"Gain", GainTable, 0, -15}, Landmark{"Gain", GainTable, 30, 0}, Landmark{"Gain", GainTable, 60, 15},
    Landmark{"Fader", FaderLevelTable, 0, -99}, Landmark{"Fader", FaderLevelTable, 1, -70},
    Landmark{"Fader", FaderLevelTable, 8, -32.5f}, Landmark{"Fader", FaderLevelTable, 10, -27.5f},
    Landmark{"Fader", FaderLevelTable, 11, -25}, Landmark{"Fader", FaderLevelTable, 12, -24},
    Landmark{"Fader", FaderLevelTable, 31, -5}, Landmark{"Fader", FaderLevelTable, 32, -4.5f},
    Landmark{"Fader", FaderLevelTable, 41, 0}, Landmark{"Fader", FaderLevelTable, 59, 9},
    Landmark{"Fader", FaderLevelTable, 60, 10}, Landmark{"Fader", FaderLevelTable, 70, 20},
    Landmark{"Meter", MeterLevelTable, 0, -99}, Landmark{"Meter", MeterLevelTable, 1, -30},
    Landmark{"Meter", MeterLevelTable, 13, 0}, Landmark{"Meter", MeterLevelTable, 16, 3},
    Landmark{"AttStep", AttStepTable, 0, 99}, Landmark{"AttStep", AttStepTable, 8, 32.5f},
    Landmark{"AttStep", AttStepTable, 10, 27}, Landmark{"AttStep", AttStepTable, 11, 25},
    Landmark{"AttStep", AttStepTable, 12, 24}, Landmark{"AttStep", AttStepTable, 31, 5},
    Landmark{"AttStep", AttStepTable, 32, 4.5f}, Landmark{"AttStep", AttStepTable, 34, 3.5f},
    Landmark{"AttStep", AttStepTable, 41, 0},
    Landmark{"Delay", DelayTable, 0, 0}, Landmark{"Delay", DelayTable, 1, 3.3f},
    Landmark{"Delay", DelayTable, 2, 6.7f}, Landmark{"Delay", DelayTable, 3, 10.0f},
    Landmark{"Delay", DelayTable, 51, 170.0f}, Landmark{"Delay", DelayTable, 52, 173.3f}));

struct Ordered {
    const char* table;
    std::span<const Single> entries;
    bool ascending;
};

void PrintTo(const Ordered& c, std::ostream* os) { *os << c.table; }

class ValueTableOrder : public ::testing::TestWithParam<Ordered> {};

// The encoders scan for the first entry past the value, which is only right
// when every step is strictly beyond the one before.
TEST_P(ValueTableOrder, StepsAreStrictlyMonotonic)
{
    const Ordered& c = GetParam();
    // Starts at 1 because an entry is compared with the one before it.
    for (std::size_t i = 1; i < c.entries.size(); ++i) {
        if (c.ascending)
            EXPECT_LT(c.entries[i - 1], c.entries[i]) << c.table << " at " << i;
        else
            EXPECT_GT(c.entries[i - 1], c.entries[i]) << c.table << " at " << i;
    }
}

// AttStep is the one falling table, from 99 down to 0.
INSTANTIATE_TEST_SUITE_P(Tables, ValueTableOrder, ::testing::Values(
    Ordered{"Freq", FreqTable, true}, Ordered{"Q", QTable, true}, Ordered{"Gain", GainTable, true},
    Ordered{"Fader", FaderLevelTable, true}, Ordered{"Meter", MeterLevelTable, true},
    Ordered{"AttStep", AttStepTable, false}, Ordered{"Delay", DelayTable, true}));

TEST(ValueTables, FaderStepsAreHalvesFromMinusFiveToNine)
{
    // The first pair is -5 to -4.5 (31 to 32) and the last ends at 9 (59): 28 steps of 0.5 make
    // 14.
    for (std::size_t i = 32; i <= 59; ++i)
        EXPECT_EQ(FaderLevelTable[i] - FaderLevelTable[i - 1], 0.5f) << i;
    EXPECT_EQ(FaderLevelTable[60] - FaderLevelTable[59], 1.0f) << "there is no +9.5";
}

TEST(ValueTables, GainsAreHalfDecibelStepsFromMinusFifteen)
{
    // Index 30 gives -15 + 15 = 0. Halves are exact in binary, so comparing with a double is
    // sound.
    for (std::size_t i = 0; i < GainTable.size(); ++i)
        EXPECT_EQ(GainTable[i], -15.0 + 0.5 * static_cast<double>(i)) << i;
}

TEST(ValueTables, DelayFeetAreThirdsOfTenRoundedToATenthAsSingles)
{
    // Step 2 is 20/3 = 6.667, printed as "6.7"; step 52 is 173.33, printed as "173.3".
    for (std::size_t n = 0; n < DelayTable.size(); ++n)
        EXPECT_EQ(DelayTable[n], FromText("%.1f", static_cast<double>(n) * 10.0 / 3.0)) << "step " << n;
}

TEST(ValueTables, QValuesAreTheSinglesOfTheirTwoDigitDecimals)
{
    // An entry must survive a round trip through two significant digits, as 0.15f does by way of
    // "0.15".
    for (std::size_t i = 0; i < QTable.size(); ++i)
        EXPECT_EQ(QTable[i], FromText("%.2g", QTable[i])) << "index " << i;
}

} // namespace
} // namespace kdm
