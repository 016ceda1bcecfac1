#include "platform/ui/colour_button.h"

#include "platform/ui/qt_colour.h"

#include <QPainter>

namespace kdm {

ColourButton::ColourButton(const QString& caption, QWidget* parent) : QAbstractButton(parent)
{
    setText(caption);
    setFocusPolicy(Qt::StrongFocus);
}

void ColourButton::SetColour(RgbColour colour)
{
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

QSize ColourButton::sizeHint() const
{
    return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(8, 6);
}

void ColourButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), ToQColor(colour_));
    // A raised edge, sunk while pressed.
    const bool sunk = isDown();
    painter.setPen(sunk ? QColor(64, 64, 64) : QColor(255, 255, 255));
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(sunk ? QColor(255, 255, 255) : QColor(64, 64, 64));
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(128, 128, 128));
    painter.setFont(font());
    painter.drawText(rect().translated(sunk ? 1 : 0, sunk ? 1 : 0), Qt::AlignCenter, text());
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

} // namespace kdm
