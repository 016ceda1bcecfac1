/*
 * Drives the text-entry checks with typed strings and compares what each leaves in the box, the
 * message history and the selection. StringBox stands in for a widget and FakeMessageBox records
 * the prompts, so only the focus test needs a real QLineEdit. The range and list checks rewrite an
 * accepted entry with its unit, while a refused one must keep its text. No state passes from one
 * case to the next.
 */
#include "app/text_checks.h"

#include "app/ui/select_all_on_focus.h"
#include "support/fake_message_box.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace kdm {
namespace {

// A text box held as a string, remembering the last selection made.
struct StringBox final : TextBox {
    explicit StringBox(QString text) : Value(std::move(text)) {}

    QString Value;
    // Stays empty until Select is called, so a test can tell no selection from a selection of
    // length 0.
    std::optional<std::pair<int, int>> Selection;

    QString Text() const override { return Value; }
    void SetText(const QString& text) override { Value = text; }
    void Select(int start, int length) override { Selection = std::pair{start, length}; }
};

// Builds the expected prompt around the entry as the check quotes it: abc gives "abc Format
// Error!".
QString FormatError(const char* text) { return QString::fromUtf8(text) + QStringLiteral(" Format Error!"); }

struct NumCheckCase {
    const char* Text;
    bool Number;
    bool Message; // message 8 shown
};

// GoogleTest finds PrintTo through the argument's namespace and uses it in failure output; without
// it the struct would be shown as raw bytes.
void PrintTo(const NumCheckCase& c, std::ostream* os) { *os << '"' << c.Text << '"'; }

class NumCheck : public ::testing::TestWithParam<NumCheckCase> {};

TEST_P(NumCheck, AcceptsNumbersAndRefusesTheRest)
{
    const NumCheckCase& c = GetParam();
    FakeMessageBox messages;
    StringBox box(QString::fromUtf8(c.Text));
    EXPECT_EQ(textNumCheck(messages, box.Value, box), c.Number);
    if (c.Message) {
        ASSERT_EQ(messages.History.size(), 1u);
        EXPECT_EQ(messages.History[0].Prompt, FormatError(c.Text));
    } else {
        EXPECT_TRUE(messages.History.empty());
    }
    // A refused entry is selected for retyping, when there is anything to select.
    const bool selects = !c.Number && !box.Value.isEmpty();
    // The empty entry is refused with a message but has no characters to select, while oo is
    // selected although no message is shown.
    EXPECT_EQ(box.Selection.has_value(), selects);
    if (selects)
        EXPECT_EQ(*box.Selection, (std::pair<int, int>{0, static_cast<int>(box.Value.size())}));
}

// 1e308 still fits a double; 1e999 and -1e400 overflow and are refused, as are the spellings of
// nan and inf that a number parser may accept. Spaces around 12 do no harm, but 12dB is refused,
// so a unit has to come off before this check.
INSTANTIATE_TEST_SUITE_P(Texts, NumCheck,
                         ::testing::Values(NumCheckCase{"-12.5", true, false}, NumCheckCase{" 12 ", true, false},
                                           NumCheckCase{"1e308", true, false}, NumCheckCase{"+3", true, false},
                                           NumCheckCase{"abc", false, true}, NumCheckCase{"oo", false, false},
                                           NumCheckCase{"", false, true}, NumCheckCase{"-", false, true},
                                           NumCheckCase{"nan", false, true}, NumCheckCase{"NaN", false, true},
                                           NumCheckCase{"inf", false, true}, NumCheckCase{"-inf", false, true},
                                           NumCheckCase{"1e999", false, true}, NumCheckCase{"-1e400", false, true},
                                           NumCheckCase{"12dB", false, true}));

struct RangeCase {
    const char* Unit;
    Single Max;
    Single Min;
    const char* Before;
    bool Number;
    const char* After;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << '"' << c.Before << "\" in " << c.Min << ".." << c.Max; }

class RangeSet : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeSet, TruncatesClampsAndWritesTheUnitBack)
{
    const RangeCase& c = GetParam();
    FakeMessageBox messages;
    StringBox box(QString::fromUtf8(c.Before));
    EXPECT_EQ(textRangeSet(messages, QString::fromUtf8(c.Unit), c.Max, c.Min, box), c.Number);
    EXPECT_EQ(box.Value, QString::fromUtf8(c.After));
    EXPECT_EQ(messages.History.empty(), c.Number);
}

