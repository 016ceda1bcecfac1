/*
 * Checks that the device's codes and the values they stand for convert both ways: through tables
 * for levels, attenuation steps, frequencies, Q, gain and meters, and through the band, delay,
 * digit, memory selector and flag conversions. The table checks are rows of data: a case struct
 * pairs a function pointer with input and expected result, and a parameterised test runs once per
 * row. The round-trip suite walks the real tables instead, so it catches a shifted base or swapped
 * entries that the hand-picked rows could miss. Floating values are compared exactly, because
 * decoding is expected to return the table entry itself.
 */
#include "model/value_codes.h"

#include "model/value_tables.h"

#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <vector>

namespace kdm {
namespace {

// Used only as an input: NaN is unequal even to itself, so a row expecting it could never pass
// EXPECT_EQ.
constexpr Single NaN = std::numeric_limits<Single>::quiet_NaN();
constexpr Single Inf = std::numeric_limits<Single>::infinity();

using Encoder = std::uint8_t (*)(Single);
using Decoder = Single (*)(std::uint8_t);

struct EncodeCase {
    const char* what;
    Encoder encode;
    Single value;
    std::uint8_t expected;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its
// type; without it a failing row would be shown as raw bytes.
void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.what << "(" << c.value << ")"; }

class ValueEncoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(ValueEncoding, GivesTheStepsCode)
{
    const EncodeCase& c = GetParam();
    EXPECT_EQ(c.encode(c.value), c.expected) << c.what << "(" << c.value << ")";
}

// In the rising tables a value between two steps takes the first entry not below it: gain 0.2 is
// past 0 ('N') and so gives 'O'. The Step table falls from 99 to 0, so its first entry not above
// the value is the smaller neighbour. Values beyond either end clamp, and NaN gives the first code
// in all five encoders, which means -99 for a level but 99 for a step.
INSTANTIATE_TEST_SUITE_P(Codes, ValueEncoding, ::testing::Values(
    EncodeCase{"Level", LevelToChar, -99, '0'},
    EncodeCase{"Level", LevelToChar, 0, 'Y'},
    EncodeCase{"Level", LevelToChar, 20, 'v'},
    EncodeCase{"Level", LevelToChar, -27, ';'},      // between steps: the upper one, -25
    EncodeCase{"Level", LevelToChar, -20, '@'},      // routing attenuations ride on level codes
    EncodeCase{"Level", LevelToChar, -3, 'S'},
    EncodeCase{"Level", LevelToChar, 25, 'v'},       // beyond the table: the end entry
    EncodeCase{"Level", LevelToChar, -200, '0'},
    EncodeCase{"Level", LevelToChar, Inf, 'v'},
    EncodeCase{"Level", LevelToChar, NaN, '0'},
    EncodeCase{"Step", StepToChar, 99, '0'},
    EncodeCase{"Step", StepToChar, 0, 'Y'},
    EncodeCase{"Step", StepToChar, 27.5f, ':'},      // first entry not above: 27
    EncodeCase{"Step", StepToChar, 3.7f, 'R'},       // 3.5 dB is index 34
    EncodeCase{"Step", StepToChar, 150, '0'},
    EncodeCase{"Step", StepToChar, -1, 'Y'},
    EncodeCase{"Step", StepToChar, NaN, '0'},
    EncodeCase{"Freq", FreqToChar, 1000, 'N'},
    EncodeCase{"Freq", FreqToChar, 1001, 'O'},
    EncodeCase{"Freq", FreqToChar, 15000, '}'},      // no 15 kHz step: 16 kHz
    EncodeCase{"Freq", FreqToChar, 10, ' '},
    EncodeCase{"Freq", FreqToChar, 30000, '~'},
    EncodeCase{"Freq", FreqToChar, NaN, ' '},
    EncodeCase{"Q", QToChar, 1.0f, ':'},
    EncodeCase{"Q", QToChar, 0.16f, '1'},
    EncodeCase{"Q", QToChar, 40, 'J'},
    EncodeCase{"Q", QToChar, NaN, '0'},
    EncodeCase{"Gain", GainToChar, 0, 'N'},
    EncodeCase{"Gain", GainToChar, 0.2f, 'O'},
    EncodeCase{"Gain", GainToChar, -40, '0'},
    EncodeCase{"Gain", GainToChar, NaN, '0'}));

struct DecodeCase {
    const char* what;
    Decoder decode;
    std::uint8_t code;
    Single expected;
};

// The cast makes the code print as a number; a uint8_t would be streamed as a character, and rows
// such as 0 and 0x1F have no visible one.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.what << "(" << int(c.code) << ")"; }

class ValueDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(ValueDecoding, GivesTheStepOrTheNearestEnd)
{
    const DecodeCase& c = GetParam();
    EXPECT_EQ(c.decode(c.code), c.expected) << c.what << "(" << int(c.code) << ")";
}

// Any byte must decode to a table entry, so an index off either end is clamped. For a level, 'w'
// is 119 - 48 = 71, one past the last index 70, and gives 20; for a frequency, byte 0 is 32 below
// the base and gives the first entry, 25.
INSTANTIATE_TEST_SUITE_P(Codes, ValueDecoding, ::testing::Values(
    DecodeCase{"Freq", CharToFreq, '~', 20000},
    DecodeCase{"Freq", CharToFreq, 'N', 1000},
    DecodeCase{"Freq", CharToFreq, 0x1F, 25},
    DecodeCase{"Freq", CharToFreq, 0x7F, 20000},
    DecodeCase{"Freq", CharToFreq, 0, 25},
    DecodeCase{"Q", CharToQ, '.', 0.15f},           // admitted by the reply check, below the codes
    DecodeCase{"Q", CharToQ, '/', 0.15f},
    DecodeCase{"Q", CharToQ, 'K', 22},
    DecodeCase{"Gain", CharToGain, 'l', 15},
    DecodeCase{"Gain", CharToGain, 'N', 0},
    DecodeCase{"Gain", CharToGain, 'm', 15},
    DecodeCase{"Level", CharToLevel, 'v', 20},
    DecodeCase{"Level", CharToLevel, 'w', 20},      // admitted by the reply check, one past the codes
    DecodeCase{"Level", CharToLevel, 255, 20},
    DecodeCase{"Level", CharToLevel, '/', -99},
    DecodeCase{"Meter", CharToMeter, '=', 0},
    DecodeCase{"Meter", CharToMeter, '@', 3},
    DecodeCase{"Meter", CharToMeter, 'v', 3},
    DecodeCase{"Step", CharToStep, 'R', 3.5f},
    DecodeCase{"Step", CharToStep, 'Z', 0},
    DecodeCase{"Step", CharToStep, ' ', 99}));

// Entry i of the table has the code base + i. The span only views the table, which must outlive
// the test run.
struct CodeRange {
    const char* what;
    std::span<const Single> table;
    std::uint8_t base;
    Encoder encode;
    Decoder decode;
};

void PrintTo(const CodeRange& c, std::ostream* os) { *os << c.what; }

class ValueRoundTrip : public ::testing::TestWithParam<CodeRange> {};

TEST_P(ValueRoundTrip, EveryEntryComesBackExactly)
{
    const CodeRange& c = GetParam();
    for (std::size_t i = 0; i < c.table.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(c.base + i);
        // Meters have no encoder, so their row holds a null pointer here and only the decoding
        // half is checked.
        if (c.encode)
            EXPECT_EQ(c.encode(c.table[i]), code) << c.what << " index " << i;
        EXPECT_EQ(c.decode(code), c.table[i]) << c.what << " index " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, ValueRoundTrip, ::testing::Values(
    CodeRange{"Freq", FreqTable, ' ', FreqToChar, CharToFreq},
    CodeRange{"Q", QTable, '0', QToChar, CharToQ},
    CodeRange{"Gain", GainTable, '0', GainToChar, CharToGain},
    CodeRange{"Level", FaderLevelTable, '0', LevelToChar, CharToLevel},
    CodeRange{"Meter", MeterLevelTable, '0', nullptr, CharToMeter},
    CodeRange{"Step", AttStepTable, '0', StepToChar, CharToStep}));

// Each band takes three bytes. Starting at offset 2, the first fills bytes 2 to 4 and the second
// bytes 5 to 7; the '*' filler at 0, 1 and 8 shows that nothing outside them is written.
TEST(EqBandCodec, EncodesFrequencyQAndGainInThatOrder)
{
    const std::vector<EqBand> bands{{1000, 1.0f, 0}, {20000, 22, 15}};
    std::vector<std::uint8_t> buf(9, '*');
    EqBandCodec::Encode(bands, buf, 2);
    EXPECT_EQ(buf, (std::vector<std::uint8_t>{'*', '*', 'N', ':', 'N', '~', 'J', 'l', '*'}));
}

TEST(EqBandCodec, DecodesTheBytesItEncoded)
{
    // These are all table steps; a value between steps would come back rounded and the comparison
    // would fail.
    const std::vector<EqBand> bands{{25, 0.15f, -15}, {474, 3.3f, 2.5f}, {16000, 8.2f, -0.5f}};
    std::vector<std::uint8_t> buf(12);
    EqBandCodec::Encode(bands, buf, 3);
    std::vector<EqBand> back(3);
    EqBandCodec::Decode(buf, 3, back);
    EXPECT_EQ(back, bands);
}

// A band is written or read whole or not at all. From offset 1 in 8 bytes, two bands fill bytes 1
// to 6; the third would need bytes 7 to 9, so byte 7 keeps its '*'.
TEST(EqBandCodec, StopsAtTheLastBandThatFitsTheBuffer)
{
    std::vector<EqBand> bands(3, EqBand{1000, 1.0f, 0});
    std::vector<std::uint8_t> buf(8, '*');
    EqBandCodec::Encode(bands, buf, 1);
    EXPECT_EQ(buf, (std::vector<std::uint8_t>{'*', 'N', ':', 'N', 'N', ':', 'N', '*'}));

    std::vector<EqBand> decoded(3);
    // From offset 4 only bytes 4 to 6 make a full band, so decoded[0] is set and decoded[1] keeps
    // its default value.
    EqBandCodec::Decode(buf, 4, decoded);
    EXPECT_EQ(decoded[0], (EqBand{1000, 1.0f, 0}));
    EXPECT_EQ(decoded[1], EqBand{});
    EqBandCodec::Decode(buf, 100, decoded); // a start past the end touches nothing
    EXPECT_EQ(decoded[1], EqBand{});
}

// The unit is the index into delays: 0 for milliseconds, 1 for metres, 2 for feet. Only that slot
// decides the code, which is why the first row can hold 99 in the other two.
struct DelayCase {
    int unit;
    std::array<Single, 3> delays;
    std::uint8_t expected;
};

void PrintTo(const DelayCase& c, std::ostream* os)
{
    *os << "unit " << c.unit << " {" << c.delays[0] << ", " << c.delays[1] << ", " << c.delays[2] << "}";
}

class DelayEncoding : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayEncoding, GivesTheNearestStepOfTheUnit)
{
    const DelayCase& c = GetParam();
    EXPECT_EQ(DelayCodec::Encode(c.unit, c.delays), c.expected)
        << "unit " << c.unit << " ms " << c.delays[0] << " m " << c.delays[1] << " ft " << c.delays[2];
}

// Codes run from '0' to 'd', steps 0 to 52. A step is 2.9 ms, so 4.0 ms is 1.38 steps and gives
// '1', and 3 steps are 8.7 ms. Metres count one per step. Feet are matched exactly against a
// table, so 10.05 falls to '0' although 10.0 is close by. A unit outside 0 to 2 also gives '0'.
INSTANTIATE_TEST_SUITE_P(Codes, DelayEncoding, ::testing::Values(
    DelayCase{0, {8.7f, 99, 99}, '3'},
    DelayCase{0, {150.8f, 0, 0}, 'd'},
    DelayCase{0, {4.0f, 0, 0}, '1'},
    DelayCase{0, {500, 0, 0}, 'd'},
    DelayCase{0, {-3, 0, 0}, '0'},
    DelayCase{0, {NaN, 0, 0}, '0'},
    DelayCase{0, {Inf, 0, 0}, 'd'},
    DelayCase{1, {0, 3, 0}, '3'},
    DelayCase{1, {0, 2.5f, 0}, '2'},                 // halves go to the even step
    DelayCase{1, {0, 3.5f, 0}, '4'},
    DelayCase{1, {0, 60, 0}, 'd'},
    DelayCase{1, {0, NaN, 0}, '0'},
    DelayCase{2, {0, 0, 10.0f}, '3'},
    DelayCase{2, {0, 0, 173.3f}, 'd'},
    DelayCase{2, {0, 0, 10.05f}, '0'},              // not a table entry
    DelayCase{2, {0, 0, NaN}, '0'},
    DelayCase{3, {8.7f, 3, 10.0f}, '0'}));

TEST(DelayCodec, EveryStepComesBackInEveryUnit)
{
    for (int unit = 0; unit < 3; ++unit) {
        for (std::uint8_t code = '0'; code <= 'd'; ++code) {
            // A fresh array for each code keeps the previous step's value from hiding a decode
            // that wrote nothing.
            std::array<Single, 3> delays{};
            DelayCodec::Decode(unit, code, delays);
            EXPECT_EQ(DelayCodec::Encode(unit, delays), code) << "unit " << unit;
        }
    }
}

TEST(DelayCodec, DecodesThreeStepsToExactlyTheUnitsValue)
{
    // The array is deliberately kept between the calls: each decode must set its own unit's slot
    // and leave those already filled alone.
    std::array<Single, 3> delays{};
    DelayCodec::Decode(0, '3', delays);
    EXPECT_EQ(delays, (std::array<Single, 3>{8.7f, 0, 0}));
    DelayCodec::Decode(1, '3', delays);
    EXPECT_EQ(delays, (std::array<Single, 3>{8.7f, 3, 0}));
    DelayCodec::Decode(2, '3', delays);
    EXPECT_EQ(delays, (std::array<Single, 3>{8.7f, 3, 10.0f}));
}

TEST(DelayCodec, ClampsCodesOutsideTheStepsAndIgnoresUnknownUnits)
{
    std::array<Single, 3> delays{1, 2, 3};
    // 'e' is one past the last code 'd' and '/' one below '0', so they clamp to 173.3 ft and 0 ms.
    DelayCodec::Decode(2, 'e', delays);
    EXPECT_EQ(delays[2], 173.3f);
    DelayCodec::Decode(0, '/', delays);
    EXPECT_EQ(delays[0], 0.0f);
    // Units 3 and -1 would index outside the three slots, so decoding must leave the whole array
    // as it was.
    const auto before = delays;
    DelayCodec::Decode(3, '3', delays);
    DelayCodec::Decode(-1, '3', delays);
    EXPECT_EQ(delays, before);
}

TEST(Digits, CountOnPastNineAndStayWithinAByte)
{
    EXPECT_EQ(DigitToChar(0), '0');
    EXPECT_EQ(DigitToChar(10), ':');
    EXPECT_EQ(DigitToChar(-1), '0');
    // The result is limited before it is narrowed: 48 + 1000 = 1048 would otherwise wrap to 24 in
    // a byte.
    EXPECT_EQ(DigitToChar(1000), 255);
    EXPECT_EQ(CharToDigit(';'), 11);
    // This direction does not clamp, so a caller can get a negative number: ' ' is 32 - 48 = -16.
    EXPECT_EQ(CharToDigit(' '), -16);
}

// 0 stands for the current settings and 1 to 20 for the scenes, '0' to 'D'. Both directions clamp,
// so 21 and 'E' both end at scene 20.
TEST(MemorySelector, AddressesTheCurrentSettingsOrOneOfTwentyScenes)
{
    EXPECT_EQ(MemorySelectorToChar(0), '0');
    EXPECT_EQ(MemorySelectorToChar(20), 'D');
    EXPECT_EQ(MemorySelectorToChar(21), 'D');
    EXPECT_EQ(MemorySelectorToChar(-1), '0');
    EXPECT_EQ(CharToMemorySelector('D'), 20);
    EXPECT_EQ(CharToMemorySelector('E'), 20);
    EXPECT_EQ(CharToMemorySelector('/'), 0);
}

TEST(FlagSet, EveryCombinationOfSixFlagsComesBack)
{
    for (int bits = 0; bits < 64; ++bits) {
        std::array<Boolean, 6> flags{};
        for (int i = 0; i < 6; ++i)
            flags[i] = toBoolean((bits >> i) & 1);
        const std::uint8_t set = FlagSetToChar(flags);
        // Flag i is bit i, added to the base '@' (64), so the codes run from 64 to 127.
        EXPECT_EQ(set, '@' + bits);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(FlagInSet(set, i), flags[i]) << "bits " << bits << " flag " << i;
    }
}

TEST(FlagSet, CarriesAtMostSixFlags)
{
    const std::array<Boolean, 8> all{True, True, True, True, True, True, True, True};
    // The seventh and eighth flags are dropped; six set flags give 64 + 63 = 127.
    EXPECT_EQ(FlagSetToChar(all), 127);
    // A shorter list leaves the remaining flags clear: flags 0 and 2 give 64 + 1 + 4 = 69, which
    // is 'E'.
    EXPECT_EQ(FlagSetToChar(std::array<Boolean, 3>{True, False, True}), 'E');
    // Bit 6 belongs to the base and is set in every code, so index 6 must read as False even
    // though the bit is there.
    EXPECT_EQ(FlagInSet(0xFF, 6), False);
    EXPECT_EQ(FlagInSet(0xFF, 7), False);
    EXPECT_EQ(FlagInSet(0xFF, -1), False);
    EXPECT_EQ(FlagInSet('H', 3), True);
    EXPECT_EQ(FlagInSet('H', 0), False);
}

} // namespace
} // namespace kdm
