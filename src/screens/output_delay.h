#pragma once

// The delay grid of OUTPUT 1 to 8: 53 steps, each one delay shown in
// milliseconds, metres or feet (2.9 ms per metre). An output keeps its delay
// in all three units at once, always on one step, so that changing the unit
// shown never changes a delay.

#include "model/primitives.h"

#include <QString>
#include <QStringList>

#include <array>

namespace kdm {

inline constexpr int DelayStepCount = 53;

enum DelayUnitCode : Integer { DelayMs = 0, DelayMetres = 1, DelayFeet = 2 };

// A unit outside ms, metres and feet (a damaged file) is shown and edited as
// milliseconds; the stored unit is left alone.
Integer ShownDelayUnit(Integer unit);
// "ms", "m" or "ft".
QString DelayUnitText(Integer unit);
// The grid in one unit, longest first, as the hidden lists hold it.
const QStringList& DelayGrid(Integer unit);
// Step k (0 longest .. 52 none) in ms, metres and feet, as Singles.
std::array<Single, 3> DelayStep(int step);
// The step at or below a delay given in unit; the longest for a delay above
// it, none for one at or below 0 (or not a number).
int DelayStepAtOrBelow(Integer unit, Single delay);
// One step longer (up) or shorter (down) than the step at or below the
// delay: one between two steps is first taken to the lower. Both ends hold.
int DelayStepMoved(Integer unit, Single delay, bool up);
// The delay text a box shows: the Single in its shortest form with the unit.
QString DelayText(Integer unit, Single delay);

} // namespace kdm
