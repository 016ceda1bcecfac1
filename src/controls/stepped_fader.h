#pragma once

// What the stepped fader (ctl_fader) does, without a display: a knob on a
// track whose travel is divided into 32 steps, step 0 at the top. The system
// sets the step; the user cannot move it. Positions are in twips, measured
// as the control loaded.

#include "controls/control_scaling.h"
#include "model/primitives.h"

#include <vector>

namespace kdm {

class SteppedFader {
public:
    // The design at 15 twips per pixel, in the order the control loads them.
    enum Element { Image1, Label1 };

    static constexpr int Steps = 32;

    SteppedFader(float twipsPerPixelX, float twipsPerPixelY);

    const ChildElement& Geometry(Element element) const { return elements_[element]; }

    Integer Value() const { return value_; }
    // Stores v as given and puts the knob's top edge v / 32 of the track's
    // height below the track's top. Nothing limits v: a step outside 0 to 32
    // puts the knob beyond the track, where the control's edge clips it.
    void SetValue(Integer v);
    // Stores v as a load does: the knob stays where it is.
    void LoadValue(Integer v) { value_ = v; }

private:
    std::vector<ChildElement> elements_;
    Integer value_ = 0;
};

} // namespace kdm
