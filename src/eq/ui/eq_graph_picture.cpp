/*
 * Keeps a grid picture made once and a working picture on which curves, lines and markers are
 * painted. Clear puts the grid back, and everything drawn after it accumulates. Curves use the
 * stored drawing colour, which stays until it is changed, while lines and markers are given their
 * own.
 */
#include "eq/ui/eq_graph_picture.h"

#include "eq/eq_axis.h"
#include "eq/eq_colours.h"
#include "platform/ui/qt_colour.h"

#include <QPainter>
#include <QPolygon>

namespace kdm {

namespace {

// Points 12 to 525 are drawn, both included, so a polyline must reach at least index 525.
constexpr int FirstDrawnPoint = 12;
constexpr int LastDrawnPoint = 525;

const QColor GridColour(64, 64, 64);
const QColor ZeroDbColour(112, 112, 112);

// The grid under the curves: the frequencies of the screen's scale and a
// line every 5 dB, 0 dB brighter.
QImage GridBackground(QSize size)
{
    QImage grid(size, QImage::Format_RGB32);
    grid.fill(Qt::black);
    QPainter painter(&grid);
    painter.setPen(GridColour);
    for (const double freq : {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000}) {
        const int x = FrequencyColumn(freq, 20);
        painter.drawLine(x, LevelRow(15), x, LevelRow(-15));
    }
    for (int dB = -15; dB <= 15; dB += 5) {
        painter.setPen(dB == 0 ? ZeroDbColour : GridColour);
        painter.drawLine(FrequencyColumn(20, 20), LevelRow(dB), FrequencyColumn(20000, 20), LevelRow(dB));
    }
    return grid;
}

} // namespace

// The working picture is copied from the grid, so background_ must be declared before image_:
// members are initialised in the order of their declaration.
EqGraphPicture::EqGraphPicture(QSize size)
    : background_(GridBackground(size)), image_(background_), drawingColour_(ToQColor(EqDrawingColour))
{
}

void EqGraphPicture::Clear()
{
    // QImage shares its data until one copy is painted on, so this is cheap and later drawing
    // leaves the grid unchanged.
    image_ = background_;
}

void EqGraphPicture::DrawCurve(const EqPolyline& points)
{
    QPolygon polyline;
    for (int x = FirstDrawnPoint; x <= LastDrawnPoint; ++x)
        polyline << QPoint(points[x].X, points[x].Y);
    QPainter painter(&image_);
    painter.setPen(drawingColour_);
    painter.drawPolyline(polyline);
}

void EqGraphPicture::DrawLine(QPoint from, QPoint to, const QColor& colour)
{
    QPainter painter(&image_);
    painter.setPen(colour);
    painter.drawLine(from, to);
}

void EqGraphPicture::DrawBandMarker(int x, int y, const QColor& colour)
{
    QPainter painter(&image_);
    painter.setPen(colour);
    // Joins corner from to the next one, and the remainder leads edge 3 back to corner 0. Around
    // (100, 50) with radius 5 the corners are (95, 50), (100, 45), (105, 50) and (100, 55).
    const auto diamondEdge = [&](int radius, int from) {
        const QPoint corners[] = {{x - radius, y}, {x, y - radius}, {x + radius, y}, {x, y + radius}};
        painter.drawLine(corners[from], corners[(from + 1) % 4]);
    };
    // Radii 5 and 4 together give the diamond an outline two pixels thick.
    for (int edge = 0; edge < 4; ++edge) {
        diamondEdge(5, edge);
        diamondEdge(4, edge);
    }
    // The first corner is repeated because drawPolyline does not close the shape.
    const QPoint box[] = {{x - 1, y - 1}, {x + 1, y - 1}, {x + 1, y + 1}, {x - 1, y + 1}, {x - 1, y - 1}};
    painter.drawPolyline(box, 5);
}

} // namespace kdm
