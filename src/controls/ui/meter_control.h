#pragma once

// The level meters' common widget: a black panel with a printed dB scale
// and columns of segment rectangles coloured by MeterSegments.

#include "controls/meter_segments.h"
#include "controls/ui/user_control_shell.h"
#include "platform/ui/cached_background.h"

#include <QColor>

#include <vector>

namespace kdm {

QColor ToQColor(SegmentColour colour);

class MeterControl : public UserControlShell {
    Q_OBJECT
public:
    // Element i (1 to columns x segments) of the segment array Shape1.
    SegmentColour ShapeColour(int shapeIndex) const { return segments_.ShapeColour(shapeIndex); }
    // Where element i of Shape1 lies on the control, in pixels.
    QRect ShapeRect(int shapeIndex) const;

protected:
    MeterControl(const MeterDesign& design, QWidget* parent);

    Integer ColumnValue(int column) const { return segments_.Value(column); }
    // Stores v, tells the host and redraws only that column's segments.
    void SetColumnValue(int column, Integer v);

    void PlaceChildElements() override;
    // "Value" for a one-column meter, "Value1" and on for the others.
    void ReadValues(const PropertyBag& store) override;
    void WriteValues(PropertyBag& store) const override;

    void paintEvent(QPaintEvent* event) override;

private:
    void PaintScale(QPainter& painter) const;
    const QString& ColumnKey(int column) const;

    MeterSegments segments_;
    std::vector<QRect> shapeRects_;
    CachedBackground background_;
};

// The 8-segment meters of the BLOCK screen report a click anywhere on them.
class ClickableMeterControl : public MeterControl {
    Q_OBJECT
signals:
    void Click();

protected:
    using MeterControl::MeterControl;
    void Clicked() override { emit Click(); }
};

} // namespace kdm
