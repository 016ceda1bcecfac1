/*
 * Turns the model's polylines and band positions into strokes on the graph picture. The two graph
 * routines pick the colours and curves from the on and off state, then add the crosshair and the
 * markers on top. They do not clear, whereas the three redraw routines first rebuild a polyline in
 * the model, then clear and draw in the plain mode. The order matters, as the drawing reads the
 * points just rebuilt.
 */
#include "eq/ui/eq_graph_drawing.h"

#include "eq/eq_colours.h"
#include "platform/ui/qt_colour.h"

#include <algorithm>

namespace kdm {

namespace {

// The crosshair spans the drawn width and the full height.
constexpr int CrosshairRight = 526;
constexpr int CrosshairBottom = 180;
constexpr int FlatLineLeft = 12;
constexpr int FlatLineRight = 525;

// The two lines cross at the selected band's marker. An EqSelBand outside the arrays throws.
void DrawCrosshair(EqGraphPicture& graph, const EqModel& model)
{
    const int band = model.EqSelBand;
    const QColor red = ToQColor(EqOffCurveColour);
    graph.DrawLine({0, model.BandY.at(band)}, {CrosshairRight, model.BandY.at(band)}, red);
    graph.DrawLine({model.BandX.at(band), 0}, {model.BandX.at(band), CrosshairBottom}, red);
}

void DrawMarkers(EqGraphPicture& graph, const EqModel& model)
{
    // The clamp keeps the unchecked indexing below inside the slots; an EqLastBand of -1 draws no
    // marker.
    const int lastBand = std::min<int>(model.EqLastBand, EqBandSlots - 1);
    for (int b = 0; b <= lastBand; ++b)
        graph.DrawBandMarker(model.BandX[b], model.BandY[b], ToQColor(BandMarkerColours[b]));
}

void DrawCrosshairAndMarkers(EqGraphPicture& graph, const EqModel& model, GraphMode mode)
{
    if (mode == GraphMode::Dragging)
        DrawCrosshair(graph, model);
    // Drawn after the crosshair, so the markers stay visible over its lines.
    DrawMarkers(graph, model);
}

} // namespace

void ClearEqGraph(EqGraphPicture& graph)
{
    graph.Clear();
}

void DrawInputEqGraph(EqGraphPicture& graph, const EqModel& model, GraphMode mode, bool peqShownOff)
{
    if (peqShownOff) {
        // The total goes first, so where the curves meet the fixed filters' line covers it.
        graph.SetDrawingColour(ToQColor(EqOffCurveColour));
        graph.DrawCurve(model.EqPoints);
        graph.SetDrawingColour(ToQColor(EqOnCurveColour));
        graph.DrawCurve(model.FilterPoints);
    } else {
        graph.SetDrawingColour(ToQColor(EqOnCurveColour));
        graph.DrawCurve(model.EqPoints);
    }
    DrawCrosshairAndMarkers(graph, model, mode);
}

void DrawOutputEqGraph(EqGraphPicture& graph, const EqModel& model, GraphMode mode, const OutputChannel& channel)
{
    if (isTrue(channel.Switch[SwOutPEQ])) {
        graph.SetDrawingColour(ToQColor(EqOnCurveColour));
        graph.DrawCurve(model.EqPoints);
    } else {
        graph.SetDrawingColour(ToQColor(EqOffCurveColour));
        graph.DrawCurve(model.EqPoints);
        graph.SetDrawingColour(ToQColor(EqOnCurveColour));
        // Goes by the stored HCF switch, so FilterPoints is not used at all while the HCF is on.
        if (isTrue(channel.Switch[SwHCF])) {
            DrawFlatZeroLine(graph);
        } else {
            graph.DrawCurve(model.FilterPoints);
        }
    }
    DrawCrosshairAndMarkers(graph, model, mode);
}

void DrawFlatZeroLine(EqGraphPicture& graph)
{
    const int zeroRow = LevelRow(0);
    graph.DrawLine({FlatLineLeft, zeroRow}, {FlatLineRight, zeroRow}, ToQColor(EqFlatLineColour));
}

// Sets no colour of its own, so the two curves look alike and depend on what was drawn before.
void DrawBandMarkers(EqGraphPicture& graph, const EqModel& model)
{
    graph.Clear();
    graph.DrawCurve(model.EqPoints);
    graph.DrawCurve(model.FilterPoints);
    DrawMarkers(graph, model);
}

void RedrawOutputFilterCurve(EqGraphPicture& graph, EqModel& model, const OutputChannel& channel)
{
    model.FilterRowsFromCutCurve();
    graph.Clear();
    DrawOutputEqGraph(graph, model, GraphMode::Plain, channel);
}

void RedrawInputFilterTotal(EqGraphPicture& graph, EqModel& model, bool peqShownOff)
{
    model.TotalRowsFromFixedFilters();
    graph.Clear();
    DrawInputEqGraph(graph, model, GraphMode::Plain, peqShownOff);
}

void RedrawInputFilterCurve(EqGraphPicture& graph, EqModel& model, bool peqShownOff)
{
    // Replaces the total in EqPoints, so a caller that needs the full response afterwards has to
    // sum it again.
    model.TotalRowsFromNotches();
    graph.Clear();
    DrawInputEqGraph(graph, model, GraphMode::Plain, peqShownOff);
}

} // namespace kdm
