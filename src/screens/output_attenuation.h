#pragma once

// The attenuation of a speaker output: 0 to 25 dB in steps of 1, then 27, 30
// and infinite (99, shown "oo"). "-" attenuates one step more, "+" one less.

#include "model/primitives.h"

#include <QString>
#include <QStringList>

namespace kdm {

inline constexpr Single InfiniteAttenuation = 99.0F;

// The steps as the hidden list holds them, "0" .. "30", "oo".
const QStringList& AttenuationSteps();
// "oodB" for infinite, otherwise the Single in its shortest form and "dB".
QString AttenuationText(Single att);
// The attenuation a committed box text stands for: 99 for "oodB".
Single AttenuationOfText(const QString& text);
// One step from the step at or below att (a value off the steps, from a file
// or the device, is first taken to the step below it); both ends hold.
Single AttenuationMoreStep(Single att);
Single AttenuationLessStep(Single att);

} // namespace kdm