// The cut to a whole number goes towards zero: -3.9 becomes -3, and -0.5 becomes 0 without a minus
// sign. It comes before the clamp, so 11 against a limit of 10.5 gives 10.5dB and not 10dB. In
// ddBB, taking out the inner dB joins another, which leaves no number.
INSTANTIATE_TEST_SUITE_P(Entries, RangeSet,
                         ::testing::Values(RangeCase{"dB", 10, -10, "12.7dB", true, "10dB"},
                                           RangeCase{"dB", 10, -10, "-3.9dB", true, "-3dB"},
                                           RangeCase{"dB", 10, -10, "4", true, "4dB"},
                                           RangeCase{"dB", 10, -10, "-12dB", true, "-10dB"},
                                           RangeCase{"dB", 10, -10, "-0.5dB", true, "0dB"},
                                           RangeCase{"dB", 10, -10, "1e300dB", true, "10dB"},
                                           RangeCase{"dB", 10.5f, -10, "11dB", true, "10.5dB"},
                                           RangeCase{"ms", 100, 0, "12.34ms", true, "12ms"},
                                           RangeCase{"dB", 10, -10, "abcdB", false, "abcdB"},
                                           RangeCase{"dB", 10, -10, "ddBB", false, "ddBB"},
                                           RangeCase{"dB", 10, -10, "infdB", false, "infdB"}));

// Shares the suite name without a clash, because the parameterised tests run under
// Entries/RangeSet.
TEST(RangeSet, RefusedEntryShowsTheTextWithoutItsUnit)
{
    FakeMessageBox messages;
    StringBox box(QStringLiteral("1x2dBdB"));
    EXPECT_FALSE(textRangeSet(messages, QStringLiteral("dB"), 10, -10, box));
    ASSERT_EQ(messages.History.size(), 1u);
    EXPECT_EQ(messages.History[0].Prompt, FormatError("1x2"));
}

struct ListCase {
    const char* Before;
    bool Number;
    const char* After;
    Integer Index;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << '"' << c.Before << '"'; }

const QStringList Descending{"150.8", "147.9", "100.0", "50.5", "0.0"};
// Lies outside the five positions of Descending, so a stray write of a real index cannot pass
// unnoticed.
constexpr Integer Untouched = 77;

class ListMatch : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListMatch, SnapsToTheEntryAtOrBelowInADescendingList)
{
    const ListCase& c = GetParam();
    FakeMessageBox messages;
    StringBox box(QString::fromUtf8(c.Before));
    Integer index = Untouched;
    EXPECT_EQ(textListMatch(messages, QStringLiteral("ms"), box, Descending, index), c.Number);
    EXPECT_EQ(box.Value, QString::fromUtf8(c.After));
    EXPECT_EQ(index, c.Index);
}

// Above the first entry the first is taken, as 200 gives 150.8ms; between two the lower wins, as
// 99.99 gives 50.5ms at index 3. At zero and below the text is a plain 0ms, though 50.4, which
// falls to the same index 4, gets the list's own 0.0ms.
INSTANTIATE_TEST_SUITE_P(Entries, ListMatch,
                         ::testing::Values(ListCase{"200", true, "150.8ms", 0}, ListCase{"150.8ms", true, "150.8ms", 0},
                                           ListCase{"-5", true, "0ms", 4}, ListCase{"0", true, "0ms", 4},
                                           ListCase{"120ms", true, "100.0ms", 2}, ListCase{"147.9", true, "147.9ms", 1},
                                           ListCase{"50.4", true, "0.0ms", 4}, ListCase{"99.99", true, "50.5ms", 3},
                                           ListCase{"abc", false, "abc", Untouched},
                                           ListCase{"nanms", false, "nanms", Untouched}));

TEST(ListMatch, AnEmptyListMatchesNothing)
{
    FakeMessageBox messages;
    StringBox box(QStringLiteral("12"));
    Integer index = Untouched;
    // With no entries even a valid number is refused, and neither the box nor the index may
    // change.
    EXPECT_FALSE(textListMatch(messages, QStringLiteral("ms"), box, {}, index));
    EXPECT_EQ(box.Value, QStringLiteral("12"));
    EXPECT_EQ(index, Untouched);
}

// Leaves gaps at 26, 28 and 29 so that numbers between entries can be tried, and ends in oo, the
// entry for anything above 30.
QStringList AscendingWithInfinite()
{
    QStringList list;
    for (int n = 0; n <= 25; ++n)
        list << QString::number(n);
    list << QStringLiteral("27") << QStringLiteral("30") << QStringLiteral("oo");
    return list;
}

struct OoCase {
    const char* Before;
    bool Number;
    const char* After;
};

void PrintTo(const OoCase& c, std::ostream* os) { *os << '"' << c.Before << '"'; }

class ListMatchOo : public ::testing::TestWithParam<OoCase> {};

