#include "screens/name_entry.h"

#include "screens/screen_fixture.h"

namespace kdm {
namespace {

TEST(NameEntry, TheNinthByteIsRefusedWithOneBeepPerKeyStroke)
{
    test::CountingBeeper beeper;
    NameEntry entry(beeper, CodePage::Western1252);
    entry.KeyDown();
    EXPECT_TRUE(entry.KeyPress(QStringLiteral("Lectern")));
    entry.KeyDown();
    EXPECT_FALSE(entry.KeyPress(QStringLiteral("Lectern1")));
    EXPECT_EQ(beeper.Beeps, 1);
    // An input method may bring several characters with one key stroke.
    EXPECT_FALSE(entry.KeyPress(QStringLiteral("Lectern1")));
    EXPECT_EQ(beeper.Beeps, 1);
    EXPECT_EQ(entry.NameOverflowCount, 2);
    entry.KeyDown();
    EXPECT_FALSE(entry.KeyPress(QStringLiteral("Lectern1")));
    EXPECT_EQ(beeper.Beeps, 2);
}

TEST(NameEntry, FourDoubleByteCharactersFillAName)
{
    test::CountingBeeper beeper;
    NameEntry entry(beeper, CodePage::Japanese932);
    entry.KeyDown();
    EXPECT_TRUE(entry.KeyPress(QStringLiteral("会議室")));
    entry.KeyDown();
    EXPECT_FALSE(entry.KeyPress(QStringLiteral("会議室一")));
    EXPECT_EQ(beeper.Beeps, 1);
}

} // namespace
} // namespace kdm
