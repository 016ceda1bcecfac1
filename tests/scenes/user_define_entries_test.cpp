/*
 * Checks the free functions that turn typed text into stored values: text checks, padding of odd
 * commands, slot and test code lookup, wait conversion, spin steps and captions. They need no
 * editor or store, so most tests run small tables through them and name the failing row in the
 * message. The wait functions share one scale, in which entries 0 and 1 run from 10 to 200 s by
 * tens and entries 2 and 3 from 1 to 20 s by ones. They differ in how they treat a value between
 * two steps.
 */
#include "scenes/user_define_entries.h"

#include "support/sample_image.h"

#include <gtest/gtest.h>

#include <optional>

namespace kdm {
namespace {

struct CommandCase {
    const char* Typed;
    bool Valid;
    const char* Shown; // the text with the capitals made up to a refusal
};

TEST(UserDefineEntries, CommandTextCheckCapitalisesUpToTheFirstRefusal)
{
    // Digits and the letters A to F pass in either case. A refusal leaves the text capitalised up
    // to that point and untouched after it, so even a false result can have changed the string.
    const CommandCase cases[] = {
        {"", true, ""},
        {"0123456789ABCDEF", true, "0123456789ABCDEF"},
        {"abcdef", true, "ABCDEF"},
        {"12G4", false, "12G4"},
        {"12g4", false, "12g4"},
        {"ab g4", false, "AB g4"},
        {"1a2b", true, "1A2B"},
    };
    for (const CommandCase& c : cases) {
        // A fresh string for each row, because the check edits its argument in place.
        QString text = QString::fromLatin1(c.Typed);
        EXPECT_EQ(CheckCommandText(text), c.Valid) << c.Typed;
        EXPECT_EQ(text, QString::fromLatin1(c.Shown)) << c.Typed;
    }
}

TEST(UserDefineEntries, CommandCharactersBeyondTheFortyEighthAreNotExamined)
{
    // A command holds 48 characters. The x, y and z past that limit would be refused if they were
    // looked at; they also keep their small letters.
    QString text = QString(48, QLatin1Char('a')) + QStringLiteral("xyz");
    EXPECT_TRUE(CheckCommandText(text));
    EXPECT_EQ(text, QString(48, QLatin1Char('A')) + QStringLiteral("xyz"));
}

TEST(UserDefineEntries, WaitAndIndexChecksLookAtTheirLeadingCharactersOnly)
{
    EXPECT_TRUE(CheckWaitText(QString()));
    EXPECT_TRUE(CheckWaitText(QStringLiteral("120")));
    // Three characters are examined, so the x in fourth place passes, while in "1x" it stands
    // second and is refused.
    EXPECT_TRUE(CheckWaitText(QStringLiteral("120x")));
    EXPECT_FALSE(CheckWaitText(QStringLiteral("1x")));
    EXPECT_FALSE(CheckWaitText(QStringLiteral("-5")));

    EXPECT_TRUE(CheckIndexText(QStringLiteral(" PJ-1 ~")));
    // The index is checked over its first eight characters: a tab in ninth place passes, one in
    // third place does not.
    EXPECT_TRUE(CheckIndexText(QStringLiteral("ABCDEFGH\t")));
    EXPECT_FALSE(CheckIndexText(QStringLiteral("AB\tC")));
    EXPECT_FALSE(CheckIndexText(QString::fromUtf8("caf\u00e9")));
}

TEST(UserDefineEntries, OddCommandsGetAZeroBeforeTheirLastCharacter)
{
    // Padding before the last character leaves the earlier pairs as typed: AB stays AB and the
    // lone C becomes 0C.
    EXPECT_EQ(EvenCommandText(QStringLiteral("ABC")), QStringLiteral("AB0C"));
    EXPECT_EQ(EvenCommandText(QStringLiteral("A")), QStringLiteral("0A"));
    EXPECT_EQ(EvenCommandText(QStringLiteral("ABCD")), QStringLiteral("ABCD"));
    EXPECT_EQ(EvenCommandText(QString()), QString());
}

TEST(UserDefineEntries, EntriesAndTestButtonsNameTheirCommands)
{
    // For the first two entries the group plays no part. For the others the slot is 2 * group +
    // entry, so entry 3 in group 4 gives 11.
    EXPECT_EQ(UserCommandSlot(0, 4), 0);
    EXPECT_EQ(UserCommandSlot(1, 4), 1);
    EXPECT_EQ(UserCommandSlot(2, 1), 4); // S VIDEO command 1
    EXPECT_EQ(UserCommandSlot(3, 1), 5);
    EXPECT_EQ(UserCommandSlot(3, 4), 11); // LAN command 2
    EXPECT_EQ(UserTestCodeFor(0, 3), '0');
    EXPECT_EQ(UserTestCodeFor(1, 3), '1');
    // Buttons 0 and 1 have fixed codes; button 2 gives '2' plus the group, so group 4 gives '6'.
    EXPECT_EQ(UserTestCodeFor(2, 1), '3');
    EXPECT_EQ(UserTestCodeFor(2, 4), '6');
}

struct WaitCase {
    int Entry;
    const char* Typed;
    int Seconds;
    // Codes count up from '0' by character value, one for each step, and run on past '9' instead
    // of following hex digits. 200 s is 19 steps above 10 s, and 48 + 19 = 67 is 'C'.
    Integer Code;
};

TEST(UserDefineEntries, CommittedWaitsRoundDownAndStayInRange)
{
    // Rounding down comes before the range limits: 205 drops to 200, while 5 drops to 0 and is
    // raised to 10. Empty text reads as 0 and ends at the minimum in the same way.
    const WaitCase cases[] = {
        {0, "65", 60, '5'}, {0, "205", 200, 'C'}, {0, "5", 10, '0'}, {0, "", 10, '0'},
        {1, "999", 200, 'C'}, {1, "100", 100, '9'},
        {2, "0", 1, '0'}, {2, "25", 20, 'C'}, {3, "7", 7, '6'}, {3, "", 1, '0'},
    };
    for (const WaitCase& c : cases) {
        const WaitCommit commit = CommitWaitText(c.Entry, QString::fromLatin1(c.Typed));
        EXPECT_EQ(commit.Seconds, c.Seconds) << c.Entry << " " << c.Typed;
        EXPECT_EQ(commit.Code, c.Code) << c.Entry << " " << c.Typed;
    }
}

TEST(UserDefineEntries, PendingWaitsRoundHalvesToEvenAndTakeTheEndCodes)
{
    // Both 65 and 75 land on '6', since an exact half goes to the even code. Plain rounding up
    // would give '7' for 75.
    EXPECT_EQ(RoundedWaitCode(0, 65), '6'); // 53.5 goes to the even 54
    EXPECT_EQ(RoundedWaitCode(0, 75), '6'); // 54.5 goes to the even 54
    EXPECT_EQ(RoundedWaitCode(0, 64), '5');
    // Values past either end take that end's code, even when they are off by a single second.
    EXPECT_EQ(RoundedWaitCode(1, 9), '0');
    EXPECT_EQ(RoundedWaitCode(1, 201), 'C');
    EXPECT_EQ(RoundedWaitCode(2, 0), '0');
    EXPECT_EQ(RoundedWaitCode(3, 21), 'C');
    EXPECT_EQ(RoundedWaitCode(3, 9), '8');
}

TEST(UserDefineEntries, CodesShowTheirSeconds)
{
    EXPECT_EQ(WaitSecondsOf(0, '5'), 60);
    EXPECT_EQ(WaitSecondsOf(1, 'C'), 200);
    EXPECT_EQ(WaitSecondsOf(2, '0'), 1);
    EXPECT_EQ(WaitSecondsOf(3, '8'), 9);
    // The exact code is left unrounded so that callers can see the half: 48 + 65 / 10 - 1 = 53.5.
    EXPECT_DOUBLE_EQ(WaitCodeExact(0, 65), 53.5);
    EXPECT_DOUBLE_EQ(WaitCodeExact(2, 7), '6');
}

struct StepCase {
    int Entry;
    int Shown;
    bool Up;
    std::optional<int> Seconds; // nothing: only a beep
    // Not compared where Seconds is nothing; those rows hold 0 as a filler.
    Integer Code;
};

TEST(UserDefineEntries, SpinStepsBeepAtTheEndsAndNeverLeaveTheRange)
{
    // A value between two steps moves to the neighbour in the arrow's direction, not by a whole
    // step: 65 goes up to 70 or down to 60. A value standing exactly on an end cannot go further
    // and yields nothing, whereas one beyond the end is brought back to it, whichever arrow is
    // used.
    const StepCase cases[] = {
        {0, 200, true, std::nullopt, 0}, {0, 10, false, std::nullopt, 0},
        {2, 20, true, std::nullopt, 0}, {3, 1, false, std::nullopt, 0},
        {0, 60, true, 70, '6'}, {1, 60, false, 50, '4'},
        {0, 0, true, 10, '0'}, // an entry with no number reads 0
        {0, 195, true, 200, 'C'}, {0, 15, false, 10, '0'},
        {2, 7, true, 8, '7'}, {3, 7, false, 6, '5'},
        // Typed off the step (65): the next step in the arrow's direction.
        {0, 65, true, 70, '6'}, {1, 65, false, 60, '5'}, {0, 185, true, 190, 'B'},
        {0, 75, true, 80, '7'}, {1, 85, false, 80, '7'}, {0, 205, false, 200, 'C'},
        // Typed beyond an end of the range: either arrow goes to that end.
        {0, 205, true, 200, 'C'}, {1, 5, false, 10, '0'}, {2, 25, true, 20, 'C'}, {3, 0, false, 1, '0'},
    };
    for (const StepCase& c : cases) {
        const std::optional<WaitCommit> step = StepWait(c.Entry, c.Shown, c.Up);
        // Ends the test on a mismatch, since the lines below dereference both optionals.
        ASSERT_EQ(step.has_value(), c.Seconds.has_value()) << c.Entry << " " << c.Shown;
        if (step) {
            EXPECT_EQ(step->Seconds, *c.Seconds) << c.Entry << " " << c.Shown;
            EXPECT_EQ(step->Code, c.Code) << c.Entry << " " << c.Shown;
        }
    }
}

TEST(UserDefineEntries, WaitTextNumbersReadTheLeadingDigits)
{
    EXPECT_EQ(WaitTextNumber(QStringLiteral("65")), 65);
    EXPECT_EQ(WaitTextNumber(QStringLiteral("12x")), 12);
    EXPECT_EQ(WaitTextNumber(QStringLiteral("x")), 0);
    EXPECT_EQ(WaitTextNumber(QString()), 0);
    // Forty nines do not fit an int. The result has to stay above 200 so that the range limits
    // bring it to the maximum; a wrapped or zero value would end at the wrong end.
    EXPECT_GT(WaitTextNumber(QString(40, QLatin1Char('9'))), 200);
}

TEST(UserDefineEntries, TitleAndButtonCaption)
{
    // A title of blanks counts as no title, so the program name stands alone without the brackets.
    EXPECT_EQ(UserDefineEditorTitle(QStringLiteral("  ")), QStringLiteral("KDM-Q410T Manager Ver.1.3"));
    EXPECT_EQ(UserDefineEditorTitle(QStringLiteral("set1.pj4")), QStringLiteral("set1.pj4 - [KDM-Q410T Manager Ver.1.3]"));
    // An index with no text falls back to a fixed caption; otherwise the trimmed index is the
    // caption.
    EXPECT_EQ(UserDefineButtonCaption(test::Text<8>("")), QStringLiteral("USER DEFINE"));
    EXPECT_EQ(UserDefineButtonCaption(test::Text<8>(" PJ 1 ")), QStringLiteral("PJ 1"));
}

} // namespace
} // namespace kdm
