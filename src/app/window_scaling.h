#pragma once

// Windows are designed at 15 twips per pixel. On a screen with another ratio
// a window and its controls are rescaled once, when they load, so that they
// keep their designed size in pixels. Pure geometry, in twips.

#include <QString>

#include <vector>

namespace kdm {

inline constexpr float DesignTwipsPerPixel = 15.0f;

struct ControlGeometry {
    QString Name;
    bool IsImage = false;
    float Left = 0, Top = 0, Width = 0, Height = 0;
    float FontSize = 0; // points
};

struct FormGeometry {
    float Width = 0, Height = 0; // twips
    std::vector<ControlGeometry> Controls;
};

// The editor windows, the AUTOMIX window, the projector-command editor and
// the progress dialog pass their designed outer size in pixels.
void AdjustFormToScreen(FormGeometry& form, int widthPx, int heightPx, float tppx, float tppy);

// The main window scales itself to 745 x 578 pixels, without the pop-up list
// and picture rules of the other windows.
void AdjustMainWindowToScreen(FormGeometry& form, float tppx, float tppy);

} // namespace kdm
