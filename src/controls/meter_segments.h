#pragma once

// The level meters: columns of segments lit from the bottom up, like the LED
// bars of a mixing desk. The host sets a column's count of lit segments; the
// lower segments light green, the top ones red, the rest stay grey.

#include "controls/control_scaling.h"
#include "model/primitives.h"
#include "model/state_colours.h"

#include <cstdint>
#include <vector>

namespace kdm {

// Stored as &HBBGGRR, the way the system keeps every colour.
enum class SegmentColour : std::uint32_t {
    Unlit = ToBgr(MeterUnlitColour),
    Green = ToBgr(MeterGreenColour),
    Red = ToBgr(MeterRedColour),
};

struct MeterDesign {
    int Columns;
    int Segments;      // per column, segment 1 at the bottom
    int GreenSegments; // segments 1 to this light green, those above red
    bool RaisesClick;
    int WidthPx, HeightPx;
};

inline constexpr MeterDesign Meter1Design{1, 8, 5, true, 23, 28};
inline constexpr MeterDesign Meter2Design{2, 8, 5, true, 32, 35};
inline constexpr MeterDesign Meter3Design{6, 8, 5, true, 74, 36};
inline constexpr MeterDesign Meter5Design{1, 16, 12, false, 24, 90};
inline constexpr MeterDesign Meter6Design{2, 16, 12, false, 35, 94};
inline constexpr MeterDesign Meter7Design{6, 16, 12, false, 73, 93};

// The colour of segment s of a column whose value is v. The comparison is
// signed: 0 or below lights nothing, the segment count or above lights all.
SegmentColour SegmentColourFor(const MeterDesign& design, int segment, Integer value);

// The segment rectangles in the order of the segment array Shape1 (column 1
// segments 1 to N, then column 2, ...), in twips at 15 twips per pixel.
std::vector<ChildElement> MeterSegmentDesign(const MeterDesign& design);

// The values and segment colours of one meter. Columns and segments count
// from 1; every segment starts unlit, as designed, until its column is set.
class MeterSegments {
public:
    explicit MeterSegments(const MeterDesign& design);

    const MeterDesign& Design() const { return design_; }
    Integer Value(int column) const;
    // Stores v as given (never clamped) and recolours that column only.
    void SetValue(int column, Integer v);
    // Stores v as a load does: the column keeps its colours until it is set.
    void LoadValue(int column, Integer v);
    SegmentColour Colour(int column, int segment) const;
    // Element i (1 to columns x segments) of the segment array.
    SegmentColour ShapeColour(int shapeIndex) const;

private:
    MeterDesign design_;
    std::vector<Integer> values_;
    std::vector<SegmentColour> colours_; // Shape1 order, 0-based
};

} // namespace kdm
