/*
 * Checks that VersionValue reads a number despite blanks around it or letters after it, and gives
 * 0 when the text starts with none.
 */
#include "model/version_value.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

TEST(VersionValue, ReadsTheLeadingNumberOfTheTrimmedText)
{
    struct Case { const char* text; double value; };
    // A lone point has no digits, so it counts as no number.
    for (const Case c : {Case{"1.30", 1.3}, Case{"1.2", 1.2}, Case{"1.20", 1.2}, Case{" 1.1 ", 1.1},
                         Case{"1.0 ", 1.0}, Case{"1.04    ", 1.04}, Case{"1.3x", 1.3}, Case{"", 0},
                         Case{"abcd", 0}, Case{".", 0}, Case{"2", 2}}) {
        EXPECT_DOUBLE_EQ(VersionValue(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(VersionValue("1.2"), VersionValue("1.20")); // versions compare by value
}

} // namespace
} // namespace kdm
