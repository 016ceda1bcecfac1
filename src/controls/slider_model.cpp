#include "controls/slider_model.h"

#include "app/window_scaling.h"
#include "controls/fader_law.h"

#include <cmath>

namespace kdm {

namespace {

// Twips at 15 twips per pixel: the marker arrow (4 x 7 pixels), the track
// that takes the mouse, and the knob (14 x 23 pixels).
const std::vector<ChildElement> SliderDesign{
    {true, 390, 615, 60, 105},
    {false, 180, 60, 195, 1815},
    {true, 180, 495, 210, 345},
};

// The track's design Top, added to a Y measured in the track to compare it
// with the knob's Top; a fixed number that is not rescaled.
constexpr float TrackTop = 60;

constexpr float StepPixels = 15; // twips per pixel at the design ratio

} // namespace

SliderModel::SliderModel(float twipsPerPixelX, float twipsPerPixelY)
    : twipsPerPixelX_(twipsPerPixelX), twipsPerPixelY_(twipsPerPixelY),
      elements_(LoadChildElements(SliderDesign, twipsPerPixelX, twipsPerPixelY))
{
}

float SliderModel::K() const { return twipsPerPixelY_ / DesignTwipsPerPixel; }

float SliderModel::Travel() const { return elements_[Label1].Height - elements_[Image1].Height; }

void SliderModel::SetValue(Single v)
{
    value_ = v;
    if (const std::optional<float> top = KnobTopForLevel(v, K()))
        elements_[Image1].Top = *top;
}

void SliderModel::SetValueMarker(Single v)
{
    valueMarker_ = v;
    if (const std::optional<float> top = MarkerTopForLevel(v, K()))
        elements_[Marker1].Top = *top;
}

void SliderModel::LoadValues(Single value, Single valueMarker)
{
    value_ = value;
    valueMarker_ = valueMarker;
}

void SliderModel::PressTrack(const TrackMouse& press)
{
    lastPress_ = press;
    const ChildElement& knob = elements_[Image1];
    const float y = press.Y + TrackTop;
    if (y >= knob.Top && y < knob.Top + knob.Height) {
        dragging_ = true;
        grabOffset_ = std::lrint(press.Y - knob.Top);
    }
}

void SliderModel::MoveOnTrack(const TrackMouse& move)
{
    ChildElement& knob = elements_[Image1];
    if (move.Button != 1 || !dragging_ || move.X < 0 || move.X > knob.Width)
        return;
    const float t = move.Y - static_cast<float>(grabOffset_);
    if (t <= 0)
        knob.Top = 0;
    else if (t < Travel())
        knob.Top = t;
    else
        knob.Top = Travel();
    value_ = SnapToFaderStep(DragLawLevel(knob.Top, K()));
}

TrackRelease SliderModel::ReleaseTrack()
{
    if (!dragging_)
        return TrackRelease::NoDrag;
    dragging_ = false;
    return TrackRelease::EndedDrag;
}

StepOutcome SliderModel::Step(StepKey key, const std::function<bool()>& letEventsRun)
{
    // Off the scale (or no number at all) the knob has no place to step from.
    if (!(value_ >= -99 && value_ <= 10))
        return StepOutcome::Unchanged;
    const Single old = value_;
    const float k = K();
    const float s = StepPixels * k;
    for (;;) {
        ChildElement& knob = elements_[Image1];
        bool moved = false;
        if (key == StepKey::Up) {
            if (knob.Top - k * s >= 0) {
                knob.Top -= k * s;
                moved = true;
            }
        } else {
            const float step = std::nearbyint(k * s);
            if (Travel() >= step + knob.Top) {
                knob.Top += step;
                moved = true;
            }
        }
        if (moved)
            value_ = SnapToFaderStep(KeyLawLevel(knob.Top, k));
        // The host may set Value while its events run; the step then ends.
        if (!letEventsRun())
            return StepOutcome::Abandoned;
        if (value_ != old || !moved)
            break;
    }
    return value_ != old ? StepOutcome::Changed : StepOutcome::Unchanged;
}

} // namespace kdm
