/*
 * Paints one level graph and reports the mouse on it. Its window hands over finished lines through
 * SetLines, and paintEvent draws them over a fixed backdrop. Both directions cross the same
 * one-pixel frame: Pixel adds it when drawing and Units takes it off for the mouse callbacks.
 */
#include "screens/ui/automix_graph_view.h"

#include "platform/ui/frame_lines.h"
#include "platform/ui/qt_colour.h"

#include <QMouseEvent>
#include <QPainter>

namespace kdm {

namespace {

constexpr int FrameWidth = 1;
// Two units make one dB, so the 160 units of the field span 80 dB; -20 dB lies at unit 80.
constexpr int GridStep = 20; // 10 dB
constexpr int TopUnits = 160;
const QColor FrameGrey(192, 192, 192);
const QColor GridGrey(96, 96, 96);

QPoint Pixel(QPoint unit)
{
    return GraphUnitsToPixel(unit) + QPoint(FrameWidth, FrameWidth);
}

} // namespace

AutoMixGraphView::AutoMixGraphView(QWidget* parent) : QWidget(parent)
{
    setFixedSize(GraphArea + 2 * FrameWidth, GraphArea + 2 * FrameWidth);
    // Qt then does not clear the background, so paintEvent must fill the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AutoMixGraphView::SetLines(std::vector<GraphLine> lines)
{
    // The window calls this after each handled event, so equal lines cause no repaint.
    if (lines == lines_)
        return;
    lines_ = std::move(lines);
    update();
}

void AutoMixGraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    PaintFrameLines(painter, rect(), FrameGrey);
    // The backdrop: a dashed square per 10 dB from -60 to +20, ticks along the
    // left and lower edges, and the 1:1 diagonal.
    painter.setPen(QPen(GridGrey, 1, Qt::DashLine));
    for (int u = 0; u <= TopUnits; u += GridStep) {
        painter.drawLine(Pixel({u, 0}), Pixel({u, TopUnits}));
        painter.drawLine(Pixel({0, u}), Pixel({TopUnits, u}));
    }
    painter.setPen(FrameGrey);
    for (int u = 0; u <= TopUnits; u += GridStep / 2) {
        // Ticks come every 10 units, or 5 dB, and reach to unit -3, outside the grid.
        painter.drawLine(Pixel({u, 0}), Pixel({u, -3}));
        painter.drawLine(Pixel({0, u}), Pixel({-3, u}));
    }
    painter.drawLine(Pixel({0, 0}), Pixel({TopUnits, TopUnits}));
    for (const GraphLine& line : lines_) {
        painter.setPen(QPen(ToQColor(line.Colour), 1, line.Dotted ? Qt::DotLine : Qt::SolidLine));
        painter.drawLine(Pixel(line.From), Pixel(line.To));
    }
}

QPointF AutoMixGraphView::Units(QPointF widgetPosition) const
{
    return PixelToGraphUnits(widgetPosition - QPointF(FrameWidth, FrameWidth));
}

void AutoMixGraphView::mousePressEvent(QMouseEvent* event)
{
    if (MouseDown)
        MouseDown(Units(event->position()));
}

void AutoMixGraphView::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking is left off, so moves arrive only while a button is held. They can then come
    // from outside the widget, with units beyond the grid.
    if (MouseMove)
        MouseMove(Units(event->position()));
}

void AutoMixGraphView::mouseReleaseEvent(QMouseEvent*)
{
    if (MouseUp)
        MouseUp();
}

} // namespace kdm
