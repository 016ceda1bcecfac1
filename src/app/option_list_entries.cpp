/*
 * Builds the option lists whose entries are fixed, looked up by key. A constant table pairs each
 * key with a function that makes its entries, either from literals or through the helpers that
 * count out numbers, delays and levels. A lookup scans the table and runs only the matching
 * function, so each call returns a newly built list and no state is kept between calls. Since a
 * choice is stored as its position, inserting, removing or reordering entries changes what stored
 * positions mean.
 */
#include "app/option_list_entries.h"

#include <QStringView>

#include <array>

namespace kdm {

namespace {

// Delays and levels are counted in exact tenths: stepping a float instead
// drifts, and one unlucky rounding would put a wrong digit on screen.
QString tenthsText(int tenths)
{
    // Dividing by 10.0 keeps the fraction, and the fixed format always writes one decimal: -60
    // becomes "-6.0".
    return QString::number(tenths / 10.0, 'f', 1);
}

// Drops the decimal only when it is zero: 1450 gives "145", 1479 gives "147.9".
QString tenthsTextWithoutZeroDecimal(int tenths)
{
    return tenths % 10 == 0 ? QString::number(tenths / 10) : tenthsText(tenths);
}

// Counts from first to last, both included, upwards or downwards; equal bounds give one entry.
QStringList numbers(int first, int last)
{
    QStringList entries;
    const int step = first <= last ? 1 : -1;
    // The end test is one step past last, so last itself is still added: for 52 down to 0 the loop
    // stops at -1.
    for (int n = first; n != last + step; n += step)
        entries << QString::number(n);
    return entries;
}

// The three delay lists are aligned: position k is one delay setting shown in
// milliseconds, metres and feet (150.8 ms = 52 m = 173.3 ft ... 0).
constexpr int DelaySteps = 52;

QStringList delayMilliseconds()
{
    QStringList entries;
    // Each step is 2.9 ms, one metre of delay: 150.8, 147.9, 145 and so on to 2.9 at k = 51. The
    // zero added afterwards makes 53 entries, as many as the metre list counts from 52 to 0.
    for (int k = 0; k < DelaySteps; ++k)
        entries << tenthsTextWithoutZeroDecimal(1508 - 29 * k);
    entries << QStringLiteral("0");
    return entries;
}

QStringList delayFeet()
{
    // A metre is 3 1/3 ft, so the steps go 3.3, 3.3, 3.4 to stay on the tenth.
    QStringList entries;
    int tenths = 1733;
    for (int k = 0; k < DelaySteps; ++k) {
        // Three steps take off exactly 10 ft: 173.3, 170, 166.7, 163.3. The 51 subtractions total
        // 170 ft, so the last step is 3.3 and the closing zero falls on the same position as in
        // the other two lists.
        if (k > 0)
            tenths -= k % 3 == 0 ? 34 : 33;
        entries << tenthsTextWithoutZeroDecimal(tenths);
    }
    entries << QStringLiteral("0");
    return entries;
}

// Positions 0 to 25 equal their value; 27, 30 and "oo" follow at 26 to 28, so from there position
// and value differ.
QStringList outputAttenuations()
{
    return numbers(0, 25) << QStringLiteral("27") << QStringLiteral("30") << QStringLiteral("oo");
}

// Steps widen as the level falls: "0" at position 0, half steps to -5.0 at 10, whole steps to
// -25.0 at 30, then the last three at 31 to 33.
QStringList levelSteps()
{
    QStringList entries{QStringLiteral("0")};
    for (int tenths = -5; tenths >= -50; tenths -= 5)
        entries << tenthsText(tenths);
    for (int tenths = -60; tenths >= -250; tenths -= 10)
        entries << tenthsText(tenths);
    return entries << QStringLiteral("-27.5") << QStringLiteral("-30.0") << QStringLiteral("-oo");
}

// Shared by "OUTPUT SUB-1" and the start of "INPUT SUB-2", so a change here shifts positions in
// both.
QStringList mixSources()
{
    return {QStringLiteral("Mic1"), QStringLiteral("Mic2"), QStringLiteral("Mic3"), QStringLiteral("Mic4"),
            QStringLiteral("Mic5Line1"), QStringLiteral("Mic6Line2"), QStringLiteral("Line3"), QStringLiteral("Line4"),
            QStringLiteral("Out1"), QStringLiteral("Out2"), QStringLiteral("Out3"), QStringLiteral("Out4"),
            QStringLiteral("Out5"), QStringLiteral("Out6"), QStringLiteral("Out7"), QStringLiteral("Out8"),
            QStringLiteral("MasterA"), QStringLiteral("MasterB")};
}

struct FixedList {
    QStringView Key;
    // A plain function pointer, so the table's lambdas must not capture anything.
    QStringList (*Entries)();
};

// Trailing and leading blanks in the texts are deliberate: screens append a
// parameter to "AV SEL " and the like, and the level texts line up by width.
const std::array<FixedList, 33> FixedLists{{
    {u"COMP", [] { return QStringList{"OFF", "SOFT", "MID", "HARD"}; }},
    {u"DECAY TIME-time", delayMilliseconds},
    {u"DECAY TIME-m", [] { return numbers(DelaySteps, 0); }},
    {u"DECAY TIME-feet", delayFeet},
    {u"LINE ASSIGN",
     [] { return QStringList{"L", "R", "L+R", "RL", "L/RL", "RR", "R/RR", "C", "L+R/C", "W", "L+R/W", "RL+RR"}; }},
    {u"DELAY UNIT", [] { return QStringList{"ms", "meter", "feet"}; }},
    {u"MODE", [] { return QStringList{"Lo Imp.", "70V LINE"}; }},
    {u"REF LEVEL1", [] { return QStringList{"+4dBu", " 0dBu", "-5dBu", "-10dBu"}; }},
    {u"REF LEVEL2", [] { return QStringList{" 0dBu", "-5dBu", "-10dBu"}; }},
    {u"INPUT",
     [] {
         return QStringList{"NONE", "AV SEL ", "LVL+ ", "LVL- ", "LVL ", "Muting ", "RECALL ", "LINE3 Control ",
                            "LINE4 Control ", "PJ Power"};
     }},
    {u"OUTPUT", [] { return QStringList{"NONE", "AV SEL ", "-oo ", "Over ", "RECALL ", "PJ Power"}; }},
    {u"I/F TYPE", [] { return QStringList{"RS-232C", "CTRL S"}; }},
    {u"VIDEO A-C", [] { return QStringList{"VIDEO", "S VIDEO", "LAN"}; }},
    {u"VIDEO D-F", [] { return QStringList{"RGB", "COMPONENT", "LAN"}; }},
    {u"VIDEO S A-C", [] { return QStringList{"VIDEO", "S VIDEO"}; }},
    {u"VIDEO S D-F", [] { return QStringList{"RGB", "COMPONENT"}; }},
    {u"CONNECTION TYPE", [] { return QStringList{"WIRED", "IR"}; }},
    {u"CTRL S OUTPUT CH", [] { return numbers(1, 4); }},
    {u"CONTROL TEST",
     [] { return QStringList{"LINE3", "LINE4A", "LINE4B", "LINE4C", "LINE4D", "LINE4E", "LINE4F", "LINE4"}; }},
    {u"PROTCOL", [] { return QStringList{"KDM-Q410T", "TOUCH PANEL"}; }},
    {u"POWER ON SETTING", [] { return QStringList{"LAST MEMORY", "DEFAULT", "SCENE No.1"}; }},
    {u"SELECTOR",
     [] {
         return QStringList{"OUTPUT1", "OUTPUT2", "OUTPUT3", "OUTPUT4", "OUTPUT5",
                            "OUTPUT6", "OUTPUT7", "OUTPUT8", "RECOUT1", "RECOUT2"};
     }},
    {u"INPUT SUB-1", [] { return QStringList{"A", "B", "C", "D", "E", "F", "OFF"}; }},
    {u"INPUT SUB-2",
     [] {
         // The 18 shared sources come first, which puts Remote1 at position 18.
         return mixSources() << QStringList{"Remote1", "Remote2", "Remote3", "Remote4", "Remote5", "Remote6"};
     }},
    {u"INPUT SUB-3", [] { return numbers(1, 20); }},
    {u"INPUT SUB-4",
     [] { return QStringList{"Play", "Pause", "Stop", "FF", "Rew", "Rec", "Next", "Prev", "On", "Standby"}; }},
    {u"OUTPUT SUB-1", mixSources},
    {u"OUTPUT SUB-2", [] { return QStringList{"On", "Standby"}; }},
    {u"OUTPUT ATT", outputAttenuations},
    {u"LEBEL", levelSteps},
    {u"SCENE NO", [] { return numbers(1, 20); }},
    {u"SCENE RECALL", [] { return numbers(1, 20); }},
    {u"ROUTING", [] { return QStringList{"  0dB", "- 3dB", "- 6dB", "- 9dB", "-12dB", "-15dB", "-20dB"}; }},
}};

} // namespace

// An unknown key gives no value rather than an empty list; SetComboList relies on this to leave
// its target untouched. It handles the two device-dependent keys before calling here.
std::optional<QStringList> FixedOptionEntries(const QString& key)
{
    for (const FixedList& list : FixedLists) {
        if (list.Key == key)
            return list.Entries();
    }
    return std::nullopt;
}

} // namespace kdm
