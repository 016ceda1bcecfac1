/*
 * Declares the controls common to both EQ screens and switches whole band columns on or off. A
 * column is one index across the band number, three entries and three steppers, and the two lists
 * below drive the loops over them. Declaring comes first; showing and enabling then change those
 * controls' state.
 */
#include "eq/eq_strip_controls.h"

#include "eq/eq_colours.h"
#include "eq/eq_screen.h"

namespace kdm {

namespace {

using enum ControlArray;

constexpr ControlArray Entries[] = {Text2, Text3, Text4};
constexpr ControlArray Steppers[] = {UpDown1, UpDown2, UpDown3};

} // namespace

void DeclareEqFrame(ViewState& view)
{
    view.Declare(Command2, EqChannelButtons);
    view.Declare({Command2, EqLockButton});
    view.Declare(Label1, EqChannelButtons);
    view.Declare({Shape10, 0}, {.Colour = InactiveColour});
    view.Declare({MenuOnLine, 0});
    view.Declare({MenuOffLine, 0});
}

void DeclareBandStrip(ViewState& view, int bands)
{
    for (int b = 0; b < bands; ++b) {
        // The checked lookup throws when bands exceeds the number of marker colours.
        view.Declare({Label2, b}, {.Colour = BandMarkerColours.at(static_cast<std::size_t>(b))});
        for (const ControlArray entry : Entries)
            view.Declare({entry, b}, {.Colour = EntryBackgroundColour});
        for (const ControlArray stepper : Steppers)
            view.Declare({stepper, b});
    }
}

// Only visibility changes, so a column shown again keeps its colours and enabled state.
void ShowBandColumn(ViewState& view, int band, bool shown)
{
    view.SetVisible({Label2, band}, shown);
    for (const ControlArray entry : Entries)
        view.SetVisible({entry, band}, shown);
    for (const ControlArray stepper : Steppers)
        view.SetVisible({stepper, band}, shown);
}

void EnableBandColumn(ViewState& view, int band, bool enabled)
{
    for (const ControlArray entry : Entries) {
        view.SetEnabled({entry, band}, enabled);
        // The colour is set both ways, so enabling a column also takes the grey away.
        view.SetColour({entry, band}, enabled ? EntryBackgroundColour : InactiveColour);
    }
    for (const ControlArray stepper : Steppers)
        view.SetEnabled({stepper, band}, enabled);
}

} // namespace kdm
