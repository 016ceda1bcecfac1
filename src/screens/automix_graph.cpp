/*
 * Turns the working automix values into drawable lines, and mouse positions back into values.
 * Drawing starts at GraphPoint, which converts decibels to whole graph units; the curve and marker
 * builders join or mark those points. Dragging runs the other way: a hit test names the point
 * under the mouse, and DragValue gives the table value for its parameter. Nothing is stored here,
 * so the caller remembers the drag, writes the result into its AutoMixValues and asks for new
 * lines.
 */
#include "screens/automix_graph.h"

#include <cmath>

namespace kdm {

namespace {

constexpr Single UnitsPerDb = 2.0F;
constexpr Single ZeroDbUnits = 120.0F;
constexpr int TopUnits = 160; // +20 dB
constexpr Single InfiniteRatio = 1000.0F;
constexpr Single HitReachDb = 2.0F;

Single Units(Single db)
{
    return UnitsPerDb * db + ZeroDbUnits;
}

// Inverse of Units: the 60 is ZeroDbUnits / UnitsPerDb, so it has to follow any change of those
// two. Unit 114 gives 57 - 60 = -3 dB.
Single Db(Single units)
{
    return units / UnitsPerDb - 60.0F;
}

int RoundEven(Single value)
{
    return static_cast<int>(std::nearbyint(value));
}

// A segment and its copy one unit higher.
void Thick(std::vector<GraphLine>& lines, QPoint from, QPoint to)
{
    lines.push_back({from, to});
    lines.push_back({from + QPoint(0, 1), to + QPoint(0, 1)});
}

void Marker(std::vector<GraphLine>& lines, QPoint at, RgbColour colour)
{
    const int x = at.x();
    const int y = at.y();
    const auto line = [&](int x1, int y1, int x2, int y2) { lines.push_back({{x1, y1}, {x2, y2}, colour}); };
    line(x - 5, y, x, y - 5);
    line(x - 4, y, x, y - 4);
    line(x, y - 5, x + 5, y);
    line(x, y - 4, x + 4, y);
    line(x + 5, y, x, y + 5);
    line(x + 4, y, x, y + 4);
    line(x, y + 5, x - 5, y);
    line(x, y + 4, x - 4, y);
    // The box from (x-1, y-1) to (x+1, y+1).
    line(x - 1, y - 1, x + 1, y - 1);
    line(x + 1, y - 1, x + 1, y + 1);
    line(x + 1, y + 1, x - 1, y + 1);
    line(x - 1, y + 1, x - 1, y - 1);
}

bool Near(Single a, Single b)
{
    return std::fabs(a - b) <= HitReachDb;
}

} // namespace

int GraphPoint(int k, const AutoMixValues& values)
{
    const Single c = values.GetAutoMixValue(ParamCompThreshold);
    const Single g = values.GetAutoMixValue(ParamGateThreshold);
    const Single r = values.GetAutoMixValue(ParamCompRatio);
    const Single l = values.GetAutoMixValue(ParamLimitThreshold);
    const Single t = Units(c);
    switch (k) {
    case 0: return RoundEven(Units(g));
    case 1: return RoundEven(t);
    // With the threshold at -3 dB and ratio 3, t is 114 and this is 114 + (160 - 114) / 3 =
    // 129.33, so 129. t itself stays unrounded to keep the error out of the division.
    case 2: return RoundEven(t + (TopUnits - t) / r);
    // InputCurve draws this point only when the gate is not below the threshold. Gate 0 dB,
    // threshold -30 dB and ratio 3 give 60 + (120 - 60) / 3 = 80.
    case 3: return RoundEven(t + (Units(g) - t) / r);
    case 4: return RoundEven(Units(l));
    case 5: {
        const auto limit = static_cast<Single>(RoundEven(Units(l)));
        return RoundEven(limit + (TopUnits - limit) / InfiniteRatio);
    }
    default: return 0;
    }
}

std::vector<GraphLine> InputCurve(const AutoMixValues& values)
{
    const int g = GraphPoint(0, values);
    const int t = GraphPoint(1, values);
    const int y = GraphPoint(2, values);
    const int z = GraphPoint(3, values);
    std::vector<GraphLine> lines;
    if (g < t) {
        lines.push_back({{g, 0}, {g, g}});
        lines.push_back({{g + 1, 1}, {g + 1, g + 1}});
        Thick(lines, {g, g}, {t, t});
        Thick(lines, {t, t}, {TopUnits, y});
        return lines;
    }
    // The gate closes above the compressor's threshold: the curve starts
    // compressed, and dotted guides show where the gate and the knee lie.
    lines.push_back({{g, 0}, {g, z}});
    lines.push_back({{g + 1, 1}, {g + 1, z + 1}});
    Thick(lines, {g, z}, {TopUnits, y});
    lines.push_back({{g, g}, {g, z}, GraphMagenta, true});
    lines.push_back({{t, t}, {g, z}, GraphWhite, true});
    return lines;
}

std::vector<GraphLine> OutputCurve(const AutoMixValues& values)
{
    const int l = GraphPoint(4, values);
    const int e = GraphPoint(5, values);
    std::vector<GraphLine> lines;
    Thick(lines, {0, 0}, {l, l});
    Thick(lines, {l, l}, {TopUnits, e});
    return lines;
}

std::vector<GraphLine> InputMarkers(const AutoMixValues& values)
{
    const int g = GraphPoint(0, values);
    const int t = GraphPoint(1, values);
    std::vector<GraphLine> lines;
    // The gate marker comes last, so when the list is painted in order it covers the others where
    // they overlap, matching the precedence InputHit gives it.
    Marker(lines, {TopUnits, GraphPoint(2, values)}, GraphYellow);
    Marker(lines, {t, t}, GraphWhite);
    Marker(lines, {g, g}, GraphMagenta);
    return lines;
}

std::vector<GraphLine> OutputMarker(const AutoMixValues& values)
{
    const int l = GraphPoint(4, values);
    std::vector<GraphLine> lines;
    Marker(lines, {l, l}, GraphWhite);
    return lines;
}

std::optional<DragPoint> InputHit(const AutoMixValues& values, QPointF at)
{
    const auto xd = Db(static_cast<Single>(at.x()));
    const auto yd = Db(static_cast<Single>(at.y()));
    const Single c = values.GetAutoMixValue(ParamCompThreshold);
    const Single g = values.GetAutoMixValue(ParamGateThreshold);
    const Single r = values.GetAutoMixValue(ParamCompRatio);
    if (Near(xd, g) && Near(yd, g))
        return DragPoint::GateThreshold;
    if (Near(xd, c) && Near(yd, c))
        return DragPoint::CompThreshold;
    // The ratio point sits at +20 dB, hence the fixed band across. Its height is the compressor's
    // output there: threshold -3 dB and ratio 3 give -3 + 23 / 3 = 4.67 dB.
    if (xd >= 18.0F && xd <= 22.0F && Near(yd, c + (20.0F - c) / r))
        return DragPoint::Ratio;
    return std::nullopt;
}

std::optional<DragPoint> OutputHit(const AutoMixValues& values, QPointF at)
{
    const Single l = values.GetAutoMixValue(ParamLimitThreshold);
    if (Near(Db(static_cast<Single>(at.x())), l) && Near(Db(static_cast<Single>(at.y())), l))
        return DragPoint::LimitThreshold;
    return std::nullopt;
}

int DragParameter(DragPoint point)
{
    switch (point) {
    case DragPoint::CompThreshold: return ParamCompThreshold;
    case DragPoint::Ratio: return ParamCompRatio;
    case DragPoint::GateThreshold: return ParamGateThreshold;
    case DragPoint::LimitThreshold: return ParamLimitThreshold;
    }
    return ParamCompThreshold;
}

Single DragValue(DragPoint point, const AutoMixValues& values, QPointF at)
{
    const int k = DragParameter(point);
    if (point != DragPoint::Ratio)
        return SnapAutoMixValue(k, static_cast<Single>(RoundEven(Db(static_cast<Single>(at.x())))));
    const Single c = values.GetAutoMixValue(ParamCompThreshold);
    const Single yd = Db(static_cast<Single>(at.y()));
    // Solves c + (20 - c) / r = yd for r: with c at -3 dB, a mouse at 8.5 dB gives 23 / 11.5 = 2.
    // The comparison keeps a zero or negative divisor out. A mouse above +20 dB gives less than 1,
    // which the snap raises to the lowest ratio.
    const Single candidate = yd > c ? (20.0F - c) / (yd - c) : InfiniteRatio;
    return SnapAutoMixValue(k, candidate);
}

QPointF PixelToGraphUnits(QPointF pixel)
{
    // Unit 0 falls on pixel row 173 - 1 - 6 = 166 and unit 160 on row 6, which leaves a marker the
    // same room at both ends.
    return {pixel.x() - GraphOrigin, GraphArea - 1 - GraphOrigin - pixel.y()};
}

QPoint GraphUnitsToPixel(QPoint unit)
{
    return {unit.x() + GraphOrigin, GraphArea - 1 - GraphOrigin - unit.y()};
}

} // namespace kdm
