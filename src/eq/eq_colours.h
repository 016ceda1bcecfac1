#pragma once

// The colours of the equaliser graph. A band's marker colour also marks its
// number in the band strip, so the two always agree.

#include "model/state_colours.h"

#include <array>

namespace kdm {

inline constexpr RgbColour EqOnCurveColour = OnColour;          // total while the equaliser is on; fixed filters
inline constexpr RgbColour EqOffCurveColour = MeterRedColour;    // total while it is off; the drag crosshair
inline constexpr RgbColour EqFlatLineColour = MeterGreenColour;  // OUTPUT EQ off with the HCF on
inline constexpr RgbColour EqDrawingColour = MeterGreenColour;   // a fresh graph's drawing colour

// Bands 0..10: the classic 16-colour palette from white downwards, skipping
// the greys and the dark blue so that every marker stands out on black.
inline constexpr std::array<RgbColour, 11> BandMarkerColours{{
    {255, 255, 255}, {255, 255, 0}, {255, 0, 255}, {255, 0, 0}, {0, 255, 255}, {0, 255, 0},
    {0, 0, 255}, {128, 0, 128}, {128, 0, 0}, {0, 128, 128}, {0, 128, 0},
}};

} // namespace kdm