TEST_P(ListMatchOo, SnapsToTheEntryAtOrBelowAndAboveTheLastToInfinite)
{
    const OoCase& c = GetParam();
    FakeMessageBox messages;
    StringBox box(QString::fromUtf8(c.Before));
    EXPECT_EQ(textListMatchOo(messages, QStringLiteral("dB"), box, AscendingWithInfinite()), c.Number);
    EXPECT_EQ(box.Value, QString::fromUtf8(c.After));
}

// 26 falls into the gap down to 25 and 29.9 down to 27, but 31 passes the last number and becomes
// oodB. A typed oo returns false and stays as written, with or without its unit.
INSTANTIATE_TEST_SUITE_P(Entries, ListMatchOo,
                         ::testing::Values(OoCase{"31", true, "oodB"}, OoCase{"30dB", true, "30dB"},
                                           OoCase{"26", true, "25dB"}, OoCase{"-2", true, "0dB"},
                                           OoCase{"0", true, "0dB"}, OoCase{"27", true, "27dB"},
                                           OoCase{"29.9dB", true, "27dB"}, OoCase{"5.5", true, "5dB"},
                                           OoCase{"oo", false, "oo"}, OoCase{"oodB", false, "oodB"},
                                           OoCase{"x", false, "x"}));

TEST(ListMatchOo, ATypedInfiniteIsLeftToTheScreenWithoutAMessage)
{
    FakeMessageBox messages;
    StringBox box(QStringLiteral("oodB"));
    EXPECT_FALSE(textListMatchOo(messages, QStringLiteral("dB"), box, AscendingWithInfinite()));
    EXPECT_TRUE(messages.History.empty());
    EXPECT_EQ(box.Selection, (std::pair<int, int>{0, 4}));
}

TEST(ListMatchOo, AListWithoutNumbersMatchesNothing)
{
    FakeMessageBox messages;
    StringBox box(QStringLiteral("3"));
    // oo alone gives no number to compare with, so 3 is refused rather than turned into oo.
    EXPECT_FALSE(textListMatchOo(messages, QStringLiteral("dB"), box, {QStringLiteral("oo")}));
    EXPECT_EQ(box.Value, QStringLiteral("3"));
}

struct RemoveCase {
    const char* Text;
    const char* Part;
    const char* Result;
};

TEST(StrRemove, RemovesEveryOccurrenceAndWhatTheRemovalsJoin)
{
    // ddBB becomes dB once the inner pair is gone, and that is removed too. The match is
    // case-sensitive, as DB12 stays whole. An empty part returns the text unchanged; a loop
    // repeating while the part is found would never end on it.
    const RemoveCase cases[] = {
        {"12dBdB", "dB", "12"}, {"ddBB", "dB", ""},   {"DB12", "dB", "DB12"},
        {"12", "", "12"},       {"", "dB", ""},       {"1ms2ms", "ms", "12"},
    };
    for (const RemoveCase& c : cases) {
        EXPECT_EQ(StrRemove(QString::fromUtf8(c.Text), QString::fromUtf8(c.Part)), QString::fromUtf8(c.Result))
            << c.Text << " without " << c.Part;
    }
}

TEST(CutExtension, KeepsWhatStandsBeforeTheFirstDot)
{
    // Cutting at the first dot can drop more than the extension: my.set.q4t gives my, and a
    // leading dot leaves nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"scene.1.q4t", "scene"}, {"abc", "abc"}, {"my.set.q4t", "my"}, {".hidden", ""}, {"", ""}, {"hall.", "hall"},
    };
    for (const auto& [name, cut] : cases)
        EXPECT_EQ(CutExtension(QString::fromUtf8(name)), QString::fromUtf8(cut)) << name;
}

TEST(SelectAll, SelectsTheWholeTextButLeavesAnEmptyBoxAlone)
{
    // Braces keep this from being read as the declaration of a function.
    StringBox empty{QString()};
    textSelectAll(empty);
    EXPECT_FALSE(empty.Selection);

    StringBox filled(QStringLiteral("-12dB"));
    textSelectAll(filled);
    EXPECT_EQ(filled.Selection, (std::pair<int, int>{0, 5}));
}

TEST(SelectAll, ABoxSelectsItsTextWhenItGainsTheFocus)
{
    QLineEdit edit;
    edit.setText(QStringLiteral("-3.5dB"));
    edit.setCursorPosition(2);
    SelectAllOnFocus(edit);

    // A QLineEdit selects its text by itself on focus by the Tab key but not by the mouse, so with
    // this reason the selection must come from SelectAllOnFocus.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(&edit, &focusIn);
    // Runs whatever the focus event posted for later, so the check holds whether the selection is
    // made at once or queued.
    QCoreApplication::processEvents();
    EXPECT_EQ(edit.selectedText(), QStringLiteral("-3.5dB"));
}

} // namespace
} // namespace kdm
