#pragma once

// The dB fader's scale: where a level stands on the track and which level a
// knob position stands for. Positions are the Top of a picture in twips; k
// is the screen's vertical twips per pixel over 15 (1 at the design ratio).
// The scale is piecewise linear: 5 twips per dB from -70 to -25 dB, 25 from
// -24 to -5 dB and 50 from -4.5 to +10 dB; everything above +10 sits at the
// top and everything below -70 (minus infinity) at the bottom.

#include "model/primitives.h"

#include <optional>

namespace kdm {

// The knob's Top for level v, or nothing for a level that falls in no range
// of the scale (above +20 dB, or between two ranges such as +10.5 or -24.5):
// the knob then stays where it is.
std::optional<float> KnobTopForLevel(Single v, float k);

// The level marker's Top for level v, by the same ranges: its centre stands
// level with the knob's centre line for the same value.
std::optional<float> MarkerTopForLevel(Single v, float k);

// The level a knob dragged to Top t stands for, a multiple of 0.5 dB, before
// it is snapped to a fader step; the bottom of the travel is -99.
Single DragLawLevel(float t, float k);

// The same after an arrow key: the -70 to -25 dB range reaches one pixel
// row further down, so that a key step from -70 passes through it.
Single KeyLawLevel(float t, float k);

// The fader step at or above v: the first FaderLevelTable entry that is not
// below v, provided v is above the table's first entry (-99) and not above
// its last; every other level, not-a-number included, gives -99.
Single SnapToFaderStep(Single v);

} // namespace kdm
