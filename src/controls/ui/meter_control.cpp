/*
 * Paints level meters of one or more columns from a list of pixel rectangles, one per segment. The
 * rectangles are worked out when the layout changes, while the values and colours stay in
 * segments_, so a new layout keeps the levels. Setting a column stores its value, tells the host
 * and asks for a repaint of that column only. Painting lays down the black panel and scale first
 * and then fills the segments on top. Columns and segments are numbered from 1 throughout.
 */
#include "controls/ui/meter_control.h"

#include "controls/ui/scale_font.h"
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
// Segment numbers here are those of the first column, the one beside the scale.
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
    // Reached by Unlit, and by a value outside the enumeration as well.
    return ToQColor(MeterUnlitColour);
}

MeterControl::MeterControl(const MeterDesign& design, QWidget* parent)
    : UserControlShell(QSize(design.WidthPx, design.HeightPx), parent), segments_(design)
{
    // Fills shapeRects_ before anyone can ask for a segment; with an empty list ShapeRect would
    // throw.
    PlaceChildElements();
}

void MeterControl::PlaceChildElements()
{
    shapeRects_.clear();
    for (const ChildElement& shape :
         LoadChildElements(MeterSegmentDesign(segments_.Design()), LoadTwipsPerPixelX(), LoadTwipsPerPixelY()))
        shapeRects_.push_back(PixelRect(shape.Left, shape.Top, shape.Width, shape.Height));
    background_.Invalidate();
    update();
}

const QString& MeterControl::ColumnKey(int column) const
{
    static const QString single = QStringLiteral("Value");
    static const std::array<QString, 6> numbered{QStringLiteral("Value1"), QStringLiteral("Value2"),
                                                 QStringLiteral("Value3"), QStringLiteral("Value4"),
                                                 QStringLiteral("Value5"), QStringLiteral("Value6")};
    // A one-column meter uses the plain key whatever the column. Otherwise column 1 maps to index
    // 0, and a column outside 1 to 6 makes at() throw. The strings are static because a reference
    // to them is returned.
    return segments_.Design().Columns == 1 ? single : numbered.at(static_cast<std::size_t>(column - 1));
}

void MeterControl::ReadValues(const PropertyBag& store)
{
    // Loading neither tells the host nor asks for a repaint, unlike SetColumnValue.
    for (int column = 1; column <= segments_.Design().Columns; ++column)
        segments_.LoadValue(column, store.Read<Integer>(ColumnKey(column), 0));
}

void MeterControl::WriteValues(PropertyBag& store) const
{
    for (int column = 1; column <= segments_.Design().Columns; ++column)
        store.Write<Integer>(ColumnKey(column), segments_.Value(column), 0);
}

QRect MeterControl::ShapeRect(int shapeIndex) const
{
    return shapeRects_.at(static_cast<std::size_t>(shapeIndex - 1));
}

void MeterControl::SetColumnValue(int column, Integer v)
{
    segments_.SetValue(column, v);
    emit PropertyChanged(ColumnKey(column));
    const int segmentsPerColumn = segments_.Design().Segments;
    // Segments are numbered column after column, so with 16 per column, column 2 runs from 16 * 1
    // + 1 = 17 to 32. The rectangles of those two ends joined cover the whole column.
    const int first = segmentsPerColumn * (column - 1) + 1;
    update(ShapeRect(first).united(ShapeRect(first + segmentsPerColumn - 1)));
}

void MeterControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    background_.Draw(painter, *this, event->region(), [this](QPainter& picture) {
        picture.fillRect(rect(), Qt::black);
        PaintScale(picture);
    });
    // The background has just been drawn over the exposed area, so each segment touching that area
    // must be filled again, also those whose colour is unchanged.
    for (int i = 1; i <= static_cast<int>(shapeRects_.size()); ++i)
        if (ShapeRect(i).intersects(area))
            painter.fillRect(ShapeRect(i), ToQColor(ShapeColour(i)));
}

void MeterControl::PaintScale(QPainter& painter) const
{
    const bool tall = segments_.Design().Segments == 16;
    painter.setFont(ScaleFont());
    painter.setPen(Qt::white);
    for (const ScaleMark& mark : tall ? TallScale : ShortScale) {
        const QRect segment = ShapeRect(mark.Segment);
        // Nine rows centred on the segment's middle row. The text box ends at pixel 12, which
        // leaves column 13 free before the line starts at 14.
        const QRect text(0, segment.center().y() - 4, ScaleRight - 1, 9);
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(mark.Text));
        painter.drawLine(ScaleRight, segment.center().y(), segment.left() - 1, segment.center().y());
    }
}

} // namespace kdm
