/*
 * Checks how a frequency typed into a text box is read and written back. The parser takes the box
 * and a message box: on success it replaces the text with a plain number, on failure it returns
 * false and leaves the text alone. Most failures also report the text and select it, and the
 * number formatting is tested separately at the end.
 */
#include "eq/eq_freq_text.h"

#include "string_box.h"
#include "support/fake_message_box.h"

#include <gtest/gtest.h>

#include <limits>

namespace kdm {
namespace {

TEST(EqFreqText, TypedFrequenciesAreWrittenBackAsPlainNumbers)
{
    // Whatever follows the k is dropped, so 2k5 is 2 * 1000. No range is applied here: -5 and
    // 1000000 pass unchanged.
    const struct {
        const char* Typed;
        const char* Shown;
    } cases[] = {
        {"1.2k", "1200"}, {"2k5", "2000"}, {"1000", "1000"}, {" 31.5 ", "31.5"}, {"20k", "20000"},
        {"0.5k", "500"}, {"1e3", "1000"}, {"1000000", "1000000"}, {"-5", "-5"}, {"0.1", "0.1"},
    };
    for (const auto& c : cases) {
        FakeMessageBox messages;
        StringBox box(QString::fromUtf8(c.Typed));
        EXPECT_TRUE(ParseFreqText(messages, box)) << c.Typed;
        EXPECT_EQ(box.Value, QString::fromUtf8(c.Shown)) << c.Typed;
        EXPECT_TRUE(messages.History.empty()) << c.Typed;
    }
}

TEST(EqFreqText, TextThatIsNoNumberIsReportedAndKept)
{
    // The message quotes only the part before the k, which is empty for a lone k. 1e36 fits a
    // Single by itself, but times 1000 it exceeds the limit of about 3.4e38.
    const struct {
        const char* Typed;
        const char* Reported;
    } cases[] = {
        {"k", " Format Error!"},
        {"abc", "abc Format Error!"},
        {"1.2K", "1.2K Format Error!"}, // only a lower-case k means kHz
        {"x5k", "x5 Format Error!"},
        {"1e39", "1e39 Format Error!"}, // a number, but beyond what a Single holds
        {"1e36k", "1e36 Format Error!"},
    };
    for (const auto& c : cases) {
        FakeMessageBox messages;
        StringBox box(QString::fromUtf8(c.Typed));
        EXPECT_FALSE(ParseFreqText(messages, box)) << c.Typed;
        EXPECT_EQ(box.Value, QString::fromUtf8(c.Typed));
        ASSERT_EQ(messages.History.size(), 1u) << c.Typed;
        EXPECT_EQ(messages.History[0].Prompt, QString::fromUtf8(c.Reported));
        // The whole text is left selected, so the next typing replaces it.
        EXPECT_EQ(box.Selection, (std::pair{0, static_cast<int>(box.Value.size())})) << c.Typed;
    }
}

TEST(EqFreqText, InfiniteIsRefusedWithoutAMessage)
{
    FakeMessageBox messages;
    StringBox box(QStringLiteral("oo"));
    // A false result therefore does not prove that the user has seen a message.
    EXPECT_FALSE(ParseFreqText(messages, box));
    EXPECT_TRUE(messages.History.empty());
    EXPECT_EQ(box.Value, QStringLiteral("oo"));
}

TEST(EqFreqText, PlainNumbersHaveNoExponentAndNoNegativeZero)
{
    EXPECT_EQ(PlainNumberText(20000), QStringLiteral("20000"));
    EXPECT_EQ(PlainNumberText(-0.0f), QStringLiteral("0"));
    // The text has the short decimal form, not the digits of the nearest binary value.
    EXPECT_EQ(PlainNumberText(0.15f), QStringLiteral("0.15"));
    EXPECT_EQ(PlainNumberText(1e7f), QStringLiteral("10000000"));
}

} // namespace
} // namespace kdm
