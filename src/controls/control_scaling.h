#pragma once

// The display controls are designed at 15 twips per pixel. Each time one is
// loaded its child elements are rescaled so that they keep their designed
// size in pixels on a screen with another ratio. Pure geometry, in twips.

#include <span>
#include <vector>

namespace kdm {

struct ChildElement {
    // A picture's size follows its picture in pixels, so scaling only moves it.
    bool IsPicture = false;
    float Left = 0, Top = 0, Width = 0, Height = 0;
};

// Moves every element by the screen's ratio to the design ratio and resizes
// those that are not pictures; a no-op at 15 twips per pixel.
void ScaleControls(std::span<ChildElement> elements, float twipsPerPixelX, float twipsPerPixelY);

// The elements of a control as it loads on a screen: `design` holds them in
// twips at 15 twips per pixel. Pictures take their pixel size in this
// screen's twips, then everything is scaled by ScaleControls.
std::vector<ChildElement> LoadChildElements(std::vector<ChildElement> design, float twipsPerPixelX,
                                            float twipsPerPixelY);

} // namespace kdm
