#pragma once

// A flat push button whose face colour tells a state (on, off, muted, lock),
// painted by itself so that a recolour costs one repaint of the button.

#include "model/state_colours.h"

#include <QAbstractButton>
#include <QTextLayout>

namespace kdm {

class ColourButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColourButton(const QString& caption = {}, QWidget* parent = nullptr);

    void SetColour(RgbColour colour);
    RgbColour Colour() const { return colour_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QTextLayout& Caption();

    RgbColour colour_ = ButtonFaceColour;
    QTextLayout caption_;
};

} // namespace kdm
