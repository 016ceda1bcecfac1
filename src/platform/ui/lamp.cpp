/*
 * Paints a coloured shape through a store of drawn faces keyed by size, pixel ratio and colour; a
 * new colour only schedules a repaint.
 */
#include "platform/ui/lamp.h"

#include "platform/ui/qt_colour.h"

#include <QPainter>

namespace kdm {

Lamp::Lamp(Shape shape, QWidget* parent) : QWidget(parent), shape_(shape)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Lamp::SetColour(RgbColour colour)
{
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

void Lamp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The shape is left out of the key: it is set once, at construction, and faces_ is this lamp's
    // own.
    const LampLook look{size(), devicePixelRatioF(), colour_};
    painter.drawPixmap(0, 0, faces_.Face(look, [this](QPainter& face) { PaintShape(face); }));
}

void Lamp::PaintShape(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, shape_ == Shape::Circle);
    painter.setPen(Qt::black);
    painter.setBrush(ToQColor(colour_));
    // Half a pixel in, the one-pixel outline fills whole pixels: width 10 gives 0.5 to 9.5.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (shape_ == Shape::Circle)
        painter.drawEllipse(area);
    else
        painter.drawRect(area);
}

} // namespace kdm
