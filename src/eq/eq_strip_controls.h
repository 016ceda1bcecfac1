#pragma once

// The controls both EQ screens declare in their view state: the frame's
// (channel buttons, names, LOCK, lamp, caption, menu marks) and a band strip
// of frequency, Q and gain entries with their steppers and band numbers.

#include "app/view_state.h"

namespace kdm {

// Entries on the window background; a band the HCF takes shows grey.
inline constexpr RgbColour EntryBackgroundColour{255, 255, 255};

void DeclareEqFrame(ViewState& view);
// Bands 0..bands-1; each band number in the colour of its graph marker.
void DeclareBandStrip(ViewState& view, int bands);

// A band column's number, entries and steppers shown or hidden.
void ShowBandColumn(ViewState& view, int band, bool shown);
// A band column's entries and steppers available or not; an unavailable
// entry is grey.
void EnableBandColumn(ViewState& view, int band, bool enabled);

} // namespace kdm
