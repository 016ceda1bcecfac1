#pragma once

// The last two pictures a small widget was drawn as, kept for widgets that
// go back and forth between two looks (a lamp on and off, a button muted and
// not): a status reply recolours many of them at once, and drawing their
// shapes and captions again each time cost most of its repaint.

#include <QPainter>
#include <QPixmap>

#include <array>
#include <utility>

namespace kdm {

// Look: what a picture is drawn from, comparable with ==, with the widget's
// Size and pixel Ratio among it.
template <typename Look>
class RecentFaces {
public:
    // The picture of look, drawn with paint (on a transparent picture of the
    // look's size) when it is not one of the two kept.
    template <typename Paint>
    const QPixmap& Face(const Look& look, Paint paint)
    {
        for (const auto& [drawn, face] : faces_)
            if (!face.isNull() && drawn == look)
                return face;
        auto& [drawn, face] = faces_[next_];
        next_ = (next_ + 1) % faces_.size();
        drawn = look;
        face = QPixmap(look.Size * look.Ratio);
        face.setDevicePixelRatio(look.Ratio);
        face.fill(Qt::transparent);
        QPainter painter(&face);
        paint(painter);
        return face;
    }

private:
    std::array<std::pair<Look, QPixmap>, 2> faces_;
    std::size_t next_ = 0;
};

} // namespace kdm
