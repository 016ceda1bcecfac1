#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

TEST(CodePage, WesternTextsRoundTripThroughWindows1252)
{
    const QString text = QString::fromUtf8("Saal € é");
    const QByteArray bytes = ToCodePage(text, CodePage::Western1252);
    EXPECT_EQ(bytes, QByteArray("Saal \x80 \xe9"));
    EXPECT_EQ(FromCodePage(bytes, CodePage::Western1252), text);
}

TEST(CodePage, JapaneseTextsTakeTwoBytesACharacter)
{
    const QString text = QString::fromUtf8("会議室");
    EXPECT_EQ(CodePageLength(text, CodePage::Japanese932), 6);
    EXPECT_EQ(FromCodePage(ToCodePage(text, CodePage::Japanese932), CodePage::Japanese932), text);
    EXPECT_EQ(CodePageForLanguage(81), CodePage::Japanese932);
    EXPECT_EQ(CodePageForLanguage(1), CodePage::Western1252);
}

TEST(CodePage, NameThatWasNeverSetShowsAsZeroBytesNotAsText)
{
    const QByteArray zeros(8, '\0');
    EXPECT_EQ(FromCodePage(zeros, CodePage::Western1252).size(), 8);
}

} // namespace
} // namespace kdm
