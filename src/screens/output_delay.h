#pragma once

// The delay grid of OUTPUT 1 to 8 as the screen lists it, longest first: the
// 53 steps, each one delay shown in milliseconds, metres or feet (2.9 ms per
// metre). An output keeps its delay in all three units at once, always on one
// step, so that changing the unit shown never changes a delay.

#include "model/delay_steps.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kdm {

// A unit outside ms, metres and feet (a damaged file) is shown and edited as
// milliseconds; the stored unit is left alone.
Integer ShownDelayUnit(Integer unit);
// "ms", "m" or "ft".
QString DelayUnitText(Integer unit);
// The grid in one unit, longest first, as the hidden lists hold it.
const QStringList& DelayGrid(Integer unit);
// Grid entry k (0 longest .. 52 none) in ms, metres and feet, as Singles.
std::array<Single, 3> DelayStep(int step);
// The grid entry one step longer (up) or shorter (down) than the step at or
// below the delay given in unit. Both ends hold; a delay held beyond them
// moves from the nearer end.
int DelayStepMoved(Integer unit, Single delay, bool up);
// The delay text a box shows: the Single in its shortest form with the unit.
QString DelayText(Integer unit, Single delay);

} // namespace kdm
