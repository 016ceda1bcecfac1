#pragma once

// The geometry of the AUTOMIX window's two level graphs, in graph units: one
// unit per pixel, y growing upwards, 0 at -60 dB and 160 at +20 dB (a level
// of d dB lies at 2d + 120). The INPUT graph plots the microphones' gate and
// compressor, the OUTPUT graph the outputs' limiter; both are drawn as lists
// of lines, and their draggable points are hit and moved here.

#include "model/state_colours.h"
#include "screens/automix_parameters.h"

#include <QPoint>
#include <QPointF>

#include <optional>
#include <vector>

namespace kdm {

inline constexpr RgbColour GraphCurveColour{135, 235, 90};
inline constexpr RgbColour GraphMagenta{255, 0, 255};
inline constexpr RgbColour GraphWhite{255, 255, 255};
inline constexpr RgbColour GraphYellow{255, 255, 0};

// The drawing area of either graph, pixels inside a one-pixel frame; graph
// unit 0 lies 6 pixels in from the left and the lower edge.
inline constexpr int GraphArea = 173;
inline constexpr int GraphOrigin = 6;

struct GraphLine {
    QPoint From;
    QPoint To;
    RgbColour Colour = GraphCurveColour;
    bool Dotted = false;

    bool operator==(const GraphLine&) const = default;
};

// Graph coordinates from the working values (c compressor threshold, g gate
// threshold, r ratio, l limiter threshold): 0 G = 2g + 120; 1 T = 2c + 120;
// 2 the compressor's output at +20 dB; 3 its output at the gate threshold;
// 4 L = 2l + 120; 5 the limiter's output at +20 dB. Halves round to even;
// any other k gives 0.
int GraphPoint(int k, const AutoMixValues& values);

// The curves, every segment twice (the second one unit higher) for a width of two pixels.
std::vector<GraphLine> InputCurve(const AutoMixValues& values);
std::vector<GraphLine> OutputCurve(const AutoMixValues& values);

// The draggable points as diamonds with a small box: the ratio point
// (yellow), the compressor threshold (white) and the gate threshold
// (magenta) on the INPUT graph; the limiter threshold (white) on OUTPUT.
std::vector<GraphLine> InputMarkers(const AutoMixValues& values);
std::vector<GraphLine> OutputMarker(const AutoMixValues& values);

// The points a drag moves, by their drag flag.
enum class DragPoint { CompThreshold = 0, Ratio = 1, GateThreshold = 2, LimitThreshold = 3 };
inline constexpr int DragPointCount = 4;

// The point under the mouse at unit position at, within 2 dB; the gate
// threshold wins over the compressor threshold, both over the ratio point.
std::optional<DragPoint> InputHit(const AutoMixValues& values, QPointF at);
std::optional<DragPoint> OutputHit(const AutoMixValues& values, QPointF at);

// The parameter number a point edits.
int DragParameter(DragPoint point);

// The value the dragged point takes with the mouse at unit position at, put
// onto its table: a threshold follows the mouse across; the ratio puts the
// curve's end at the mouse's height, infinite at or below the threshold.
Single DragValue(DragPoint point, const AutoMixValues& values, QPointF at);

// Pixel (x, y) of a graph's drawing area and the graph unit position it shows.
QPointF PixelToGraphUnits(QPointF pixel);
QPoint GraphUnitsToPixel(QPoint unit);

} // namespace kdm
