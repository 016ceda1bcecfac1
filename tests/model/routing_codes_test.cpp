#include "model/routing_codes.h"

#include "model/value_codes.h"

#include <gtest/gtest.h>

#include <map>

namespace kdm {
namespace {

TEST(AttToCode, TheSevenStepsOfTheRoutingScreen)
{
    EXPECT_EQ(AttToCode(0), 0x59);
    EXPECT_EQ(AttToCode(-3), 'S');
    EXPECT_EQ(AttToCode(-6), 'N');
    EXPECT_EQ(AttToCode(-9), 'K');
    EXPECT_EQ(AttToCode(-12), 'H');
    EXPECT_EQ(AttToCode(-15), 'E');
    EXPECT_EQ(AttToCode(-20), 0x40);
}

// Whatever level code a routing reply carries ('0' to 'Y'), the attenuation it
// is held as travels back as the code of that level.
TEST(CodeToAtt, EveryRoutingCodeIsHeldAsALevelThatTravelsBack)
{
    for (int code = '0'; code <= 'Y'; ++code) {
        const Integer att = CodeToAtt(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(IsRoutingAtt(att)) << char(code);
        EXPECT_EQ(CodeToAtt(AttToCode(att)), att) << char(code);
    }
    EXPECT_EQ(CodeToAtt('0'), -99);
    EXPECT_EQ(CodeToAtt(';'), -25);
    EXPECT_EQ(CodeToAtt('8'), -33); // -32.5 dB
    EXPECT_EQ(AttToCode(-33), '8');
    EXPECT_EQ(CodeToAtt(':'), -28); // -27.5 dB
    EXPECT_EQ(AttToCode(-28), ':');
}

// Whatever code a routing reply carries ('0' to 'Y'), the cross-point goes
// back to the device as that code, stands for the level the code names, and
// holds a level the file keeps.
TEST(CrossPointCode, EveryRoutingCodeGoesBackAsItCame)
{
    for (int code = '0'; code <= 'Y'; ++code) {
        RoutingRow row;
        SetCrossPointFromCode(row, 11, static_cast<std::uint8_t>(code));
        EXPECT_EQ(CrossPointCode(row, 11), code) << char(code);
        EXPECT_EQ(CrossPointLevel(row, 11), CharToLevel(static_cast<std::uint8_t>(code))) << char(code);
        EXPECT_TRUE(IsRoutingAtt(row.Att[11])) << char(code);
        EXPECT_EQ(row.Att[11], CodeToAtt(static_cast<std::uint8_t>(code))) << char(code);
    }
}

// The five levels between whole dB near 0 dB are held rounded away from
// 0 dB, with the device's code beside them; every other code is its level's.
TEST(CrossPointCode, OnlyTheHalfStepsKeepTheDevicesCode)
{
    const std::map<char, Integer> halves{{'P', -5}, {'R', -4}, {'T', -3}, {'V', -2}, {'X', -1}};
    for (int code = '0'; code <= 'Y'; ++code) {
        RoutingRow row;
        SetCrossPointFromCode(row, 0, static_cast<std::uint8_t>(code));
        const auto half = halves.find(static_cast<char>(code));
        if (half == halves.end()) {
            EXPECT_EQ(row.DeviceCode[0], 0) << char(code);
            continue;
        }
        EXPECT_EQ(row.Att[0], half->second) << char(code);
        EXPECT_EQ(row.DeviceCode[0], code);
    }
}

TEST(CrossPointCode, ALevelChosenReplacesTheDevicesCode)
{
    RoutingRow row;
    SetCrossPointFromCode(row, 3, 'T'); // -2.5 dB, held as -3
    ASSERT_EQ(row.Att[3], -3);
    SetCrossPointAtt(row, 3, -3); // the user's -3 dB, the same whole level
    EXPECT_EQ(CrossPointCode(row, 3), 'S');
    EXPECT_EQ(CrossPointLevel(row, 3), -3.0f);
    SetCrossPointFromCode(row, 3, 'P');
    SetCrossPointAtt(row, 3, -6);
    EXPECT_EQ(CrossPointCode(row, 3), 'N');
}

// A held level changed by any other way (start-up sets every point to 0 dB)
// no longer goes as the code it replaced.
TEST(CrossPointCode, ACodeLeftBesideAnotherLevelIsNotSent)
{
    RoutingRow row;
    SetCrossPointFromCode(row, 15, 'X');
    row.Att[15] = 0;
    EXPECT_EQ(CrossPointCode(row, 15), 'Y');
    EXPECT_EQ(CrossPointLevel(row, 15), 0.0f);
}

TEST(IsRoutingAtt, OnlyLevelsARoutingCodeStandsFor)
{
    for (const Integer att : {0, -1, -4, -5, -20, -24, -25, -33, -99})
        EXPECT_TRUE(IsRoutingAtt(att)) << att;
    for (const Integer att : {1, -26, -31, -32, -98, -100})
        EXPECT_FALSE(IsRoutingAtt(att)) << att;
}

} // namespace
} // namespace kdm
