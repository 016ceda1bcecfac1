/*
 * Lays out a meter's segments and keeps each column's value beside its segments' colours. Columns
 * and segments count from 1, and ShapeOffset turns a pair into the 0-based place that the layout
 * and the colours share. SetValue recolours a column through SegmentColourFor, while LoadValue
 * changes the number alone.
 */
#include "controls/meter_segments.h"

#include <cstddef>

namespace kdm {

namespace {

// Segment geometry in twips at 15 twips per pixel.
constexpr float SegmentWidth = 60;
constexpr float FirstColumnLeft = 240;
constexpr float ColumnPitch = 150;

struct SegmentRows {
    float Height, BottomTop, Pitch;
};

// 8 segments: 2 pixels lit and 1 dark; 16 segments: 3 lit and 2 dark.
constexpr SegmentRows ShortRows{30, 360, 45};
// Tops grow downwards, so segment 16 stands at 1215 - 15 x 75 = 90.
constexpr SegmentRows TallRows{45, 1215, 75};

// Any count other than 8 takes the tall rows.
SegmentRows RowsOf(const MeterDesign& design) { return design.Segments == 8 ? ShortRows : TallRows; }

std::size_t ShapeOffset(const MeterDesign& design, int column, int segment)
{
    // Column 2, segment 3 of an 8-segment meter gives 8 x 1 + 2 = 10.
    return static_cast<std::size_t>(design.Segments * (column - 1) + (segment - 1));
}

} // namespace

SegmentColour SegmentColourFor(const MeterDesign& design, int segment, Integer value)
{
    // With 8 segments, 5 of them green, a value of 6 lights 1 to 5 green and 6 red, and leaves 7
    // and 8 unlit.
    if (segment > value)
        return SegmentColour::Unlit;
    return segment <= design.GreenSegments ? SegmentColour::Green : SegmentColour::Red;
}

std::vector<ChildElement> MeterSegmentDesign(const MeterDesign& design)
{
    const SegmentRows rows = RowsOf(design);
    std::vector<ChildElement> segments;
    segments.reserve(static_cast<std::size_t>(design.Columns * design.Segments));
    for (int column = 1; column <= design.Columns; ++column) {
        for (int segment = 1; segment <= design.Segments; ++segment) {
            segments.push_back({false, FirstColumnLeft + ColumnPitch * static_cast<float>(column - 1),
                                rows.BottomTop - rows.Pitch * static_cast<float>(segment - 1), SegmentWidth,
                                rows.Height});
        }
    }
    return segments;
}

MeterSegments::MeterSegments(const MeterDesign& design)
    : design_(design), values_(static_cast<std::size_t>(design.Columns), 0),
      colours_(static_cast<std::size_t>(design.Columns * design.Segments), SegmentColour::Unlit)
{
}

Integer MeterSegments::Value(int column) const { return values_.at(static_cast<std::size_t>(column - 1)); }

void MeterSegments::SetValue(int column, Integer v)
{
    // The checked access comes first: a column out of range throws before the unchecked colour
    // writes below.
    values_.at(static_cast<std::size_t>(column - 1)) = v;
    for (int segment = 1; segment <= design_.Segments; ++segment)
        colours_[ShapeOffset(design_, column, segment)] = SegmentColourFor(design_, segment, v);
}

void MeterSegments::LoadValue(int column, Integer v) { values_.at(static_cast<std::size_t>(column - 1)) = v; }

SegmentColour MeterSegments::Colour(int column, int segment) const
{
    return colours_.at(ShapeOffset(design_, column, segment));
}

SegmentColour MeterSegments::ShapeColour(int shapeIndex) const
{
    // Index 0 wraps to a huge offset, so it throws as an index past the end does.
    return colours_.at(static_cast<std::size_t>(shapeIndex - 1));
}

} // namespace kdm
