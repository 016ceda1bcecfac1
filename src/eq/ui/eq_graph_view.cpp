/*
 * Keeps an accumulated picture on the screen and passes mouse presses, moves and releases to
 * whichever callbacks are set. Each drawing call changes picture_, through a free drawing function
 * or the picture's own method, and then asks for a repaint, so paintEvent only copies finished
 * pixels. Several drawings made before control returns to the event loop therefore appear together
 * in one paint.
 */
#include "eq/ui/eq_graph_view.h"

#include "eq/ui/eq_graph_drawing.h"
#include "platform/ui/qt_colour.h"

#include <QMouseEvent>
#include <QPainter>

namespace kdm {

EqGraphView::EqGraphView(QSize size, QWidget* parent) : QWidget(parent), picture_(size)
{
    // The widget is as large as the picture, which is painted at (0, 0), so a mouse position is a
    // picture pixel with no conversion.
    setFixedSize(size);
    // Hovering names the band under the pointer.
    setMouseTracking(true);
}

void EqGraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_.Image());
}

void EqGraphView::mousePressEvent(QMouseEvent* event)
{
    if (MousePressed)
        MousePressed(event->button(), event->position());
}

void EqGraphView::mouseMoveEvent(QMouseEvent* event)
{
    if (MouseMoved)
        MouseMoved(event->position());
}

void EqGraphView::mouseReleaseEvent(QMouseEvent* event)
{
    if (MouseReleased)
        MouseReleased(event->position());
}

void EqGraphView::Clear()
{
    ClearEqGraph(picture_);
    update();
}

void EqGraphView::DrawInput(const EqModel& model, GraphMode mode, bool peqShownOff)
{
    DrawInputEqGraph(picture_, model, mode, peqShownOff);
    update();
}

void EqGraphView::DrawOutput(const EqModel& model, GraphMode mode, const OutputChannel& channel)
{
    DrawOutputEqGraph(picture_, model, mode, channel);
    update();
}

void EqGraphView::DrawBandMarkers(const EqModel& model)
{
    // The qualifier is needed: inside the class the plain name finds the member, which takes no
    // picture.
    kdm::DrawBandMarkers(picture_, model);
    update();
}

void EqGraphView::RedrawOutputFilterCurve(EqModel& model, const OutputChannel& channel)
{
    kdm::RedrawOutputFilterCurve(picture_, model, channel);
    update();
}

void EqGraphView::RedrawInputFilterTotal(EqModel& model, bool peqShownOff)
{
    kdm::RedrawInputFilterTotal(picture_, model, peqShownOff);
    update();
}

void EqGraphView::RedrawInputFilterCurve(EqModel& model, bool peqShownOff)
{
    kdm::RedrawInputFilterCurve(picture_, model, peqShownOff);
    update();
}

void EqGraphView::SetDrawingColour(RgbColour colour)
{
    // No repaint is asked for, since the colour affects only curves drawn later.
    picture_.SetDrawingColour(ToQColor(colour));
}

void EqGraphView::DrawCurve(const EqPolyline& points)
{
    picture_.DrawCurve(points);
    update();
}

void EqGraphView::DrawFlatLine()
{
    DrawFlatZeroLine(picture_);
    update();
}

void EqGraphView::SetDragPointer(bool dragging)
{
    if (dragging)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

void EqGraphView::SetToolTip(const QString& text)
{
    setToolTip(text);
}

} // namespace kdm
