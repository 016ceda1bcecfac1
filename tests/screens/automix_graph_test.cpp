/*
 * Checks the geometry of the AUTOMIX graphs: the curves, the markers, which marker a mouse
 * position hits and what value a drag gives. Levels from -60 to 20 dB map to 0 to 160 graph units,
 * with y pointing up, and a separate conversion turns units into pixels. Each test makes a full
 * value set with Values and passes it to the function under test, using At to turn dB positions
 * into units. Lines are compared in drawing order, so reordering them breaks the tests even if the
 * picture looks the same.
 */
#include "screens/automix_graph.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kdm {
namespace {

// The defaults go in first so that the parameters not given here, such as the times, are also
// defined.
AutoMixValues Values(Single comp, Single ratio, Single gate, Single limit = 10.0F)
{
    AutoMixValues values;
    values.FillDefaultValues();
    values.SetAutoMixValue(ParamCompThreshold, comp);
    values.SetAutoMixValue(ParamCompRatio, ratio);
    values.SetAutoMixValue(ParamGateThreshold, gate);
    values.SetAutoMixValue(ParamLimitThreshold, limit);
    return values;
}

// Graph units of a level: 2 d + 120.
QPointF At(Single xDb, Single yDb)
{
    return {2.0 * xDb + 120.0, 2.0 * yDb + 120.0};
}

struct PointCase {
    const char* Name;
    Single Comp, Ratio, Gate;
    int G, T, Y, Z;
};

class GraphPointTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(GraphPointTest, CoordinatesFromTheValues)
{
    const PointCase& c = GetParam();
    const AutoMixValues values = Values(c.Comp, c.Ratio, c.Gate);
    EXPECT_EQ(GraphPoint(0, values), c.G);
    EXPECT_EQ(GraphPoint(1, values), c.T);
    EXPECT_EQ(GraphPoint(2, values), c.Y);
    EXPECT_EQ(GraphPoint(3, values), c.Z);
    EXPECT_EQ(GraphPoint(6, values), 0);
}

// "HalfRoundsToEven" lands on halves twice: Y is 19.25 dB or 158.5 units and becomes 158, Z is
// 6.75 dB or 133.5 units and becomes 134. Rounding halves up would give 159 for Y.
INSTANTIATE_TEST_SUITE_P(Graph, GraphPointTest,
                         ::testing::Values(PointCase{"Defaults", -3, 3, -30, 60, 114, 129, 96},
                                           PointCase{"GateAboveCompressor", -30, 2, -10, 100, 60, 110, 80},
                                           PointCase{"HalfRoundsToEven", 19, 4, -30, 60, 158, 158, 134},
                                           PointCase{"GateAtCompressor", -20, 2, -20, 80, 80, 120, 80}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each stroke is drawn twice, the second time one unit away, which makes it thicker. The steep
// part at the gate shifts both ways, the others just upwards.
TEST(AutoMixGraph, TheDefaultCurveRunsUpTheGateAlongTheDiagonalAndOnCompressed)
{
    const std::vector<GraphLine> lines = InputCurve(Values(-3, 3, -30));
    const std::vector<GraphLine> expected{
        {{60, 0}, {60, 60}},     {{61, 1}, {61, 61}},       {{60, 60}, {114, 114}},
        {{60, 61}, {114, 115}},  {{114, 114}, {160, 129}}, {{114, 115}, {160, 130}},
    };
    EXPECT_EQ(lines, expected);
}

// With the gate at 100 and the compressor at 60 there is no diagonal part. The curve rises to 80,
// the compressed level at the gate. The guides show what the gate cuts off: the drop from the
// diagonal in magenta and the compressed line below the gate in white.
TEST(AutoMixGraph, AGateAboveTheCompressorDrawsDottedGuides)
{
    const std::vector<GraphLine> lines = InputCurve(Values(-30, 2, -10));
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(lines[0], (GraphLine{{100, 0}, {100, 80}}));
    EXPECT_EQ(lines[2], (GraphLine{{100, 80}, {160, 110}}));
    EXPECT_EQ(lines[4], (GraphLine{{100, 100}, {100, 80}, GraphMagenta, true}));
    EXPECT_EQ(lines[5], (GraphLine{{60, 60}, {100, 80}, GraphWhite, true}));
}

// Equality counts as a gate above. The guides shrink to a point but stay in the list, so there are
// still six lines.
TEST(AutoMixGraph, AGateExactlyAtTheCompressorDrawsTheCurveOfAGateAbove)
{
    // No diagonal part: the curve rises at the gate straight into the compressed line.
    const std::vector<GraphLine> lines = InputCurve(Values(-20, 2, -20));
    const std::vector<GraphLine> expected{
        {{80, 0}, {80, 80}},
        {{81, 1}, {81, 81}},
        {{80, 80}, {160, 120}},
        {{80, 81}, {160, 121}},
        {{80, 80}, {80, 80}, GraphMagenta, true},
        {{80, 80}, {80, 80}, GraphWhite, true},
    };
    EXPECT_EQ(lines, expected);
}

TEST(AutoMixGraph, TheLimiterIsFlatAboveItsThreshold)
{
    const std::vector<GraphLine> lines = OutputCurve(Values(-3, 3, -30, 10));
    const std::vector<GraphLine> expected{
        {{0, 0}, {140, 140}}, {{0, 1}, {140, 141}}, {{140, 140}, {160, 140}}, {{140, 141}, {160, 141}}};
    EXPECT_EQ(lines, expected);
}

// Each marker takes twelve lines, so 0, 12 and 24 are the first lines of the ratio, compressor and
// gate markers. That first line runs from five units left of the point to five units below it.
TEST(AutoMixGraph, MarkersStandOnTheirPointsInTheirColours)
{
    const std::vector<GraphLine> lines = InputMarkers(Values(-3, 3, -30));
    ASSERT_EQ(lines.size(), 36U); // three diamonds of eight lines and a four-sided box
    EXPECT_EQ(lines[0], (GraphLine{{155, 129}, {160, 124}, GraphYellow}));
    EXPECT_EQ(lines[12], (GraphLine{{109, 114}, {114, 109}, GraphWhite}));
    EXPECT_EQ(lines[24], (GraphLine{{55, 60}, {60, 55}, GraphMagenta}));
    EXPECT_EQ(OutputMarker(Values(-3, 3, -30, 0))[0], (GraphLine{{115, 120}, {120, 115}, GraphWhite}));
}

// At -11 dB the mouse is two units from both the gate and the compressor, and the gate wins. At -8
// dB it is four units from the compressor and eight from the gate. On the output graph four units
// off in both directions still hits, and six units off sideways misses.
TEST(AutoMixGraph, HitsTakeTheGateFirstThenTheCompressorThenTheRatio)
{
    const AutoMixValues close = Values(-10, 3, -12);
    EXPECT_EQ(InputHit(close, At(-11, -11)), DragPoint::GateThreshold);
    EXPECT_EQ(InputHit(close, At(-8, -8)), DragPoint::CompThreshold);
    const AutoMixValues defaults = Values(-3, 3, -30);
    // The ratio point sits at +20 dB input, c + (20 - c) / r out: 4.67 dB.
    EXPECT_EQ(InputHit(defaults, At(19, 6)), DragPoint::Ratio);
    EXPECT_EQ(InputHit(defaults, At(10, 10)), std::nullopt);
    EXPECT_EQ(OutputHit(defaults, At(12, 8)), DragPoint::LimitThreshold);
    EXPECT_EQ(OutputHit(defaults, At(13, 10)), std::nullopt);
}

struct DragCase {
    const char* Name;
    DragPoint Point;
    Single XDb, YDb;
    Single Expected;
};

class GraphDragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(GraphDragTest, ADraggedPointStaysWithinItsLimits)
{
    const DragCase& c = GetParam();
    EXPECT_FLOAT_EQ(DragValue(c.Point, Values(-3, 3, -30), At(c.XDb, c.YDb)), c.Expected);
}

// The gate follows the horizontal position, so its 40 dB height has no effect. The ratio comes
// from the height as (20 - c) / (y - c): at 5 dB that is 23 / 8 = 2.875, which goes up to the
// table entry 3. At or below the threshold the divisor is zero or negative, and the result is
// 1000, the table's last entry.
INSTANTIATE_TEST_SUITE_P(
    Graph, GraphDragTest,
    ::testing::Values(DragCase{"GateFollowsAcross", DragPoint::GateThreshold, -20.5F, 40, -20},
                      DragCase{"GateStopsAtZero", DragPoint::GateThreshold, 6, 0, 0},
                      DragCase{"GateStopsAtTheBottom", DragPoint::GateThreshold, -70, 0, -60},
                      DragCase{"CompressorToTheTop", DragPoint::CompThreshold, 25, 0, 20},
                      DragCase{"LimiterStopsAtZero", DragPoint::LimitThreshold, -5, -5, 0},
                      DragCase{"LimiterHalfRoundsEven", DragPoint::LimitThreshold, 12.5F, 0, 12},
                      DragCase{"RatioBelowThresholdIsInfinite", DragPoint::Ratio, 20, -10, 1000},
                      DragCase{"RatioAtThresholdIsInfinite", DragPoint::Ratio, 20, -3, 1000},
                      DragCase{"RatioAboveTheTopIsOne", DragPoint::Ratio, 20, 25, 1},
                      DragCase{"RatioSnapsUp", DragPoint::Ratio, 20, 5, 3}),
    [](const auto& info) { return std::string(info.param.Name); });

// x is 6 + u and y is 166 - v, because pixels count downwards: units (60, 60) lie at pixel (66,
// 106).
TEST(AutoMixGraph, PixelsAndUnitsMeetSixPixelsIn)
{
    EXPECT_EQ(GraphUnitsToPixel({0, 0}), QPoint(6, 166));
    EXPECT_EQ(GraphUnitsToPixel({160, 160}), QPoint(166, 6));
    EXPECT_EQ(PixelToGraphUnits(QPointF(66, 106)), QPointF(60, 60));
}

} // namespace
} // namespace kdm
