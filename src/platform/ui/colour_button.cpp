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
    const ColourButtonLook look{size(), devicePixelRatioF(), colour_, isDown(), isEnabled(), text(), font()};
    painter.drawPixmap(0, 0, faces_.Face(look, [this](QPainter& face) { PaintFace(face); }));
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void ColourButton::PaintFace(QPainter& painter)
{
    const QRect face = rect();
    painter.fillRect(face, ToQColor(colour_));
    // A raised edge, sunk while pressed: one-pixel strips, which cost far
    // less than lines when a screen recolours many buttons at once.
    const bool sunk = isDown();
    const QColor light(255, 255, 255);
    const QColor dark(64, 64, 64);
    const QColor& topLeft = sunk ? dark : light;
    const QColor& bottomRight = sunk ? light : dark;
    // The edge stands one pixel in from the right and the bottom, the face
    // colour showing beyond it.
    const QRect edge = face.adjusted(0, 0, -1, -1);
    painter.fillRect(0, 0, edge.width(), 1, topLeft);
    painter.fillRect(0, 0, 1, edge.height(), topLeft);
    painter.fillRect(0, edge.bottom(), edge.width(), 1, bottomRight);
    painter.fillRect(edge.right(), 0, 1, edge.height(), bottomRight);
    painter.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(128, 128, 128));
    const QRectF area = QRectF(rect()).translated(sunk ? 1 : 0, sunk ? 1 : 0);
    if (text().contains(u'\n')) {
        painter.drawText(area, Qt::AlignCenter, text());
    } else if (!text().isEmpty()) {
        // Centred as centred text is drawn.
        const QTextLine line = Caption().lineAt(0);
        line.draw(&painter, {area.left() + (area.width() - line.horizontalAdvance()) / 2,
                             area.top() + (area.height() - (line.ascent() + line.descent())) / 2});
    }
}

const QTextLayout& ColourButton::Caption()
{
    // A one-line caption's layout is kept until its text or font changes, so
    // that a recolour does not shape the same text again.
    if (caption_.lineCount() == 0 || caption_.text() != text() || caption_.font() != font()) {
        caption_.clearLayout();
        caption_.setText(text());
        caption_.setFont(font());
        caption_.setCacheEnabled(true);
        caption_.beginLayout();
        caption_.createLine();
        caption_.endLayout();
    }
    return caption_;
}

} // namespace kdm
