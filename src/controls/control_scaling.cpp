/*
 * Multiplies child elements' positions and sizes by the screen's ratio to the design ratio.
 * LoadChildElements works on its own copy of the design and finishes through ScaleControls, which
 * compounds if repeated on the same elements.
 */
#include "controls/control_scaling.h"

#include "app/window_scaling.h"

namespace kdm {

void ScaleControls(std::span<ChildElement> elements, float twipsPerPixelX, float twipsPerPixelY)
{
    const float fx = twipsPerPixelX / DesignTwipsPerPixel;
    const float fy = twipsPerPixelY / DesignTwipsPerPixel;
    for (ChildElement& element : elements) {
        element.Left *= fx;
        element.Top *= fy;
        if (!element.IsPicture) {
            element.Width *= fx;
            element.Height *= fy;
        }
    }
}

std::vector<ChildElement> LoadChildElements(std::vector<ChildElement> design, float twipsPerPixelX,
                                            float twipsPerPixelY)
{
    const float fx = twipsPerPixelX / DesignTwipsPerPixel;
    const float fy = twipsPerPixelY / DesignTwipsPerPixel;
    for (ChildElement& element : design) {
        // ScaleControls skips picture sizes, so they are converted here, once: at 12 twips per
        // pixel, 60 becomes 48, still 4 pixels.
        if (element.IsPicture) {
            element.Width *= fx;
            element.Height *= fy;
        }
    }
    ScaleControls(design, twipsPerPixelX, twipsPerPixelY);
    return design;
}

} // namespace kdm
