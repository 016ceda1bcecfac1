#pragma once

// A lamp: a small round or square shape filled with the colour of a state.

#include "model/state_colours.h"
#include "platform/ui/recent_faces.h"

#include <QWidget>

namespace kdm {

// What a lamp's picture is drawn from.
struct LampLook {
    QSize Size;
    qreal Ratio = 1;
    RgbColour Colour = InactiveColour;
    bool operator==(const LampLook&) const = default;
};

class Lamp : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Circle, Rectangle };

    explicit Lamp(Shape shape, QWidget* parent = nullptr);

    void SetColour(RgbColour colour);
    RgbColour Colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintShape(QPainter& painter) const;

    Shape shape_;
    RgbColour colour_ = InactiveColour;
    RecentFaces<LampLook> faces_;
};

} // namespace kdm
