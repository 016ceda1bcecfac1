#pragma once

// What the dB fader (ctl_slider) does, without a display: the knob and the
// level marker on their track, dragging the knob with the mouse and stepping
// it with the arrow keys. Every level the user produces is a fader step of
// FaderLevelTable. Positions are in twips, measured as the control loaded.

#include "controls/control_scaling.h"
#include "model/primitives.h"

#include <functional>
#include <vector>

namespace kdm {

// The arguments of a mouse event on the track: button and shift state as
// bit masks (1 left, 2 right, 4 middle; 1 shift, 2 ctrl, 4 alt), X and Y in
// twips from the track's top left corner.
struct TrackMouse {
    Integer Button = 0;
    Integer Shift = 0;
    Single X = 0;
    Single Y = 0;
};

enum class TrackRelease {
    EndedDrag, // a drag of the knob ended: the host takes the level
    NoDrag,    // the press missed the knob
};

enum class StepKey { Up, Down };

enum class StepOutcome {
    Unchanged, // the knob is at the end of its travel, or the level is off the scale
    Changed,
    Abandoned, // the control went away while window events ran
};

class SliderModel {
public:
    // The design at 15 twips per pixel, in the order the control loads them.
    enum Element { Marker1, Label1, Image1 };

    SliderModel(float twipsPerPixelX, float twipsPerPixelY);

    const ChildElement& Geometry(Element element) const { return elements_[element]; }
    float TwipsPerPixelX() const { return twipsPerPixelX_; }
    float TwipsPerPixelY() const { return twipsPerPixelY_; }

    Single Value() const { return value_; }
    // Stores any number; a level the scale has a place for moves the knob there.
    void SetValue(Single v);
    Single ValueMarker() const { return valueMarker_; }
    void SetValueMarker(Single v);
    // Stores both levels as a load does: the knob and the marker stay where they are.
    void LoadValues(Single value, Single valueMarker);

    // A press on the track starts a drag when it hits the knob; a press that
    // misses leaves the knob where it is.
    void PressTrack(const TrackMouse& press);
    // While the left button alone drags within the knob's column, the knob
    // follows the pointer and Value becomes the step it stands for.
    void MoveOnTrack(const TrackMouse& move);
    TrackRelease ReleaseTrack();
    bool Dragging() const { return dragging_; }
    // All zero until the first press.
    const TrackMouse& LastPress() const { return lastPress_; }

    // Moves the knob a pixel at a time until Value reaches the next fader
    // step in the key's direction. `letEventsRun` runs between two moves and
    // returns false when the control is gone; a Value set meanwhile ends the step.
    StepOutcome Step(StepKey key, const std::function<bool()>& letEventsRun);

private:
    float K() const;
    float Travel() const;

    float twipsPerPixelX_, twipsPerPixelY_;
    std::vector<ChildElement> elements_;
    Single value_ = 0;
    Single valueMarker_ = 0;
    bool dragging_ = false;
    long grabOffset_ = 0;
    TrackMouse lastPress_;
};

} // namespace kdm
