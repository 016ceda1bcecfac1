#include "screens/name_entry.h"

#include "screens/screen_fixture.h"

namespace kdm {
namespace {

TEST(NameEntry, TheNinthByteIsRefusedWithOneBeepPerKeyStroke)
{
    test::CountingBeeper beeper;
    NameEntry entry(beeper, CodePage::Western1252);
    entry.KeyDown();
    EXPECT_TRUE(entry.KeyPress(QStringLiteral("Lectern"), QStringLiteral("1")));
    entry.KeyDown();
    EXPECT_FALSE(entry.KeyPress(QStringLiteral("Lectern1"), QStringLiteral("2")));
    EXPECT_EQ(beeper.Beeps, 1);
    // An input method may bring several characters with one key stroke.
    EXPECT_FALSE(entry.KeyPress(QStringLiteral("Lectern1"), QStringLiteral("2")));
    EXPECT_EQ(beeper.Beeps, 1);
    EXPECT_EQ(entry.NameOverflowCount, 2);
    entry.KeyDown();
    EXPECT_FALSE(entry.KeyPress(QStringLiteral("Lectern1"), QStringLiteral("2")));
    EXPECT_EQ(beeper.Beeps, 2);
}

TEST(NameEntry, FourDoubleByteCharactersFillAName)
{
    test::CountingBeeper beeper;
    NameEntry entry(beeper, CodePage::Japanese932);
    entry.KeyDown();
    EXPECT_TRUE(entry.KeyPress(QStringLiteral("会議室"), QStringLiteral("一")));
    entry.KeyDown();
    EXPECT_FALSE(entry.KeyPress(QStringLiteral("会議室一"), QStringLiteral("A")));
    EXPECT_EQ(beeper.Beeps, 1);
    // Seven bytes leave room for one more, not for a character of two.
    entry.KeyDown();
    EXPECT_TRUE(entry.KeyPress(QStringLiteral("会議室"), QStringLiteral("A")));
    EXPECT_FALSE(entry.KeyPress(QStringLiteral("会議室A"), QStringLiteral("一")));
    EXPECT_EQ(beeper.Beeps, 2);
}

TEST(NameEntry, AFullNameTakesTextThatReplacesItsSelection)
{
    test::CountingBeeper beeper;
    NameEntry entry(beeper, CodePage::Japanese932);
    entry.KeyDown();
    // "OUTPUT 1" with "OUTPUT" selected, typed over with a double-byte character.
    EXPECT_TRUE(entry.KeyPress(QStringLiteral(" 1"), QStringLiteral("一")));
    EXPECT_EQ(beeper.Beeps, 0);
}

} // namespace
} // namespace kdm
