/*
 * Pins the rules that lead from a typed save name to a file name: which characters the name box
 * refuses, how the text is cut to a base name, and whether a whole name can be used.
 */
#include "app/save_name.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

TEST(SaveName, TheNameBoxRefusesTheCharactersAFileNameMustNotHold)
{
    for (const QChar c : QStringLiteral("!\"*,/:;<>?\\|"))
        EXPECT_TRUE(IsRefusedNameCharacter(c)) << c.toLatin1();
    for (const QChar c : QStringLiteral("aZ09 .-_()&'#é"))
        EXPECT_FALSE(IsRefusedNameCharacter(c)) << int(c.unicode());
}

// The first dot decides, not the last, so "my.set.q4t" gives "my" and a name that starts with a
// dot gives an empty base.
TEST(SaveName, TypedNamesAreTrimmedAndCutAtTheFirstDot)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  my.set.q4t ", "my"}, {"venue", "venue"}, {"hall b.csv", "hall b"}, {".q4t", ""}, {"   ", ""},
    };
    for (const auto& [typed, base] : cases)
        EXPECT_EQ(SaveBaseName(QString::fromUtf8(typed)), QString::fromUtf8(base)) << typed;
}

// The limit is 255 bytes, not characters: 251 letters and the four of ".q4t" just fit. An "ä"
// takes two bytes in UTF-8, so 126 of them make 252 + 4 = 256 and fail.
TEST(SaveName, AWholeNameIsCheckedAsAFileSystemWouldTakeIt)
{
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("venue.q4t"), true},
        {QStringLiteral("Hall B (2026).q4t"), true},
        {QStringLiteral("Säle.q4t"), true},
        {QString(251, u'n') + QStringLiteral(".q4t"), true},
        {QString(252, u'n') + QStringLiteral(".q4t"), false},
        {QString(126, u'ä') + QStringLiteral(".q4t"), false}, // 252 bytes on disk
        {QStringLiteral("a/b.q4t"), false},
        {QStringLiteral("a\\b.q4t"), false},
        {QStringLiteral("line\nbreak.q4t"), false},
        {QStringLiteral("nul") + QChar(u'\0') + QStringLiteral(".q4t"), false},
        {QStringLiteral(".."), false},
        {QString(), false},
    };
    for (const auto& [name, usable] : cases)
        EXPECT_EQ(IsUsableFileName(name), usable) << name.toStdString();
}

} // namespace
} // namespace kdm
