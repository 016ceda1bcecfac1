#pragma once

// A widget's unchanging picture (a screen's frames and captions, a control's
// fill, slot and scale), painted once and then copied. A status reply repaints
// parts of a screen several times a second; laying out the same texts and
// shapes again each time cost more than all the rest of the painting.

#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

namespace kdm {

class CachedBackground {
public:
    // The picture changes with the widget's layout: the next Draw paints it anew.
    void Invalidate() { picture_ = QPixmap(); }

    // Copies the parts of the picture under region (the area being
    // repainted), painting the whole of it with paint first when it is
    // missing or the widget's size or scale has changed. Each part is copied
    // pixel for pixel from whole pixels of the picture, placed as the whole
    // picture would be: a part scaled into a part of the widget would, at a
    // fractional scale, be rounded on its own and shift a column against the
    // rest. Part by part, so that a region of many small parts (the meters a
    // status reply renews) costs no more than they do.
    template <typename Paint>
    void Draw(QPainter& painter, const QWidget& widget, const QRegion& region, Paint paint)
    {
        const qreal ratio = widget.devicePixelRatioF();
        const QSize pixels = widget.size() * ratio;
        if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio) {
            picture_ = QPixmap(pixels);
            picture_.setDevicePixelRatio(ratio);
            QPainter onPicture(&picture_);
            paint(onPicture);
        }
        for (const QRect& part : region) {
            const QRect source = QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio)
                                     .toAlignedRect()
                                     .intersected(picture_.rect());
            painter.drawPixmap(QPointF(source.topLeft()) / ratio, picture_, source);
        }
    }

private:
    QPixmap picture_;
};

} // namespace kdm
