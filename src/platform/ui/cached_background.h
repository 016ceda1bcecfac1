#pragma once

// A widget's unchanging picture (a screen's frames and captions, a control's
// fill, slot and scale), painted once and then copied. A status reply repaints
// parts of a screen several times a second; laying out the same texts and
// shapes again each time cost more than all the rest of the painting.

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace kdm {

class CachedBackground {
public:
    // The picture changes with the widget's layout: the next Draw paints it anew.
    void Invalidate() { picture_ = QPixmap(); }

    // Copies the part of the picture under the painter's clip (the area being
    // repainted), painting the whole of it with paint first when it is missing
    // or the widget's size or scale has changed. The picture is copied whole
    // and pixel for pixel: a part of it drawn into a part of the widget would,
    // at a fractional scale, be placed on rounded pixels of its own and shift
    // a column against the rest.
    template <typename Paint>
    void Draw(QPainter& painter, const QWidget& widget, Paint paint)
    {
        const qreal ratio = widget.devicePixelRatioF();
        const QSize pixels = widget.size() * ratio;
        if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio) {
            picture_ = QPixmap(pixels);
            picture_.setDevicePixelRatio(ratio);
            QPainter onPicture(&picture_);
            paint(onPicture);
        }
        painter.drawPixmap(QPoint(0, 0), picture_);
    }

private:
    QPixmap picture_;
};

} // namespace kdm
