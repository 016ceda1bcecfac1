/*
 * Converts output delays between a unit, the text shown and a place in the grid, which runs
 * longest first while the step numbers run shortest first.
 */
#include "screens/output_delay.h"

#include "app/option_lists.h"
#include "app/text_checks.h"
#include "platform/string_list_target.h"

#include <algorithm>

namespace kdm {

namespace {

QStringList Filled(const char* key)
{
    StringListTarget list;
    SetComboList(QString::fromLatin1(key), list);
    return list.Entries;
}

// The grid lists the longest step first.
int GridEntry(int step) { return DelayStepCount - 1 - step; }

} // namespace

Integer ShownDelayUnit(Integer unit)
{
    return unit == DelayMetres || unit == DelayFeet ? unit : Integer{DelayMs};
}

QString DelayUnitText(Integer unit)
{
    switch (ShownDelayUnit(unit)) {
    case DelayMetres: return QStringLiteral("m");
    case DelayFeet: return QStringLiteral("ft");
    default: return QStringLiteral("ms");
    }
}

const QStringList& DelayGrid(Integer unit)
{
    // The order must match the unit numbers, because the shown unit is the index.
    static const std::array<QStringList, 3> grids{Filled("DECAY TIME-time"), Filled("DECAY TIME-m"),
                                                  Filled("DECAY TIME-feet")};
    return grids[static_cast<std::size_t>(ShownDelayUnit(unit))];
}

std::array<Single, 3> DelayStep(int step)
{
    return DelayAtStep(GridEntry(std::clamp(step, 0, DelayStepCount - 1)));
}

int DelayStepMoved(Integer unit, Single delay, bool up)
{
    // When no step is found, a positive delay counts as the longest step and any other as step 0.
    // With 53 steps, up from step 10 gives step 11, which is grid entry 41.
    const int at = DelayStepAtOrBelow(ShownDelayUnit(unit), delay).value_or(delay > 0 ? DelayStepCount - 1 : 0);
    return GridEntry(up ? std::min(at + 1, DelayStepCount - 1) : std::max(at - 1, 0));
}

QString DelayText(Integer unit, Single delay)
{
    return SingleText(delay) + DelayUnitText(unit);
}

} // namespace kdm
