#include "controls/ui/meter_control.h"

#include "platform/ui/qt_colour.h"

#include <QPaintEvent>
#include <QPainter>

#include <array>

namespace kdm {

namespace {

struct ScaleMark {
    int Segment;
    const char* Text;
};

// The printed scale: beside a segment, the level that lights exactly that
// many segments (the steps RenewStepDisplay gives each meter height).
constexpr std::array<ScaleMark, 3> ShortScale{{{8, "+3"}, {6, "0"}, {1, "-20"}}};
constexpr std::array<ScaleMark, 3> TallScale{{{16, "+3"}, {13, "0"}, {1, "-30"}}};

constexpr int ScaleRight = 14; // pixels: the scale ends before the first column

} // namespace

QColor ToQColor(SegmentColour colour)
{
    switch (colour) {
    case SegmentColour::Green:
        return ToQColor(MeterGreenColour);
    case SegmentColour::Red:
        return ToQColor(MeterRedColour);
    case SegmentColour::Unlit:
        break;
    }
    return ToQColor(MeterUnlitColour);
}

MeterControl::MeterControl(const MeterDesign& design, QWidget* parent)
    : UserControlShell(QSize(design.WidthPx, design.HeightPx), parent), segments_(design)
{
    for (const ChildElement& shape :
         LoadChildElements(MeterSegmentDesign(design), LoadTwipsPerPixelX(), LoadTwipsPerPixelY()))
        shapeRects_.push_back(PixelRect(shape.Left, shape.Top, shape.Width, shape.Height));
}

QRect MeterControl::ShapeRect(int shapeIndex) const
{
    return shapeRects_.at(static_cast<std::size_t>(shapeIndex - 1));
}

void MeterControl::SetColumnValue(int column, Integer v)
{
    segments_.SetValue(column, v);
    const int segmentsPerColumn = segments_.Design().Segments;
    const int first = segmentsPerColumn * (column - 1) + 1;
    update(ShapeRect(first).united(ShapeRect(first + segmentsPerColumn - 1)));
}

void MeterControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    PaintScale(painter);
    for (int i = 1; i <= static_cast<int>(shapeRects_.size()); ++i)
        painter.fillRect(ShapeRect(i), ToQColor(ShapeColour(i)));
}

void MeterControl::PaintScale(QPainter& painter) const
{
    const bool tall = segments_.Design().Segments == 16;
    QFont small = font();
    small.setPixelSize(6);
    painter.setFont(small);
    painter.setPen(Qt::white);
    for (const ScaleMark& mark : tall ? TallScale : ShortScale) {
        const QRect segment = ShapeRect(mark.Segment);
        const QRect text(0, segment.center().y() - 4, ScaleRight - 1, 8);
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(mark.Text));
        painter.drawLine(ScaleRight, segment.center().y(), segment.left() - 1, segment.center().y());
    }
}

} // namespace kdm
