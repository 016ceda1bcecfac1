/*
 * Checks what SetComboList puts into a string list for a given key. A table pairs fixed keys with
 * their exact texts, and one parameterized test runs each row against a list that already holds
 * stale entries. The remaining tests look at what a text comparison alone does not show: list
 * lengths, agreement between the three delay lists, exact key matching, and the ROUTING list,
 * which goes in front of existing entries and so has no row in the table. Every test builds its
 * own StringListTarget, so no state passes from one to the next.
 */
#include "app/option_lists.h"

#include "platform/string_list_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kdm {
namespace {

using Texts = std::vector<std::string>;

// Both ends are included and the order of the arguments gives the direction: (1, 20) yields 20
// texts rising, (52, 0) yields 53 texts falling from "52" to "0". Equal arguments yield one text,
// so the result is never empty.
Texts wholeNumbers(int first, int last)
{
    Texts texts;
    // first and last do not change in the loop, so the end condition and the step agree on the
    // direction in every pass.
    for (int n = first; first <= last ? n <= last : n >= last; n += first <= last ? 1 : -1)
        texts.push_back(std::to_string(n));
    return texts;
}

// The left side is taken by value, so appending to it leaves shared constants such as MixSources
// unchanged. A bare braced list cannot be an operand, which is why the table spells out
// Texts{...}.
Texts operator+(Texts a, const Texts& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Eighteen texts used by two rows: alone for OUTPUT SUB-1, and followed by six Remote texts for
// INPUT SUB-2, which makes 24. It must stay above FixedListCases, because objects in one source
// file are initialized in the order of their definition.
const Texts MixSources{"Mic1", "Mic2", "Mic3", "Mic4", "Mic5Line1", "Mic6Line2", "Line3", "Line4", "Out1",
                       "Out2", "Out3", "Out4", "Out5", "Out6", "Out7", "Out8", "MasterA", "MasterB"};

struct FixedListCase {
    const char* Key;
    Texts Entries;
};

// GoogleTest finds this by argument type when it reports a failing row, so it has to stay in the
// namespace of FixedListCase.
void PrintTo(const FixedListCase& c, std::ostream* os) { *os << '"' << c.Key << '"'; }

// Keys and texts are compared character by character, so the blanks in "AV SEL " and " 0dBu" and
// the spellings "PROTCOL" and "LEBEL" are part of the expectation.
const std::vector<FixedListCase> FixedListCases{
    {"COMP", {"OFF", "SOFT", "MID", "HARD"}},
    {"DECAY TIME-time",
     {"150.8", "147.9", "145",  "142.1", "139.2", "136.3", "133.4", "130.5", "127.6", "124.7", "121.8",
      "118.9", "116",   "113.1", "110.2", "107.3", "104.4", "101.5", "98.6",  "95.7",  "92.8",  "89.9",
      "87",    "84.1",  "81.2", "78.3",  "75.4",  "72.5",  "69.6",  "66.7",  "63.8",  "60.9",  "58",
      "55.1",  "52.2",  "49.3", "46.4",  "43.5",  "40.6",  "37.7",  "34.8",  "31.9",  "29",    "26.1",
      "23.2",  "20.3",  "17.4", "14.5",  "11.6",  "8.7",   "5.8",   "2.9",   "0"}},
    {"DECAY TIME-m", wholeNumbers(52, 0)},
    {"DECAY TIME-feet",
     {"173.3", "170",  "166.7", "163.3", "160",  "156.7", "153.3", "150",  "146.7", "143.3", "140",
      "136.7", "133.3", "130",  "126.7", "123.3", "120",  "116.7", "113.3", "110",  "106.7", "103.3",
      "100",   "96.7", "93.3",  "90",    "86.7", "83.3",  "80",    "76.7", "73.3",  "70",    "66.7",
      "63.3",  "60",   "56.7",  "53.3",  "50",   "46.7",  "43.3",  "40",   "36.7",  "33.3",  "30",
      "26.7",  "23.3", "20",    "16.7",  "13.3", "10",    "6.7",   "3.3",  "0"}},
    {"LINE ASSIGN", {"L", "R", "L+R", "RL", "L/RL", "RR", "R/RR", "C", "L+R/C", "W", "L+R/W", "RL+RR"}},
    {"DELAY UNIT", {"ms", "meter", "feet"}},
    {"MODE", {"Lo Imp.", "70V LINE"}},
    {"REF LEVEL1", {"+4dBu", " 0dBu", "-5dBu", "-10dBu"}},
    {"REF LEVEL2", {" 0dBu", "-5dBu", "-10dBu"}},
    {"INPUT",
     {"NONE", "AV SEL ", "LVL+ ", "LVL- ", "LVL ", "Muting ", "RECALL ", "LINE3 Control ", "LINE4 Control ",
      "PJ Power"}},
    {"OUTPUT", {"NONE", "AV SEL ", "-oo ", "Over ", "RECALL ", "PJ Power"}},
    {"I/F TYPE", {"RS-232C", "CTRL S"}},
    {"VIDEO A-C", {"VIDEO", "S VIDEO", "LAN"}},
    {"VIDEO D-F", {"RGB", "COMPONENT", "LAN"}},
    {"VIDEO S A-C", {"VIDEO", "S VIDEO"}},
    {"VIDEO S D-F", {"RGB", "COMPONENT"}},
    {"CONNECTION TYPE", {"WIRED", "IR"}},
    {"CTRL S OUTPUT CH", {"1", "2", "3", "4"}},
    {"CONTROL TEST", {"LINE3", "LINE4A", "LINE4B", "LINE4C", "LINE4D", "LINE4E", "LINE4F", "LINE4"}},
    {"PROTCOL", {"KDM-Q410T", "TOUCH PANEL"}},
    {"POWER ON SETTING", {"LAST MEMORY", "DEFAULT", "SCENE No.1"}},
    {"SELECTOR",
     {"OUTPUT1", "OUTPUT2", "OUTPUT3", "OUTPUT4", "OUTPUT5", "OUTPUT6", "OUTPUT7", "OUTPUT8", "RECOUT1", "RECOUT2"}},
    {"INPUT SUB-1", {"A", "B", "C", "D", "E", "F", "OFF"}},
    {"INPUT SUB-2", MixSources + Texts{"Remote1", "Remote2", "Remote3", "Remote4", "Remote5", "Remote6"}},
    {"INPUT SUB-3", wholeNumbers(1, 20)},
    {"INPUT SUB-4", {"Play", "Pause", "Stop", "FF", "Rew", "Rec", "Next", "Prev", "On", "Standby"}},
    {"OUTPUT SUB-1", MixSources},
    {"OUTPUT SUB-2", {"On", "Standby"}},
    {"OUTPUT ATT", wholeNumbers(0, 25) + Texts{"27", "30", "oo"}},
    {"LEBEL",
     {"0",     "-0.5",  "-1.0",  "-1.5",  "-2.0",  "-2.5",  "-3.0",  "-3.5",  "-4.0",  "-4.5",  "-5.0",  "-6.0",
      "-7.0",  "-8.0",  "-9.0",  "-10.0", "-11.0", "-12.0", "-13.0", "-14.0", "-15.0", "-16.0", "-17.0", "-18.0",
      "-19.0", "-20.0", "-21.0", "-22.0", "-23.0", "-24.0", "-25.0", "-27.5", "-30.0", "-oo"}},
    {"SCENE NO", wholeNumbers(1, 20)},
    {"SCENE RECALL", wholeNumbers(1, 20)},
};

class FixedOptionList : public ::testing::TestWithParam<FixedListCase> {};

TEST_P(FixedOptionList, ReplacesTheEntriesWithTheListInOrder)
{
    const FixedListCase& c = GetParam();
    StringListTarget list;
    // Entries present beforehand show that the list is replaced; a fill that appended would leave
    // them in the comparison.
    list.Entries = {QStringLiteral("stale"), QStringLiteral("entries")};

    EXPECT_EQ(SetComboList(QString::fromLatin1(c.Key), list), ListFilled);
    EXPECT_EQ(list.Texts(), c.Entries);
}

// Without a name generator the instances are numbered. The keys could not serve as names, since
// they contain blanks, slashes and hyphens.
INSTANTIATE_TEST_SUITE_P(AllFixedLists, FixedOptionList, ::testing::ValuesIn(FixedListCases));

TEST(SetComboList, ListSizesMatchTheStoredPositions)
{
    // Screens store a choice as its position; a list of another length would
    // shift or lose stored values.
    const std::pair<const char*, int> sizes[] = {
        {"COMP", 4},        {"DECAY TIME-time", 53}, {"DECAY TIME-m", 53}, {"DECAY TIME-feet", 53},
        {"DELAY UNIT", 3},  {"MODE", 2},             {"INPUT", 10},        {"OUTPUT", 6},
        {"SELECTOR", 10},   {"INPUT SUB-2", 24},     {"OUTPUT SUB-1", 18}, {"OUTPUT ATT", 29},
        {"LEBEL", 34},      {"SCENE NO", 20},        {"ROUTING", 7},
    };
    // The lists start empty, so ROUTING counts just its own 7 entries. For OUTPUT ATT, 0 to 25
    // gives 26 texts and three more make 29.
    for (const auto& [key, size] : sizes) {
        StringListTarget list;
        SetComboList(QString::fromLatin1(key), list);
        EXPECT_EQ(list.Count(), size) << key;
    }
}

TEST(SetComboList, DelayListsAreAlignedAndShowNoZeroDecimal)
{
    StringListTarget ms, metres, feet;
    SetComboList(QStringLiteral("DECAY TIME-time"), ms);
    SetComboList(QStringLiteral("DECAY TIME-m"), metres);
    SetComboList(QStringLiteral("DECAY TIME-feet"), feet);

    for (const StringListTarget* list : {&ms, &metres, &feet}) {
        // A fatal check, because last() and the position loop below rely on 53 entries being
        // there.
        ASSERT_EQ(list->Count(), 53);
        EXPECT_EQ(list->Entries.last(), QStringLiteral("0"));
        for (const QString& entry : list->Entries)
            EXPECT_FALSE(entry.endsWith(QStringLiteral(".0"))) << entry.toStdString();
    }
    // One setting per position: metres times 2.9 ms, metres times 10/3 ft.
    for (int k = 0; k < 53; ++k) {
        const double m = metres.Entries[k].toDouble();
        // The tolerance is half of the one decimal shown. Position 0 has 52 m: 52 * 2.9 = 150.8
        // matches exactly, and 52 * 10 / 3 = 173.33 is within 0.05 of "173.3".
        EXPECT_NEAR(ms.Entries[k].toDouble(), m * 2.9, 0.05) << "position " << k;
        EXPECT_NEAR(feet.Entries[k].toDouble(), m * 10 / 3, 0.05) << "position " << k;
    }
}

TEST(SetComboList, KeysCompareExactly)
{
    // Each key misses an accepted one by case, by a blank or by spelling, and the empty key stands
    // for no choice at all. The kept entry shows that an unmatched key does not clear the list.
    for (const char* key : {"comp", "COMP ", " COMP", "", "Routing", "PROTOCOL", "LEVEL"}) {
        StringListTarget list;
        list.Entries = {QStringLiteral("kept")};
        EXPECT_EQ(SetComboList(QString::fromLatin1(key), list), ListNotFilled) << '"' << key << '"';
        EXPECT_EQ(list.Texts(), Texts{"kept"}) << '"' << key << '"';
    }
}

TEST(SetComboList, RoutingGoesAheadOfWhatTheListHolds)
{
    // Blanks pad each level to five characters, so "  0dB" is as wide as "-12dB"; the last loop
    // checks that width.
    const Texts levels{"  0dB", "- 3dB", "- 6dB", "- 9dB", "-12dB", "-15dB", "-20dB"};
    StringListTarget list;
    list.Entries = {QStringLiteral("own")};

    EXPECT_EQ(SetComboList(QStringLiteral("ROUTING"), list), ListFilled);
    EXPECT_EQ(list.Texts(), levels + Texts{"own"});

    // A second fill neither clears nor looks for duplicates: seven more levels go in front, giving
    // 7 + 7 + 1 = 15 entries.
    EXPECT_EQ(SetComboList(QStringLiteral("ROUTING"), list), ListFilled);
    EXPECT_EQ(list.Texts(), levels + levels + Texts{"own"});
    for (const QString& level : list.Entries.first(7))
        EXPECT_EQ(level.size(), 5) << '"' << level.toStdString() << '"';
}

} // namespace
} // namespace kdm
