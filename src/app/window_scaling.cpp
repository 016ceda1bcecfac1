/*
 * Rescales a form's size and its controls' geometry, in place, from the design ratio to the
 * screen's. The factors multiply what is already there, so a second call on the same form would
 * scale the controls twice.
 */
#include "app/window_scaling.h"

namespace kdm {

namespace {

bool IsDesignRatio(float tppx, float tppy)
{
    return tppx == DesignTwipsPerPixel && tppy == DesignTwipsPerPixel;
}

void ScaleControl(ControlGeometry& control, float tppx, float tppy)
{
    // At 12 twips per pixel a Left of 150 becomes 120, which is still 10 pixels.
    control.Left = control.Left * tppx / DesignTwipsPerPixel;
    control.Top = control.Top * tppy / DesignTwipsPerPixel;
    control.FontSize = control.FontSize * tppy / DesignTwipsPerPixel;
    if (!control.IsImage) { // pictures keep their size in twips
        control.Width = control.Width * tppx / DesignTwipsPerPixel;
        control.Height = control.Height * tppy / DesignTwipsPerPixel;
    }
}

} // namespace

void AdjustFormToScreen(FormGeometry& form, int widthPx, int heightPx, float tppx, float tppy)
{
    // At the design ratio the form stays untouched, including its List10 and Image1.
    if (IsDesignRatio(tppx, tppy))
        return;
    form.Width = static_cast<float>(widthPx) * tppx;
    form.Height = static_cast<float>(heightPx) * tppy;
    for (ControlGeometry& control : form.Controls) {
        ScaleControl(control, tppx, tppy);
        if (control.Name == QLatin1String("List10"))
            control.Height *= 2; // the screen-list pop-up
    }
    // Runs after scaling, so the added twips are one whole screen pixel and are not themselves
    // scaled.
    for (ControlGeometry& control : form.Controls) {
        if (control.Name == QLatin1String("Image1"))
            control.Top += tppy; // one pixel down
    }
}

void AdjustMainWindowToScreen(FormGeometry& form, float tppx, float tppy)
{
    if (IsDesignRatio(tppx, tppy))
        return;
    form.Width = 745.0f * tppx;
    form.Height = 578.0f * tppy;
    for (ControlGeometry& control : form.Controls)
        ScaleControl(control, tppx, tppy);
}

} // namespace kdm
