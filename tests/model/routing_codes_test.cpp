#include "model/routing_codes.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

TEST(AttToCode, TheSevenStepsAndNothingElse)
{
    EXPECT_EQ(AttToCode(0), 0x59);
    EXPECT_EQ(AttToCode(-3), 'S');
    EXPECT_EQ(AttToCode(-6), 'N');
    EXPECT_EQ(AttToCode(-9), 'K');
    EXPECT_EQ(AttToCode(-12), 'H');
    EXPECT_EQ(AttToCode(-15), 'E');
    EXPECT_EQ(AttToCode(-20), 0x40);
    EXPECT_EQ(AttToCode(-4), 0);
    EXPECT_EQ(AttToCode(-25), 0);
    EXPECT_EQ(AttToCode(3), 0);
}

} // namespace
} // namespace kdm
