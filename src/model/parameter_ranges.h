#pragma once

// The ranges of the values a parameter file brings. A file may hold every
// value that the program can hold: what a device's reply brings, what a screen
// sets, what the program's own files held. A value that neither the device nor
// the program can hold (a trim of 200, a frequency between two steps, a delay
// beyond the longest step) would be shown as one thing and reach the device as
// another, and refuses the file. A delay between two steps is none of these:
// it is taken to the step at or below it. Names and texts are not checked:
// they keep any byte of the code page.

#include "model/parameter_image.h"

#include <QString>

#include <optional>

namespace kdm {

// The first value out of range among the records a parameter file fills (the
// remote set-up, the scene header, the 21 scene blocks, the scene marks, the
// user-defined projector protocol and the automix parameters), named as the
// user knows it, with the value and where it lies: "MIC 1/WL 1 input trim 200
// in the current settings". Nothing when every value lies within its range.
// The file's editor state (SystemStatus) is not the settings' and is not checked.
std::optional<QString> FirstFileValueOutOfRange(const ParameterImage& image);

// The same for one scene block taken from a file (0 the current settings,
// 1..20 the scene memories) and, for a scene memory, its entry in the file's
// scene table.
std::optional<QString> FirstSceneValueOutOfRange(const SceneBlock& block, const SceneHeader& header, int blockNumber);

} // namespace kdm
