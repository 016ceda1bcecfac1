#include "model/routing_codes.h"

#include <gtest/gtest.h>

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

TEST(IsRoutingAtt, OnlyLevelsARoutingCodeStandsFor)
{
    for (const Integer att : {0, -1, -4, -5, -20, -24, -25, -33, -99})
        EXPECT_TRUE(IsRoutingAtt(att)) << att;
    for (const Integer att : {1, -26, -31, -32, -98, -100})
        EXPECT_FALSE(IsRoutingAtt(att)) << att;
}

} // namespace
} // namespace kdm
