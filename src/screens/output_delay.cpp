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

// The list entries read as the Singles the image stores.
std::array<Single, DelayStepCount> GridValues(Integer unit)
{
    std::array<Single, DelayStepCount> values{};
    const QStringList& grid = DelayGrid(unit);
    for (int k = 0; k < DelayStepCount; ++k)
        values[static_cast<std::size_t>(k)] = grid.value(k).toFloat();
    return values;
}

const std::array<Single, DelayStepCount>& Values(Integer unit)
{
    static const std::array<std::array<Single, DelayStepCount>, 3> all{GridValues(DelayMs), GridValues(DelayMetres),
                                                                       GridValues(DelayFeet)};
    return all[static_cast<std::size_t>(ShownDelayUnit(unit))];
}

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
    static const std::array<QStringList, 3> grids{Filled("DECAY TIME-time"), Filled("DECAY TIME-m"),
                                                  Filled("DECAY TIME-feet")};
    return grids[static_cast<std::size_t>(ShownDelayUnit(unit))];
}

std::array<Single, 3> DelayStep(int step)
{
    const auto k = static_cast<std::size_t>(std::clamp(step, 0, DelayStepCount - 1));
    return {Values(DelayMs)[k], Values(DelayMetres)[k], Values(DelayFeet)[k]};
}

int DelayStepAtOrBelow(Integer unit, Single delay)
{
    const auto& values = Values(unit);
    for (int k = 0; k < DelayStepCount; ++k)
        if (delay >= values[static_cast<std::size_t>(k)])
            return k;
    return DelayStepCount - 1;
}

int DelayStepMoved(Integer unit, Single delay, bool up)
{
    const int at = DelayStepAtOrBelow(unit, delay);
    return up ? std::max(at - 1, 0) : std::min(at + 1, DelayStepCount - 1);
}

QString DelayText(Integer unit, Single delay)
{
    return SingleText(delay) + DelayUnitText(unit);
}

} // namespace kdm
