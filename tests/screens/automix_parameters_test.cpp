/*
 * Checks the automix parameter tables and the conversions between device codes and values. Decode
 * turns the words of a block into values through the tables, and Encode looks the values up again
 * and writes their codes. The remaining functions serve editing: limits, range check, snapping a
 * typed value and stepping to a neighbour. Two numberings meet here, the parameter number and the
 * word position in the block, and WordOfParameter links them. Values are compared exactly, so they
 * have to be the very floats of the tables.
 */
#include "screens/automix_parameters.h"
#include "model/value_ranges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kdm {
namespace {

// Indexed by parameter number. The order must match the parameter constants, because the round
// trip and the edge cases find their word or their parameter through it.
constexpr std::array<AutoMixWord, AutoMixParameterCount> WordOfParameter{
    CompThreshold, GateThreshold, LimitThreshold, CompRatio, CompAttack,
    CompRelease, GateHold, GateRelease, LimitAttack, LimitRelease,
};

// Codes are table positions plus a base, so a missing or extra entry would shift the codes after
// it. The entries around the gaps are pinned for that reason: 1 is followed directly by 2.2, and
// 2200 by 4700.
TEST(AutoMixTables, HaveTheDeviceSeriesWithoutTheMissingTimeSteps)
{
    EXPECT_EQ(AutoMixThresholdTable.front(), -60.0f);
    EXPECT_EQ(AutoMixThresholdTable[60], 0.0f);
    EXPECT_EQ(AutoMixThresholdTable.back(), 20.0f);
    EXPECT_EQ(AutoMixRatioTable.front(), 1.0f);
    EXPECT_EQ(AutoMixRatioTable[12], 20.0f);
    EXPECT_EQ(AutoMixRatioTable.back(), 1000.0f);
    EXPECT_EQ(AutoMixTimeTable[6], 1.0f);
    EXPECT_EQ(AutoMixTimeTable[7], 2.2f);
    EXPECT_EQ(AutoMixTimeTable[25], 2200.0f);
    EXPECT_EQ(AutoMixTimeTable[26], 4700.0f);
    EXPECT_EQ(AutoMixTimeTable.back(), 10000.0f);
    EXPECT_TRUE(std::is_sorted(AutoMixTimeTable.begin(), AutoMixTimeTable.end()));
    EXPECT_TRUE(std::is_sorted(AutoMixRatioTable.begin(), AutoMixRatioTable.end()));
}

TEST(AutoMixBlock, DefaultBlockDecodesToTheDefaultsAndEncodesBack)
{
    AutoMixValues values;
    values.Decode(AutoMixDefaults);

    AutoMixValues defaults;
    defaults.FillDefaultValues();
    EXPECT_EQ(values, defaults);
    const std::array<Single, AutoMixParameterCount> expected{-3, -30, 10, 3, 22, 100, 1000, 470, 0.47f, 100};
    for (int k = 0; k < AutoMixParameterCount; ++k)
        EXPECT_EQ(values.GetAutoMixValue(k), expected[static_cast<std::size_t>(k)]) << "k " << k;

    // The block starts at zero, so the codes found in it must have been written by Encode. The
    // comparison stops after ten words because the switch words are not Encode's to write.
    AutoMixWords block{};
    values.Encode(block);
    for (int w = 0; w < 10; ++w)
        EXPECT_EQ(block[static_cast<std::size_t>(w)], AutoMixDefaults[static_cast<std::size_t>(w)]) << "word " << w;
}

// Goes through each code that the range table allows for a value word, which also shows that the
// ranges do not reach beyond the tables.
TEST(AutoMixBlock, EveryCodeOfEveryValueWordSurvivesTheRoundTrip)
{
    for (int k = 0; k < AutoMixParameterCount; ++k) {
        const AutoMixWord word = WordOfParameter[static_cast<std::size_t>(k)];
        const ValueRange range = Ranges().AutoMixWords[static_cast<std::size_t>(word)];
        for (Integer code = range.Lowest; code <= range.Highest; ++code) {
            AutoMixWords block = AutoMixDefaults;
            block[word] = code;
            AutoMixValues values;
            values.Decode(block);
            AutoMixWords encoded = AutoMixDefaults;
            // Cleared so that the code must come from Encode. Otherwise a default left in place
            // could pass for a correct result.
            encoded[word] = 0;
            values.Encode(encoded);
            EXPECT_EQ(encoded[word], code) << "word " << word;
        }
    }
}

struct EdgeCase {
    AutoMixWord Word;
    Integer Code;
    Single Value;
};

class AutoMixTableEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(AutoMixTableEdge, DecodesToTheTableEntry)
{
    const EdgeCase& c = GetParam();
    AutoMixWords block = AutoMixDefaults;
    block[c.Word] = c.Code;
    AutoMixValues values;
    values.Decode(block);
    // Finds the parameter number from the word. The word must be one of the ten value words; any
    // other would give 10, which is no parameter.
    const auto k = std::find(WordOfParameter.begin(), WordOfParameter.end(), c.Word) - WordOfParameter.begin();
    EXPECT_EQ(values.GetAutoMixValue(static_cast<int>(k)), c.Value);
}

// Threshold codes are the level plus 92, so 32 is -60 dB and 97 is 5 dB. Ratio and time codes
// start at 48: code 54 is entry 6, or 1.0, and 55 is entry 7, or 2.2.
INSTANTIATE_TEST_SUITE_P(Edges, AutoMixTableEdge, testing::Values(
    EdgeCase{CompThreshold, 32, -60}, EdgeCase{CompThreshold, 112, 20},
    EdgeCase{GateThreshold, 97, 5}, // beyond the editor's maximum, shown as it is
    EdgeCase{CompRatio, 48, 1}, EdgeCase{CompRatio, 60, 20}, EdgeCase{CompRatio, 61, 1000},
    EdgeCase{CompAttack, 48, 0.1f}, EdgeCase{LimitRelease, 76, 10000},
    EdgeCase{GateHold, 54, 1.0f}, EdgeCase{GateHold, 55, 2.2f},
    EdgeCase{GateRelease, 73, 2200}, EdgeCase{GateRelease, 74, 4700}));

// Apart from -1, the codes lie one step outside their table. Decoding still gives a usable value,
// the default, so the fault can be seen only through the range check.
TEST(AutoMixBlock, CodesBeyondTheTablesDecodeToDefaultsAndAreFlagged)
{
    struct Case { AutoMixWord Word; Integer Code; };
    for (const Case c : {Case{CompThreshold, 31}, Case{LimitThreshold, 113}, Case{CompRatio, 62},
                         Case{CompAttack, 47}, Case{LimitRelease, 77}, Case{GateHold, -1}}) {
        EXPECT_FALSE(Ranges().AutoMixWords[c.Word].Holds(c.Code)) << "word " << c.Word;
        AutoMixWords block = AutoMixDefaults;
        block[c.Word] = c.Code;
        AutoMixValues values;
        values.Decode(block);
        AutoMixValues defaults;
        defaults.FillDefaultValues();
        EXPECT_EQ(values, defaults) << "word " << c.Word;
    }
    for (std::size_t w = 0; w < AutoMixWordCount; ++w)
        EXPECT_TRUE(Ranges().AutoMixWords[w].Holds(AutoMixDefaults[w])) << "word " << w;
}

// Switch words carry their bits on top of 64. Four switches reach 64 + 15 = 79 and six reach 64 +
// 63 = 127, so 127 is valid for MicBits but not for OutBitsHigh.
TEST(AutoMixBlock, SwitchWordsAreCheckedAgainstTheirBits)
{
    struct Case { AutoMixWord Word; Integer Code; bool InRange; };
    for (const Case c : {Case{InBits, 64, true}, Case{InBits, 79, true}, Case{InBits, 80, false},
                         Case{MicBits, 127, true}, Case{MicBits, 128, false}, Case{OutBitsLow, 63, false},
                         Case{OutBitsHigh, 79, true}, Case{OutBitsHigh, 127, false}}) {
        EXPECT_EQ(Ranges().AutoMixWords[c.Word].Holds(c.Code), c.InRange) << "word " << c.Word << " code " << c.Code;
    }
}

// A value without a table entry has no code, so its word keeps what the block held. The ratio 1000
// is entry 13 and becomes 48 + 13 = 61. The switch words get unusual contents beforehand to show
// that they pass through untouched.
TEST(AutoMixBlock, EncodingKeepsCodesOfValuesOffTheTableAndTheSwitchWords)
{
    AutoMixValues values;
    values.Decode(AutoMixDefaults);
    values.SetAutoMixValue(ParamCompAttack, 1.5f);  // no such step
    values.SetAutoMixValue(ParamCompRatio, 1000.0f);

    AutoMixWords block = AutoMixDefaults;
    block[InBits] = 72;
    block[MicBits] = 65;
    values.Encode(block);

    EXPECT_EQ(block[CompAttack], AutoMixDefaults[CompAttack]);
    EXPECT_EQ(block[CompRatio], 61);
    EXPECT_EQ(block[InBits], 72);
    EXPECT_EQ(block[MicBits], 65);
    EXPECT_EQ(block[OutBitsLow], 127);
    EXPECT_EQ(block[OutBitsHigh], 79);
}

// An unknown number reads as 0 and has the limits 0 and 0, yet even 1e9 counts as within range.
// The range check must therefore look at the number before it compares with the limits.
TEST(AutoMixValues, ParameterNumbersOutsideTheTenAreIgnored)
{
    AutoMixValues values;
    values.FillDefaultValues();
    const AutoMixValues before = values;
    for (int k : {-1, 10, 1000}) {
        values.SetAutoMixValue(k, 5.0f);
        EXPECT_EQ(values.GetAutoMixValue(k), 0.0f);
        EXPECT_EQ(GetAutoMixMin(k), 0.0f);
        EXPECT_EQ(GetAutoMixMax(k), 0.0f);
        EXPECT_EQ(CheckAutoMixRange(k, 1e9f), AutoMixRange::Within);
        EXPECT_EQ(StepAutoMixValue(k, 0.0f, StepDirection::Up), std::nullopt);
    }
    EXPECT_EQ(values, before);
}

TEST(AutoMixLimits, AreEntriesOfTheirTablesAndBoundTheRangeCheck)
{
    const std::array<std::pair<Single, Single>, AutoMixParameterCount> limits{{
        {-60, 20}, {-60, 0}, {0, 20}, {1, 1000}, {0.1f, 1000}, {10, 10000}, {10, 10000}, {10, 10000}, {0.1f, 1000}, {10, 10000},
    }};
    for (int k = 0; k < AutoMixParameterCount; ++k) {
        const auto [min, max] = limits[static_cast<std::size_t>(k)];
        EXPECT_EQ(GetAutoMixMin(k), min) << "k " << k;
        EXPECT_EQ(GetAutoMixMax(k), max) << "k " << k;
        EXPECT_EQ(CheckAutoMixRange(k, min), AutoMixRange::Within);
        EXPECT_EQ(CheckAutoMixRange(k, max), AutoMixRange::Within);
        // nextafter gives the closest float beyond the limit, so the check is proved to be exact,
        // with both limits themselves allowed.
        EXPECT_EQ(CheckAutoMixRange(k, std::nextafter(max, 1e9f)), AutoMixRange::AboveMax);
        EXPECT_EQ(CheckAutoMixRange(k, std::nextafter(min, -1e9f)), AutoMixRange::BelowMin);
    }
}

struct SnapCase {
    int K;
    Single Typed;
    Single Snapped;
};

class AutoMixSnap : public testing::TestWithParam<SnapCase> {};

TEST_P(AutoMixSnap, PutsTheValueOnItsTable)
{
    const SnapCase& c = GetParam();
    EXPECT_EQ(SnapAutoMixValue(c.K, c.Typed), c.Snapped);
}

// Snapping takes the next entry upwards, not the nearest: 1.2 becomes 2.2 although 1.0 is closer,
// and -3.5 becomes -3. A value already in the table stays. The parameter's limits then apply, so a
// gate of 5 becomes 0 and an attack of 1e9 becomes 1000. NaN ends at the minimum.
INSTANTIATE_TEST_SUITE_P(Cases, AutoMixSnap, testing::Values(
    SnapCase{ParamCompAttack, 1.2f, 2.2f}, SnapCase{ParamCompRelease, 3000, 4700},
    SnapCase{ParamCompRatio, 2.2f, 2.5f}, SnapCase{ParamCompRatio, 21, 1000},
    SnapCase{ParamCompThreshold, -3.5f, -3}, SnapCase{ParamGateHold, 5, 10},
    SnapCase{ParamGateThreshold, 5, 0}, SnapCase{ParamGateThreshold, 0, 0},
    SnapCase{ParamLimitAttack, 0.47f, 0.47f}, SnapCase{ParamLimitAttack, 1e9f, 1000},
    SnapCase{ParamCompRelease, -std::numeric_limits<Single>::infinity(), 10},
    SnapCase{ParamCompRelease, std::numeric_limits<Single>::quiet_NaN(), 10}));

struct StepCase {
    int K;
    Single From;
    StepDirection Direction;
    std::optional<Single> To; // nothing: refused with a beep
};

class AutoMixStepper : public testing::TestWithParam<StepCase> {};

TEST_P(AutoMixStepper, TakesTheNeighbouringEntry)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(StepAutoMixValue(c.K, c.From, c.Direction), c.To);
}

