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

    // Copies the part of the picture under area, painting the whole of it
    // with paint first when it is missing or the widget's size has changed.
    template <typename Paint>
    void Draw(QPainter& painter, const QWidget& widget, const QRect& area, Paint paint)
    {
        const qreal ratio = widget.devicePixelRatioF();
        const QSize pixels = widget.size() * ratio;
        if (picture_.size() != pixels || picture_.devicePixelRatio() != ratio) {
            picture_ = QPixmap(pixels);
            picture_.setDevicePixelRatio(ratio);
            QPainter onPicture(&picture_);
            paint(onPicture);
        }
        painter.drawPixmap(area, picture_, QRectF(area.topLeft() * ratio, area.size() * ratio));
    }

private:
    QPixmap picture_;
};

} // namespace kdm
