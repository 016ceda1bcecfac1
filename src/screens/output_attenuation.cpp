/*
 * Converts an attenuation between its number, its text and its position in a step list that is
 * read once and then shared. Stepping finds the position at or below the value, moves one entry
 * and clamps at the ends. This needs the list in ascending order with the infinite entry last.
 */
#include "screens/output_attenuation.h"

#include "app/option_lists.h"
#include "app/text_checks.h"
#include "platform/string_list_target.h"

#include <algorithm>

namespace kdm {

namespace {

const QString Unit = QStringLiteral("dB");

// The position of the step at or below att; the infinite step for 99.
int StepAtOrBelow(Single att)
{
    const QStringList& steps = AttenuationSteps();
    const int infinite = static_cast<int>(steps.size()) - 1;
    if (att == InfiniteAttenuation)
        return infinite;
    int at = 0;
    // The loop leaves out the last entry, whose text is no number. 26.5 passes 25 but not 27, so
    // one step more gives 27.
    for (int p = 0; p < infinite; ++p)
        if (att >= steps[p].toFloat())
            at = p;
    return at;
}

Single StepValue(int position)
{
    const QStringList& steps = AttenuationSteps();
    return position >= static_cast<int>(steps.size()) - 1 ? InfiniteAttenuation : steps[position].toFloat();
}

} // namespace

const QStringList& AttenuationSteps()
{
    static const QStringList steps = [] {
        StringListTarget list;
        SetComboList(QStringLiteral("OUTPUT ATT"), list);
        return list.Entries;
    }();
    return steps;
}

QString AttenuationText(Single att)
{
    return att == InfiniteAttenuation ? QStringLiteral("oodB") : SingleText(att) + Unit;
}

Single AttenuationOfText(const QString& text)
{
    const QString number = StrRemove(text, Unit);
    return number == QLatin1String("oo") ? InfiniteAttenuation : number.toFloat();
}

Single AttenuationMoreStep(Single att)
{
    const int last = static_cast<int>(AttenuationSteps().size()) - 1;
    return StepValue(std::min(StepAtOrBelow(att) + 1, last));
}

Single AttenuationLessStep(Single att)
{
    return StepValue(std::max(StepAtOrBelow(att) - 1, 0));
}

} // namespace kdm
