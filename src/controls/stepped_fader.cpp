#include "controls/stepped_fader.h"

namespace kdm {

namespace {

// Twips at 15 twips per pixel: the 5 x 5 pixel knob and the invisible
// track whose Top and Height define the knob's travel.
const std::vector<ChildElement> SteppedFaderDesign{
    {true, 210, 210, 75, 75},
    {false, 240, 15, 45, 405},
};

} // namespace

SteppedFader::SteppedFader(float twipsPerPixelX, float twipsPerPixelY)
    : elements_(LoadChildElements(SteppedFaderDesign, twipsPerPixelX, twipsPerPixelY))
{
}

void SteppedFader::SetValue(Integer v)
{
    value_ = v;
    const ChildElement& track = elements_[Label1];
    const float stepHeight = track.Height / static_cast<float>(Steps);
    elements_[Image1].Top = track.Top + stepHeight * static_cast<float>(v);
}

} // namespace kdm
