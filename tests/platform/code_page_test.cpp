/*
 * Checks the conversion between QString and the bytes of a Windows code page in both directions,
 * the length count, and the choice of page by language number. Text the page can hold must come
 * back unchanged. For other text the parameterised cases fix the exact bytes, and the counted
 * length must equal the size of the converted array.
 */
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

// The system's conversion writes its default character for what the code page
// cannot hold, a question mark; never a control character.
struct Unheld {
    const char* Name;
    const char* Text;
    CodePage Page;
    QByteArray Bytes;
};

void PrintTo(const Unheld& unheld, std::ostream* os) { *os << unheld.Name; }

class UnheldCharacter : public ::testing::TestWithParam<Unheld> {};

TEST_P(UnheldCharacter, BecomesAQuestionMark)
{
    const QString text = QString::fromUtf8(GetParam().Text);
    EXPECT_EQ(ToCodePage(text, GetParam().Page), GetParam().Bytes);
    EXPECT_EQ(CodePageLength(text, GetParam().Page), GetParam().Bytes.size());
}

// Question marks go by character, not by UTF-16 unit: the emoji takes two units in a QString but
// gives one mark. The Polish literal is split after \xf3 because the d would otherwise be read as
// a further hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnheldCharacter,
    ::testing::Values(Unheld{"PolishInWestern", "Łódź", CodePage::Western1252, QByteArray("?\xf3" "d?")},
                      Unheld{"GreekInWestern", "Αίθουσα 1", CodePage::Western1252, QByteArray("??????? 1")},
                      Unheld{"ChineseInWestern", "会议", CodePage::Western1252, QByteArray("??")},
                      Unheld{"EmojiInWestern", "A😀B", CodePage::Western1252, QByteArray("A?B")},
                      Unheld{"HangulInJapanese", "회의실A", CodePage::Japanese932, QByteArray("???A")}),
    [](const ::testing::TestParamInfo<Unheld>& info) { return std::string(info.param.Name); });

TEST(CodePage, NameThatWasNeverSetShowsAsZeroBytesNotAsText)
{
    // The count constructor keeps all eight zero bytes, so a conversion that stopped at the first
    // zero would give size 0.
    const QByteArray zeros(8, '\0');
    EXPECT_EQ(FromCodePage(zeros, CodePage::Western1252).size(), 8);
}

} // namespace
} // namespace kdm
