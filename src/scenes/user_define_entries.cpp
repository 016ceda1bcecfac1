/*
 * Checks the editor's typed texts and converts them to and from the stored form, without touching
 * an image or a window. Waits come in two kinds, told apart by the entry number: the first two run
 * from 10 to 200 seconds in tens, the rest from 1 to 20 in ones. Both kinds have twenty values and
 * so share the codes UserCodeBase to UserCodeBase + 19.
 */
#include "scenes/user_define_entries.h"

#include "app/messages.h"
#include "model/value_ranges.h"
#include "scenes/user_define.h"

#include <algorithm>
#include <cmath>

namespace kdm {
namespace {

bool IsLongWait(int entry) { return entry < 2; } // after power on or standby: tens of seconds

constexpr int LongWaitLowest = 10;
constexpr int LongWaitHighest = 200;
constexpr int LongWaitStep = 10;
constexpr int ShortWaitLowest = 1;
constexpr int ShortWaitHighest = 20;

int Lowest(int entry) { return IsLongWait(entry) ? LongWaitLowest : ShortWaitLowest; }
int Highest(int entry) { return IsLongWait(entry) ? LongWaitHighest : ShortWaitHighest; }
int Step(int entry) { return IsLongWait(entry) ? LongWaitStep : 1; }

Integer CodeOfSeconds(int entry, int seconds) { return static_cast<Integer>(std::nearbyint(WaitCodeExact(entry, seconds))); }

} // namespace

// Works on the caller's text: a1 becomes A1, and digits before a refused character are capitalised
// too. An empty text passes.
bool CheckCommandText(QString& text)
{
    const qsizetype examined = std::min<qsizetype>(text.size(), UserCommandTextLength);
    for (qsizetype i = 0; i < examined; ++i) {
        const QChar c = text[i];
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))
            continue;
        if (c >= u'a' && c <= u'f') {
            text[i] = c.toUpper();
            continue;
        }
        return false;
    }
    return true;
}

bool CheckWaitText(const QString& text)
{
    const QStringView examined = QStringView(text).left(3);
    return std::all_of(examined.begin(), examined.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool CheckIndexText(const QString& text)
{
    const QStringView examined = QStringView(text).left(UserIndexTextLength);
    return std::all_of(examined.begin(), examined.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
}

QString EvenCommandText(const QString& text)
{
    if (text.size() % 2 == 0)
        return text;
    // The zero goes before the last digit, which then forms a byte of its own: ABC becomes AB0C
    // and A becomes 0A.
    return text.left(text.size() - 1) + QLatin1Char('0') + text.right(1);
}

// With inputSelect 3, entries 2 and 3 map to slots 8 and 9.
int UserCommandSlot(int entry, Integer inputSelect) { return entry < 2 ? entry : 2 * inputSelect + entry; }

Integer UserTestCodeFor(int button, Integer inputSelect)
{
    return static_cast<Integer>(UserCodeBase + (button < 2 ? button : 2 + inputSelect));
}

int WaitTextNumber(const QString& text)
{
    int number = 0;
    for (QChar c : text.trimmed()) {
        if (c < u'0' || c > u'9')
            break;
        number = std::min(number * 10 + (c.unicode() - u'0'), 1'000'000); // a pasted run of digits cannot overflow
    }
    return number;
}

int WaitSecondsOf(int entry, Integer code)
{
    // UserCodeBase stands for one step, not none: UserCodeBase + 5 is 60 seconds in a long wait
    // and 6 in a short one.
    return IsLongWait(entry) ? LongWaitStep * (code - (UserCodeBase - 1)) : code - (UserCodeBase - 1);
}

double WaitCodeExact(int entry, int seconds)
{
    if (IsLongWait(entry))
        return UserCodeBase + (seconds - LongWaitLowest) / double(LongWaitStep);
    return UserCodeBase - 1 + seconds;
}

WaitCommit CommitWaitText(int entry, const QString& text)
{
    // An empty text counts as 1 and ends at the lowest value: for a long wait, 1 is cut to 0 and
    // then raised to 10.
    int seconds = text.isEmpty() ? 1 : WaitTextNumber(text);
    if (IsLongWait(entry))
        seconds -= seconds % LongWaitStep;
    seconds = std::clamp(seconds, Lowest(entry), Highest(entry));
    return {seconds, CodeOfSeconds(entry, seconds)};
}

// Rounds to the nearest step where CommitWaitText cuts down: 68 in a long wait gives the code of
// 70 here and of 60 there.
Integer RoundedWaitCode(int entry, int seconds)
{
    if (seconds < Lowest(entry))
        return UserCodeBase;
    if (seconds > Highest(entry))
        return Ranges().ProtocolWait.Highest;
    return CodeOfSeconds(entry, seconds);
}

std::optional<WaitCommit> StepWait(int entry, int shown, bool up)
{
    if (shown == (up ? Highest(entry) : Lowest(entry)))
        return std::nullopt;
    // The next step of the grid in the arrow's direction, also from a value
    // typed between two steps (65 goes to 60 or 70), held to the range: from
    // one typed beyond an end, either arrow goes to that end.
    const int step = Step(entry);
    // Down rounds up to a step first and then takes one off, so 65 goes to 60 but 60 goes to 50.
    const int next = up ? (shown / step + 1) * step : ((shown + step - 1) / step - 1) * step;
    const int seconds = std::clamp(next, Lowest(entry), Highest(entry));
    return WaitCommit{seconds, CodeOfSeconds(entry, seconds)};
}

QString UserDefineEditorTitle(const QString& fileTitle)
{
    if (fileTitle.trimmed().isEmpty())
        return MessageTitle.toString();
    return fileTitle + QStringLiteral(" - [") + MessageTitle.toString() + QLatin1Char(']');
}

QString UserDefineButtonCaption(const NameText& index)
{
    const QString caption = TrimmedFieldText(index);
    return caption.isEmpty() ? QStringLiteral("USER DEFINE") : caption;
}

} // namespace kdm
