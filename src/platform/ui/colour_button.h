#pragma once

// A flat push button whose face colour tells a state (on, off, muted, lock),
// painted by itself so that a recolour costs one repaint of the button.

#include "model/state_colours.h"

#include "platform/ui/recent_faces.h"

#include <QAbstractButton>
#include <QTextLayout>

namespace kdm {

// What a colour button's face is drawn from.
struct ColourButtonLook {
    QSize Size;
    qreal Ratio = 1;
    RgbColour Colour = ButtonFaceColour;
    bool Down = false;
    bool Enabled = true;
    QString Caption;
    QFont Font;
    bool operator==(const ColourButtonLook&) const = default;
};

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
    void PaintFace(QPainter& painter);
    const QTextLayout& Caption();

    RgbColour colour_ = ButtonFaceColour;
    QTextLayout caption_;
    RecentFaces<ColourButtonLook> faces_;
};

} // namespace kdm
