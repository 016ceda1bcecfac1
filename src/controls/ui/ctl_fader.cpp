/*
 * Shows a step as a knob on a painted scale. SetValue hands the step to fader_, which works out
 * the knob's place in twips, and PlaceKnob turns that into pixels and moves the label. Loading a
 * saved step changes the number alone, and the knob waits for the next SetValue. The slot and the
 * marks take their horizontal position from the label, so the knob has to be placed before the
 * background is painted.
 */
#include "controls/ui/ctl_fader.h"

#include "controls/ui/scale_font.h"
#include "platform/ui/qt_colour.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace kdm {

namespace {

constexpr QSize DesignSize(22, 32);

// Black frame, light grey inside, a red middle row.
QPixmap KnobPicture()
{
    QPixmap knob(5, 5);
    knob.fill(Qt::black);
    QPainter painter(&knob);
    painter.fillRect(1, 1, 3, 3, QColor(0xC0, 0xC0, 0xC0));
    painter.fillRect(1, 2, 3, 1, Qt::red);
    return knob;
}

// Pixel rows of the scale marks: the knob's middle row at steps 0, 10 and 29.
struct ScaleMark {
    int Row;
    const char* Text;
};
// At 15 twips per pixel the track starts at row 1 and is 27 pixels high, so a step is 27 / 32 of a
// pixel. Step 10 puts the knob's top at 1 + 8.4, row 9, and its middle two rows lower, at 11.
constexpr ScaleMark ScaleMarks[] = {{3, "+10"}, {11, "0"}, {27, "-oo"}};

const QString ValueKey = QStringLiteral("Value");

} // namespace

ctl_fader::ctl_fader(QWidget* parent)
    : UserControlShell(DesignSize, parent), fader_(LoadTwipsPerPixelX(), LoadTwipsPerPixelY())
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(KnobPicture());
    // Clicks on the knob are the control's clicks.
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    PlaceKnob();
}

void ctl_fader::SetValue(Integer v)
{
    fader_.SetValue(v);
    PlaceKnob();
    emit PropertyChanged(ValueKey);
    emit Change();
}

void ctl_fader::PlaceChildElements()
{
    // Kept aside because a new SteppedFader starts at 0. LoadValue restores only the number, so
    // the knob stands at its design place until SetValue runs again.
    const Integer value = fader_.Value();
    fader_ = SteppedFader(LoadTwipsPerPixelX(), LoadTwipsPerPixelY());
    fader_.LoadValue(value);
    PlaceKnob();
    background_.Invalidate();
    update();
}

void ctl_fader::ReadValues(const PropertyBag& store) { fader_.LoadValue(store.Read<Integer>(ValueKey, 0)); }

void ctl_fader::WriteValues(PropertyBag& store) const { store.Write<Integer>(ValueKey, fader_.Value(), 0); }

void ctl_fader::PlaceKnob()
{
    const ChildElement& knob = fader_.Geometry(SteppedFader::Image1);
    Image1->setGeometry(PixelRect(knob.Left, knob.Top, knob.Width, knob.Height));
}

void ctl_fader::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    background_.Draw(painter, *this, event->region(), [this](QPainter& picture) { PaintBackground(picture); });
}

void ctl_fader::PaintBackground(QPainter& painter) const
{
    painter.fillRect(rect(), ToQColor(InactiveColour));
    // The slot runs under the knob's middle, from pixel row 2 to row 28.
    const int slotLeft = Image1->x() + 1;
    painter.fillRect(QRect(slotLeft, 2, 3, 27), Qt::black);
    painter.setFont(FaderScaleFont());
    painter.setPen(Qt::white);
    for (const ScaleMark& mark : ScaleMarks) {
        // The tick's two pixels end right beside the knob, whose left edge is slotLeft - 1; the
        // text box leaves one column free before the tick.
        painter.drawLine(slotLeft - 3, mark.Row, slotLeft - 2, mark.Row);
        painter.drawText(QRect(0, mark.Row - 4, slotLeft - 4, 9), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromLatin1(mark.Text));
    }
}

} // namespace kdm