constexpr auto Up = StepDirection::Up;
constexpr auto Down = StepDirection::Down;

// Stepping is bounded by the ends of the table and not by the parameter's limits. A gate at 5
// therefore moves on to 6 although its maximum is 0, and 20 is refused because nothing follows it.
// A value off the table has no neighbour and comes back unchanged, which differs from the refusal.
INSTANTIATE_TEST_SUITE_P(Cases, AutoMixStepper, testing::Values(
    StepCase{ParamCompRatio, 20, Up, 1000}, StepCase{ParamCompRatio, 1000, Down, 20},
    StepCase{ParamCompRatio, 1000, Up, std::nullopt}, StepCase{ParamCompRatio, 1, Down, std::nullopt},
    StepCase{ParamCompAttack, 1.0f, Up, 2.2f}, StepCase{ParamCompRelease, 2200, Up, 4700},
    StepCase{ParamCompRelease, 4700, Down, 2200},
    StepCase{ParamGateThreshold, 5, Up, 6},              // beyond the limit, still stepping
    StepCase{ParamGateThreshold, 20, Up, std::nullopt},  // the table's last entry
    StepCase{ParamCompAttack, 10000, Up, std::nullopt},  // likewise, above an attack's maximum
    StepCase{ParamLimitThreshold, -60, Down, std::nullopt}, // the first entry, below the minimum
    StepCase{ParamCompRelease, 0.1f, Down, std::nullopt},
    StepCase{ParamCompRelease, 0.1f, Up, 0.15f},
    StepCase{ParamCompAttack, 1.5f, Up, 1.5f}));           // off the table: the value stays

} // namespace
} // namespace kdm
