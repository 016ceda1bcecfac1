#pragma once

// The picture an equaliser graph is drawn on, in the graph's own pixels
// (row 90 is 0 dB, column 18 is 20 Hz). Drawings accumulate over a grid
// background until the picture is cleared, which keeps the grid. Like a
// picture box, it keeps a drawing colour between calls: the curves take it,
// while lines and markers name their own colour.

#include "eq/eq_model.h"
#include "platform/ui/qt_colour.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

namespace kdm {

inline constexpr QSize InputEqGraphSize{538, 183};
inline constexpr QSize OutputEqGraphSize{536, 181};

class EqGraphPicture {
public:
    explicit EqGraphPicture(QSize size);

    const QImage& Image() const { return image_; }

    QColor DrawingColour() const { return drawingColour_; }
    void SetDrawingColour(const QColor& colour) { drawingColour_ = colour; }

    // Erases everything drawn, down to the grid on black.
    void Clear();

    // The polyline through points 12..525 in the drawing colour; the points
    // beside them are computed but lie outside the grid. Rows beyond the
    // picture are drawn off it, not clamped.
    void DrawCurve(const EqPolyline& points);

    void DrawLine(QPoint from, QPoint to, const QColor& colour);

    // A band marker centred on (x, y): a diamond of radius 5 doubled inside
    // at radius 4, and a box of three pixels round the centre.
    void DrawBandMarker(int x, int y, const QColor& colour);

private:
    QImage background_;
    QImage image_;
    QColor drawingColour_;
};

} // namespace kdm
