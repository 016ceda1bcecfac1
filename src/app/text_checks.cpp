/*
 * Turns what the user typed in a box into a number and writes an allowed value back with its unit.
 * The functions that set a box share one path: BoxNumber strips the unit, textNumCheck refuses
 * what is no number, and EntryNumber does the reading. Only then is the value clamped or matched
 * to a list and the box rewritten, so a refusal returns before SetText.
 */
#include "app/text_checks.h"

#include "app/messages.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace kdm {

namespace {

constexpr QLatin1String Infinite("oo");

// A number as the boxes show it: its shortest exact form, "0" for zero of
// either sign.
template <typename Number>
QString ShortestNumberText(Number value)
{
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    // 64 characters hold the shortest form of every float or double, so the conversion cannot run
    // out of room. to_chars writes no terminating null; the length comes from result.ptr.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

// List entries are the program's own texts, always written with a decimal
// point; one that is no number compares false with everything.
double EntryValue(const QString& entry)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(entry.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : std::nan("");
}

// The box's text without its unit, when that is a number.
std::optional<double> BoxNumber(MessageBox& messages, const QString& unit, TextBox& box)
{
    const QString text = StrRemove(box.Text(), unit);
    if (!textNumCheck(messages, text, box))
        return std::nullopt;
    return EntryNumber(text);
}

} // namespace

std::optional<double> EntryNumber(const QString& text)
{
    // The first locale that accepts the text decides. With a decimal comma "1,5" is read in the
    // first pass; "nan" ends the search without a second try.
    for (const QLocale& locale : {QLocale(), QLocale::c()}) {
        bool ok = false;
        const double value = locale.toDouble(text.trimmed(), &ok);
        if (ok)
            return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }
    return std::nullopt;
}

bool textNumCheck(MessageBox& messages, const QString& text, TextBox& box)
{
    if (EntryNumber(text))
        return true;
    if (text != Infinite) {
        ShowMessage(messages, Message::FormatError, text, false);
        box.KeepTyped();
    }
    textSelectAll(box);
    return false;
}

bool textRangeSet(MessageBox& messages, const QString& unit, Single max, Single min, TextBox& box)
{
    const std::optional<double> number = BoxNumber(messages, unit, box);
    if (!number)
        return false;
    // The number is cut before it is clamped, the limits are not: within -10..2.5, "-3.7" becomes
    // -3 and "3.2" becomes 2.5.
    double value = std::trunc(*number);
    if (value > max)
        value = max;
    else if (value < min)
        value = min;
    // Cast back to Single so that a limit such as 98.6 is written in its short form; as a double
    // it would show the digits 98.59999847 and more.
    box.SetText(ShortestNumberText(static_cast<Single>(value)) + unit);
    return true;
}

bool textListMatch(MessageBox& messages, const QString& unit, TextBox& box, const QStringList& list, Integer& index)
{
    const std::optional<double> number = BoxNumber(messages, unit, box);
    if (!number || list.isEmpty())
        return false;
    const double value = *number;
    const auto last = static_cast<Integer>(list.size() - 1);
    QString result;
    // The ends catch numbers outside the list. They are written in shortest form, so an end entry
    // "10.0" appears as "10", while an entry between them keeps the list's spelling.
    if (value >= EntryValue(list.front())) {
        result = ShortestNumberText(EntryValue(list.front()));
        index = 0;
    } else if (value <= EntryValue(list.back())) {
        result = ShortestNumberText(EntryValue(list.back()));
        index = last;
    } else {
        // Between two entries the lower one wins, written as the list shows it.
        Integer found = last;
        // As the entries descend, the first one not above the number is the nearest below: for 10,
        // 5, 1 and a typed 7, 10 is passed and 5 taken, index 1.
        for (Integer i = 0; i <= last; ++i) {
            if (value >= EntryValue(list[i])) {
                found = i;
                break;
            }
        }
        result = list[found];
        index = found;
    }
    box.SetText(result + unit);
    return true;
}

bool textListMatchOo(MessageBox& messages, const QString& unit, TextBox& box, const QStringList& list)
{
    const std::optional<double> number = BoxNumber(messages, unit, box);
    if (!number || list.size() < 2)
        return false;
    const double value = *number;
    const qsizetype lastNumber = list.size() - 2; // the entry before "oo"
    QString result;
    // With the entries 1, 2, 4, oo: 0.5 becomes 1, 3 becomes 2, 4 stays 4 and 4.1 becomes "oo".
    if (value <= EntryValue(list.front())) {
        result = ShortestNumberText(EntryValue(list.front()));
    } else if (value == EntryValue(list[lastNumber])) {
        result = ShortestNumberText(EntryValue(list[lastNumber]));
    } else if (value > EntryValue(list[lastNumber])) {
        result = Infinite;
    } else {
        // Between two entries the lower one wins, written as the list shows it.
        result = list[lastNumber];
        // Starts at 1 so that i - 1 is always an entry. The first entry at or above the number
        // decides: an equal one is taken itself, a larger one gives way to the entry before it.
        for (qsizetype i = 1; i <= lastNumber; ++i) {
            const double entry = EntryValue(list[i]);
            if (value == entry || value < entry) {
                result = list[value == entry ? i : i - 1];
                break;
            }
        }
    }
    box.SetText(result + unit);
    return true;
}

QString SingleText(Single value)
{
    return ShortestNumberText(value);
}

void textSelectAll(TextBox& box)
{
    const QString text = box.Text();
    if (!text.isEmpty())
        box.Select(0, static_cast<int>(text.size()));
}

QString StrRemove(QString text, QStringView part)
{
    // An empty part would be found at position 0 again and again without removing anything, and
    // the loop below would not end.
    if (part.isEmpty())
        return text;
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part))
        text.remove(at, part.size());
    return text;
}

QString CutExtension(const QString& name)
{
    // The first dot counts, not the last: "a.b.i4t" gives "a".
    const qsizetype dot = name.indexOf(u'.');
    return dot >= 0 ? name.left(dot) : name;
}

} // namespace kdm
