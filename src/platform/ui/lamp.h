#pragma once

// A lamp: a small round or square shape filled with the colour of a state.

#include "model/state_colours.h"

#include <QWidget>

namespace kdm {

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
    Shape shape_;
    RgbColour colour_ = InactiveColour;
};

} // namespace kdm
