#pragma once

// The delay steps of OUTPUT 1 to 8. A delay is held in milliseconds, metres
// and feet at once (2.9 ms per metre of sound), always on one of 53 steps:
// the Singles that the device's delay code of the step decodes to. One rule
// takes a delay given in one unit to its step, for the delays a file brings
// and for the OUTPUT screen's steps alike.

#include "model/records.h"

#include <array>
#include <optional>

namespace kdm {

inline constexpr int DelayStepCount = 53;

enum DelayUnitCode : Integer { DelayMs = 0, DelayMetres = 1, DelayFeet = 2 };

// Step n (0 no delay .. 52 the longest) in ms, metres and feet.
std::array<Single, 3> DelayAtStep(int step);

// The step at or below a delay given in unit. Nothing for a delay below no
// delay (negative, or not a number), beyond the longest step, or given in no
// unit of the three.
std::optional<int> DelayStepAtOrBelow(Integer unit, Single delay);

// Puts each delay of OUTPUT 1 to 8 on the step at or below it in the block's
// unit, in all three units, whatever the other two held. A delay that has no
// such step, and a block in no unit, are left as they are.
void PutDelaysOnSteps(OutputBlock& block);

} // namespace kdm
