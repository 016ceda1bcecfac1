/*
 * Draws one-pixel frames as filled strips inside a widget's own rectangle, for a bare panel and
 * for a label.
 */
#include "platform/ui/frame_lines.h"

#include <QPainter>

namespace kdm {

void PaintFrameLines(QPainter& painter, const QRect& area, const QColor& colour)
{
    painter.fillRect(area.left(), area.top(), area.width(), 1, colour);
    // QRect::bottom() is top + height - 1: for top 0 and height 5 it is row 4, the last inside.
    painter.fillRect(area.left(), area.bottom(), area.width(), 1, colour);
    painter.fillRect(area.left(), area.top(), 1, area.height(), colour);
    painter.fillRect(area.right(), area.top(), 1, area.height(), colour);
}

void FramePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintFrameLines(painter, rect(), palette().color(foregroundRole()));
}

FramedLabel::FramedLabel(QWidget* parent) : QLabel(parent)
{
    setContentsMargins(1, 1, 1, 1);
}

void FramedLabel::paintEvent(QPaintEvent* event)
{
    // The label paints first, so the lines lie on top.
    QLabel::paintEvent(event);
    QPainter painter(this);
    PaintFrameLines(painter, rect(), palette().color(foregroundRole()));
}

} // namespace kdm
