/*
 * Checks the colour logic of the level meters without any widget. A MeterDesign gives the columns
 * and segments, MeterSegments turns each column's value into segment colours, and
 * MeterSegmentDesign gives the rectangles. Segments can be addressed by column and segment or by
 * one running index, and the tests use both so that the two numberings must agree.
 */
#include "controls/meter_segments.h"

#include <gtest/gtest.h>

#include <string>

namespace kdm {
namespace {

// A column's colours from segment 1 (bottom) up: G green, R red, . unlit.
std::string ColumnPicture(const MeterSegments& meter, int column)
{
    std::string picture;
    // Segments count from 1, so the loop includes the last one. The string thus reads bottom to
    // top, with the red letters at its end.
    for (int segment = 1; segment <= meter.Design().Segments; ++segment) {
        switch (meter.Colour(column, segment)) {
        case SegmentColour::Green: picture += 'G'; break;
        case SegmentColour::Red: picture += 'R'; break;
        case SegmentColour::Unlit: picture += '.'; break;
        }
    }
    return picture;
}

struct ColumnCase {
    // Points at a design defined elsewhere, so the table rows stay small and the design must
    // outlive the tests.
    const MeterDesign* Design;
    Integer Value;
    const char* Expected;
};

class MeterColumn : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(MeterColumn, LightsSegmentsOneToValueWithTheTopOnesRed)
{
    const ColumnCase& c = GetParam();
    MeterSegments meter(*c.Design);
    meter.SetValue(1, c.Value);
    EXPECT_EQ(ColumnPicture(meter, 1), c.Expected);
    // A value of 100 lights all 8 segments of Meter1Design, yet reads back as 100: only the
    // lighting is limited, not the stored number.
    EXPECT_EQ(meter.Value(1), c.Value); // stored as set, never clamped
}

// The rows sit on the colour limits. Meter1Design has 5 green segments below 3 red ones, so 5
// gives no red and 6 gives the first. Meter5Design has 12 green below 4 red, so the change comes
// between 12 and 13. Negative values light nothing, and the extremes -32768 and 32767 must behave
// like any other value off the scale.
INSTANTIATE_TEST_SUITE_P(
    Meters, MeterColumn,
    ::testing::Values(ColumnCase{&Meter1Design, 0, "........"}, ColumnCase{&Meter1Design, 1, "G......."},
                      ColumnCase{&Meter1Design, 5, "GGGGG..."}, ColumnCase{&Meter1Design, 6, "GGGGGR.."},
                      ColumnCase{&Meter1Design, 8, "GGGGGRRR"}, ColumnCase{&Meter1Design, 100, "GGGGGRRR"},
                      ColumnCase{&Meter1Design, -3, "........"}, ColumnCase{&Meter1Design, -32768, "........"},
                      ColumnCase{&Meter5Design, 12, "GGGGGGGGGGGG...."},
                      ColumnCase{&Meter5Design, 13, "GGGGGGGGGGGGR..."},
                      ColumnCase{&Meter5Design, 16, "GGGGGGGGGGGGRRRR"},
                      ColumnCase{&Meter5Design, 32767, "GGGGGGGGGGGGRRRR"}));

TEST(MeterSegments, EverySegmentStartsUnlit)
{
    for (const MeterDesign* design : {&Meter1Design, &Meter2Design, &Meter3Design, &Meter5Design, &Meter6Design,
                                      &Meter7Design}) {
        const MeterSegments meter(*design);
        // Columns times segments is the highest running index, which also starts at 1.
        for (int i = 1; i <= design->Columns * design->Segments; ++i)
            EXPECT_EQ(meter.ShapeColour(i), SegmentColour::Unlit);
    }
}

TEST(MeterSegments, SettingAColumnRecoloursOnlyItsElements)
{
    MeterSegments meter(Meter2Design);
    meter.SetValue(1, 3);
    meter.SetValue(2, 8);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(meter.ShapeColour(i), SegmentColour::Green) << i;
    for (int i = 4; i <= 8; ++i)
        EXPECT_EQ(meter.ShapeColour(i), SegmentColour::Unlit) << i;
    EXPECT_EQ(ColumnPicture(meter, 2), "GGGGGRRR");
    // Index 14 is column 2, segment 6, because column 1 takes the first 8: 14 - 8 = 6, the lowest
    // red segment.
    EXPECT_EQ(meter.ShapeColour(14), SegmentColour::Red);
    EXPECT_EQ(meter.Value(1), 3);
}

TEST(MeterSegments, FourthColumnOfTheTallSixColumnMeterIsElements49To64)
{
    MeterSegments meter(Meter7Design);
    meter.SetValue(4, 3);
    for (int i = 1; i <= 96; ++i) {
        // Column 4 starts after three columns of 16, at 3 * 16 + 1 = 49, so a value of 3 lights 49
        // to 51. Checking all 96 elements also shows that no other column changed.
        const bool lit = i >= 49 && i <= 51;
        EXPECT_EQ(meter.ShapeColour(i), lit ? SegmentColour::Green : SegmentColour::Unlit) << i;
    }
}

TEST(MeterSegments, ALowerValueTurnsTheSegmentsAboveItBackToGrey)
{
    MeterSegments meter(Meter5Design);
    meter.SetValue(1, 16);
    // Lowering the value must repaint segments 5 to 16, the red ones included, and not just light
    // the first four.
    meter.SetValue(1, 4);
    EXPECT_EQ(ColumnPicture(meter, 1), "GGGG............");
}

TEST(MeterSegments, ColoursAreStoredBlueGreenRed)
{
    // Blue is the highest byte and red the lowest, so 0xFF is pure red. Reading these numbers as
    // RGB would swap red and blue.
    EXPECT_EQ(static_cast<std::uint32_t>(SegmentColour::Unlit), 0x808080u);
    EXPECT_EQ(static_cast<std::uint32_t>(SegmentColour::Green), 0xFF00u);
    EXPECT_EQ(static_cast<std::uint32_t>(SegmentColour::Red), 0xFFu);
}

struct SegmentPlace {
    const MeterDesign* Design;
    int ShapeIndex;
    float LeftPx, TopPx, WidthPx, HeightPx;
};

class MeterGeometry : public ::testing::TestWithParam<SegmentPlace> {};

TEST_P(MeterGeometry, SegmentsStandAtTheirDesignedPixels)
{
    const SegmentPlace& c = GetParam();
    const std::vector<ChildElement> shapes = MeterSegmentDesign(*c.Design);
    // Must be an assertion that ends the test, because the next line indexes the vector and a
    // short one would be read past its end.
    ASSERT_EQ(shapes.size(), static_cast<std::size_t>(c.Design->Columns * c.Design->Segments));
    const ChildElement& shape = shapes[static_cast<std::size_t>(c.ShapeIndex - 1)];
    // The design is in twips, 15 to the pixel: a left edge of 16 pixels is stored as 240.
    EXPECT_FLOAT_EQ(shape.Left, c.LeftPx * 15);
    EXPECT_FLOAT_EQ(shape.Top, c.TopPx * 15);
    EXPECT_FLOAT_EQ(shape.Width, c.WidthPx * 15);
    EXPECT_FLOAT_EQ(shape.Height, c.HeightPx * 15);
}

INSTANTIATE_TEST_SUITE_P(Meters, MeterGeometry,
                         ::testing::Values(SegmentPlace{&Meter1Design, 1, 16, 24, 4, 2},
                                           SegmentPlace{&Meter1Design, 8, 16, 3, 4, 2},
                                           SegmentPlace{&Meter3Design, 48, 66, 3, 4, 2},
                                           SegmentPlace{&Meter5Design, 1, 16, 81, 4, 3},
                                           SegmentPlace{&Meter5Design, 16, 16, 6, 4, 3},
                                           SegmentPlace{&Meter6Design, 17, 26, 81, 4, 3},
                                           SegmentPlace{&Meter7Design, 96, 66, 6, 4, 3}));

} // namespace
} // namespace kdm
