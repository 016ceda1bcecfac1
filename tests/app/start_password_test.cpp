/*
 * Follows the start password from its file to the comparison with what is typed. ProtectFileText
 * writes a line with a flag and a quoted field, ParseProtectFile reads it back under a given code
 * page, and PasswordMatches compares a password with the stored field. That field holds either the
 * plain password of an earlier installation or a hash, a text of four parts joined by dollar signs
 * that carries its own iteration count. The tests cover both forms, their reading under two code
 * pages, and damage to the hash.
 */
#include "app/start_password.h"

#include <QStringList>

#include <ostream>
#include <gtest/gtest.h>

namespace kdm {
namespace {

// Enough to check the stored form; the full count costs seconds per hash.
constexpr int FormHashIterations = 2;

TEST(StartPassword, FileFormsAreRead)
{
    // For rows that must not parse, enabled and stored are only fillers, as the loop leaves such a
    // row before looking at them.
    struct Case {
        const char* text;
        bool parsed;
        bool enabled;
        const char* stored;
    };
    // An empty file is a valid setting with protection off, while content that breaks the form
    // gives no setting at all. A caller must keep the two apart.
    const Case cases[] = {
        {"", true, false, ""},
        {"#TRUE#,\"abc\"\r\n", true, true, "abc"},
        {"#FALSE#,\"abc\"\r\n", true, false, "abc"},
        {"#TRUE#,\"first\"\r\n#FALSE#,\"\"\r\n", true, false, ""}, // the last line decides
        {"#TRUE#,\"a b \"\r\n", true, true, "a b "},                // blanks count
        {"#TRUE#,\"x\"", true, true, "x"},                          // no line end after the last line
        {"#MAYBE#,\"x\"\r\n", false, false, ""},
        {"#TRUE#\r\n", false, false, ""},
        {"#TRUE#,x\r\n", false, false, ""},
        {"\x01\x02garbage", false, false, ""},
    };
    for (const Case& c : cases) {
        const auto setting = ParseProtectFile(QByteArray(c.text), CodePage::Western1252);
        ASSERT_EQ(setting.has_value(), c.parsed) << c.text;
        if (!setting)
            continue;
        EXPECT_EQ(setting->ProtectEnabled, c.enabled) << c.text;
        EXPECT_EQ(setting->Stored, QString::fromLatin1(c.stored)) << c.text;
    }
}

TEST(StartPassword, PlainFormOfAnEarlierInstallationIsComparedExactly)
{
    const auto setting = ParseProtectFile("#TRUE#,\"Pass 1\"\r\n", CodePage::Western1252);
    ASSERT_TRUE(setting);
    // The plain form is told from the hashed one by the stored text itself; taken for a hash, an
    // old password would never match.
    EXPECT_FALSE(IsHashedForm(setting->Stored));
    EXPECT_TRUE(PasswordMatches(setting->Stored, QStringLiteral("Pass 1")));
    EXPECT_FALSE(PasswordMatches(setting->Stored, QStringLiteral("pass 1")));
    EXPECT_FALSE(PasswordMatches(setting->Stored, QStringLiteral("Pass 1 ")));
}

struct CodePageCase {
    const char* Name;
    CodePage Page;
    QByteArray Field; // the bytes between the quotes, as an earlier installation wrote them
    QString Password;
};

void PrintTo(const CodePageCase& c, std::ostream* os) { *os << c.Name; }

class PlainFormCodePage : public testing::TestWithParam<CodePageCase> {};

// Earlier installations wrote the plain password in the system's code page,
// not in UTF-8: read otherwise, a password with a letter beyond ASCII would
// never match again and the program would stay locked.
TEST_P(PlainFormCodePage, IsReadInTheSystemsCodePage)
{
    const CodePageCase& c = GetParam();
    // The field is joined in as raw bytes, so it is the parser that decodes them and not a
    // conversion in the test.
    const auto setting = ParseProtectFile("#TRUE#,\"" + c.Field + "\"\r\n", c.Page);
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->Stored, c.Password);
    EXPECT_TRUE(PasswordMatches(setting->Stored, c.Password));
}

// In page 1252 byte E9 is "é" and byte 80 the euro sign; in page 932 a katakana here takes two
// bytes, so six bytes become three characters. The euro literal is split in two because a hex
// escape takes in every hex digit that follows: unsplit, the digits 100 would become part of it.
INSTANTIATE_TEST_SUITE_P(Cases, PlainFormCodePage, testing::Values(
    CodePageCase{"WesternAccent", CodePage::Western1252, "caf\xE9", QStringLiteral(u"caf\u00E9")},
    CodePageCase{"WesternEuroSign", CodePage::Western1252, "\x80" "100", QStringLiteral(u"\u20AC100")},
    CodePageCase{"JapaneseKatakana", CodePage::Japanese932, "\x83\x65\x83\x58\x83\x67",
                 QStringLiteral(u"\u30C6\u30B9\u30C8")},
    CodePageCase{"JapaneseAscii", CodePage::Japanese932, "Pass 1", QStringLiteral("Pass 1")}),
    [](const testing::TestParamInfo<CodePageCase>& info) { return std::string(info.param.Name); });

// The accent goes into the hash and not into the file's text, so the choice of page must make no
// difference to the match.
TEST(StartPassword, HashedFormIsReadUnderEitherCodePage)
{
    const QByteArray text = ProtectFileText(true, QStringLiteral(u"caf\u00E9"), FormHashIterations);
    for (CodePage page : {CodePage::Western1252, CodePage::Japanese932}) {
        const auto setting = ParseProtectFile(text, page);
        ASSERT_TRUE(setting);
        EXPECT_TRUE(IsHashedForm(setting->Stored));
        EXPECT_TRUE(PasswordMatches(setting->Stored, QStringLiteral(u"caf\u00E9")));
    }
}

TEST(StartPassword, WrittenFileHoldsOnlyTheHashedForm)
{
    const QByteArray text = ProtectFileText(true, QStringLiteral("secret"), FormHashIterations);
    EXPECT_FALSE(text.contains("secret"));
    EXPECT_TRUE(text.endsWith("\"\r\n"));
    const auto setting = ParseProtectFile(text, CodePage::Western1252);
    ASSERT_TRUE(setting);
    EXPECT_TRUE(setting->ProtectEnabled);
    EXPECT_TRUE(IsHashedForm(setting->Stored));
    // A hash is longer than a password may be, so the length limit must not be applied to the
    // stored text: cutting it would spoil the hash.
    EXPECT_GT(setting->Stored.size(), PasswordMaxChars);
    EXPECT_TRUE(PasswordMatches(setting->Stored, QStringLiteral("secret")));
    EXPECT_FALSE(PasswordMatches(setting->Stored, QStringLiteral("secreT")));
    EXPECT_FALSE(PasswordMatches(setting->Stored, QString()));
}

// Without a password the field stays empty; it must not come back as the hash of an empty text.
TEST(StartPassword, EmptyPasswordTurnsProtectionOff)
{
    const auto setting = ParseProtectFile(ProtectFileText(false, QString()), CodePage::Western1252);
    ASSERT_TRUE(setting);
    EXPECT_FALSE(setting->ProtectEnabled);
    EXPECT_TRUE(setting->Stored.isEmpty());
}

// Called without a salt, HashPassword takes a new one each time. Both results still match, because
// the stored text brings along the salt it was made with.
TEST(StartPassword, SaltMakesEveryHashDifferent)
{
    const QString first = HashPassword(QStringLiteral("same"), FormHashIterations);
    const QString second = HashPassword(QStringLiteral("same"), FormHashIterations);
    EXPECT_NE(first, second);
    EXPECT_TRUE(PasswordMatches(first, QStringLiteral("same")));
    EXPECT_TRUE(PasswordMatches(second, QStringLiteral("same")));
    // The same salt gives the same hash: the salt is what differs.
    EXPECT_EQ(HashPassword(QStringLiteral("same"), "0123456789abcdef", FormHashIterations),
              HashPassword(QStringLiteral("same"), "0123456789abcdef", FormHashIterations));
}

TEST(StartPassword, DamagedHashedFormMatchesNothing)
{
    const QString stored = HashPassword(QStringLiteral("pw"), FormHashIterations);
    // The dollar signs on both sides, here "$2$", keep the replacement from hitting a 2 inside the
    // salt or the key.
    const QString count = QStringLiteral("$%1$").arg(FormHashIterations);
    // The damage in turn: four characters cut from the end, a fifth part added, and the iteration
    // count set to 0. The last works on a copy, as replace changes the string it is called on.
    for (const QString& damaged : {stored.left(stored.size() - 4), stored + QStringLiteral("$x"),
                                   QString(stored).replace(count, QStringLiteral("$0$"))}) {
        EXPECT_FALSE(PasswordMatches(damaged, QStringLiteral("pw"))) << damaged.toStdString();
    }
}

struct KeyByte {
    const char* Name;
    // Works out the position from the key's length, so the cases hold for a key of another size.
    qsizetype (*Index)(qsizetype keySize);
};

void PrintTo(const KeyByte& byte, std::ostream* os) { *os << byte.Name; }

class StoredKeyByteChanged : public testing::TestWithParam<KeyByte> {};

// A stored hash that differs from the right one in a single byte of its key,
// wherever it stands, lets the right password in no more.
TEST_P(StoredKeyByteChanged, RefusesTheRightPassword)
{
    const QString password = QStringLiteral("Secret12");
    // The fixed salt gives all three cases the same stored text. It is shown to match before it is
    // changed, so the later refusal can come only from the changed byte.
    const QString stored = HashPassword(password, "0123456789abcdef", FormHashIterations);
    ASSERT_TRUE(PasswordMatches(stored, password));
    QStringList parts = stored.split(QLatin1Char('$'));
    // The iteration count is part 1 and the key, in Base64, part 3; the test changes the key and
    // joins the parts again.
    ASSERT_EQ(parts.size(), 4);
    QByteArray key = QByteArray::fromBase64(parts[3].toLatin1());
    // With fewer than three bytes the positions would coincide: for two bytes, both the middle and
    // the last are index 1.
    ASSERT_GT(key.size(), 2);

    // Flipping one bit is certain to change the byte and keeps the key's length, so the text stays
    // well formed and only the comparison can refuse it.
    key[GetParam().Index(key.size())] ^= 1;
    parts[3] = QString::fromLatin1(key.toBase64());

    EXPECT_FALSE(PasswordMatches(parts.join(QLatin1Char('$')), password));
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredKeyByteChanged,
                         testing::Values(KeyByte{"First", [](qsizetype) -> qsizetype { return 0; }},
                                         KeyByte{"Middle", [](qsizetype size) { return size / 2; }},
                                         KeyByte{"Last", [](qsizetype size) { return size - 1; }}),
                         [](const testing::TestParamInfo<KeyByte>& info) { return std::string(info.param.Name); });

// The one hash at the full count: what the program writes must carry it.
TEST(StartPassword, WrittenFormCarriesTheFullIterationCount)
{
    // No count is passed, so the default applies. value(1) gives an empty string if the part does
    // not exist, which fails the comparison instead of reading out of range.
    const auto setting = ParseProtectFile(ProtectFileText(true, QStringLiteral("secret")), CodePage::Western1252);
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->Stored.split(QLatin1Char('$')).value(1), QStringLiteral("100000"));
}

} // namespace
} // namespace kdm
