/*
 * Turns mouse, key and focus events into calls on model_, then moves the knob and marker labels to
 * wherever the model says they are. A press on the track sets trackPressed_, which lets later
 * moves and releases through, and starts the repeat timer that arrow keys share. Key steps let
 * window events run between pixels, so the control may be destroyed in the middle of one.
 * Disabling the fader or laying it out again ends the press and stops the timer. The slot and
 * scale are painted behind the labels, using the same level-to-position law for each mark.
 */
#include "controls/ui/ctl_slider.h"

#include "app/window_scaling.h"
#include "controls/fader_law.h"
#include "controls/ui/scale_font.h"
#include "platform/event_wait.h"
#include "platform/ui/qt_colour.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <array>

namespace kdm {

namespace {

// The scale picture is 30 x 121 pixels; the track reaches 4 pixels below it.
constexpr QSize DesignSize(30, 125);
// The first repeat comes one full interval after the press: held for a second, a button gives
// repeats at 300, 600 and 900 ms, and a shorter click than 300 ms gives none.
constexpr int RepeatMs = 300;

constexpr Integer KeyCodeUp = 38;
constexpr Integer KeyCodeDown = 40;

// A mark holds a level, not a pixel row as in the stepped fader; PaintBackground works out the
// row, so marks follow the display's scaling.
struct ScaleMark {
    Single Level;
    const char* Text;
};
constexpr std::array<ScaleMark, 7> ScaleMarks{{
    {10, "+10"}, {5, "+5"}, {0, "0"}, {-5, "-5"}, {-15, "-15"}, {-25, "-25"}, {-99, "-oo"},
}};

const QString ValueKey = QStringLiteral("Value");
const QString ValueMarkerKey = QStringLiteral("ValueMarker");

// Adds up the buttons given: left and right together make 3. Presses and releases pass the one
// button that changed, moves pass all that are held, which is how the model can tell the left
// button alone (1) from a combination.
Integer ButtonMask(Qt::MouseButtons buttons)
{
    Integer mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= 1;
    if (buttons & Qt::RightButton)
        mask |= 2;
    if (buttons & Qt::MiddleButton)
        mask |= 4;
    return mask;
}

Integer ShiftMask(Qt::KeyboardModifiers modifiers)
{
    Integer mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= 1;
    if (modifiers & Qt::ControlModifier)
        mask |= 2;
    if (modifiers & Qt::AltModifier)
        mask |= 4;
    return mask;
}

} // namespace

// A new fader is disabled, so Enabled is written as true against a default of false. The levels
// are not written and therefore load as 0.
PropertyBag PlacedFaderSettings()
{
    PropertyBag settings;
    settings.Write<bool>(QStringLiteral("Enabled"), true, false);
    return settings;
}

ctl_slider::ctl_slider(QWidget* parent)
    : UserControlShell(DesignSize, parent), model_(LoadTwipsPerPixelX(), LoadTwipsPerPixelY())
{
    Timer1 = new QTimer(this);
    Timer1->setInterval(RepeatMs);
    // The repeat sends the last press on the track, not the pointer's present place. While an
    // arrow key is held it sends the same stored press, all zeros if the track has not been
    // pressed yet.
    connect(Timer1, &QTimer::timeout, this, [this] {
        const TrackMouse& press = model_.LastPress();
        emit MouseUp(press.Button, press.Shift, press.X, press.Y);
    });
    Marker1 = new QLabel(this);
    Marker1->setObjectName(QStringLiteral("Marker1"));
    Marker1->setPixmap(MarkerPicture());
    // Created after the marker, so Qt stacks the knob above it where the two overlap.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(DrawnKnobPicture(KnobLook::Active));
    // The track beneath the pictures takes the mouse.
    for (QLabel* picture : {Marker1, Image1})
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    Place(Marker1, SliderModel::Marker1);
    Place(Image1, SliderModel::Image1);
    // Arrow keys reach the fader only while it has the focus; this policy lets it take the focus
    // by click as well as by Tab.
    setFocusPolicy(Qt::StrongFocus);
}

void ctl_slider::SetEnabled(bool enabled)
{
    UserControlShell::SetEnabled(enabled);
    if (enabled)
        return;
    // A track that takes no input can see no release: end its press here.
    trackPressed_ = false;
    // The result is dropped, so a drag cut short by disabling reports neither MouseUp nor
    // MouseDown.
    model_.ReleaseTrack();
    Timer1->stop();
}

void ctl_slider::SetValue(Single v)
{
    model_.SetValue(v);
    Place(Image1, SliderModel::Image1);
    emit PropertyChanged(ValueKey);
    emit Change();
}

void ctl_slider::PlaceChildElements()
{
    // Both levels are read before model_ is replaced, since the new model starts at 0 and with no
    // drag. LoadValues leaves the pictures at their design places; the next SetValue or
    // SetValueMarker moves them.
    const Single value = model_.Value();
    const Single marker = model_.ValueMarker();
    model_ = SliderModel(LoadTwipsPerPixelX(), LoadTwipsPerPixelY());
    model_.LoadValues(value, marker);
    trackPressed_ = false;
    Timer1->stop();
    Place(Marker1, SliderModel::Marker1);
    Place(Image1, SliderModel::Image1);
    background_.Invalidate();
    update();
}

void ctl_slider::ReadValues(const PropertyBag& store)
{
    model_.LoadValues(store.Read<Single>(ValueKey, 0), store.Read<Single>(ValueMarkerKey, 0));
}

void ctl_slider::WriteValues(PropertyBag& store) const
{
    store.Write<Single>(ValueKey, model_.Value(), 0);
    store.Write<Single>(ValueMarkerKey, model_.ValueMarker(), 0);
}

void ctl_slider::Marker() { Marker1->setVisible(true); }

void ctl_slider::SetValueMarker(Single v)
{
    model_.SetValueMarker(v);
    Place(Marker1, SliderModel::Marker1);
}

void ctl_slider::FaderModeBitmap() { ShowKnob(focused_ ? KnobLook::GotFocus : KnobLook::Active); }

QRect ctl_slider::Label1Rect() const
{
    const ChildElement& track = model_.Geometry(SliderModel::Label1);
    return PixelRect(track.Left, track.Top, track.Width, track.Height);
}

TrackMouse ctl_slider::TrackArgs(const QMouseEvent& event, Qt::MouseButtons buttons) const
{
    // Qt gives pixels from the control's corner, the model wants twips from the track's. At 15
    // twips per pixel, a pointer at y = 20 over a track whose top is at 60 twips gives 20 * 15 -
    // 60 = 240.
    const ChildElement& track = model_.Geometry(SliderModel::Label1);
    const QPointF at = event.position();
    return {ButtonMask(buttons), ShiftMask(event.modifiers()),
            static_cast<Single>(at.x() * model_.TwipsPerPixelX() - track.Left),
            static_cast<Single>(at.y() * model_.TwipsPerPixelY() - track.Top)};
}

void ctl_slider::mousePressEvent(QMouseEvent* event)
{
    if (!Enabled() || !Label1Rect().contains(event->position().toPoint()))
        return;
    trackPressed_ = true;
    model_.PressTrack(TrackArgs(*event, event->button()));
    StartRepeat();
}

void ctl_slider::mouseMoveEvent(QMouseEvent* event)
{
    // The press decides, not the pointer's position: Qt keeps sending moves to the widget that was
    // pressed, so a drag goes on outside the track.
    if (!trackPressed_)
        return;
    model_.MoveOnTrack(TrackArgs(*event, event->buttons()));
    Place(Image1, SliderModel::Image1);
}

void ctl_slider::mouseReleaseEvent(QMouseEvent* event)
{
    if (!trackPressed_)
        return;
    // Only the release of the last button held ends the press on the track.
    if (event->buttons() == Qt::NoButton)
        trackPressed_ = false;
    // The released button is no longer among event->buttons(), so it is taken from
    // event->button(). With two buttons held, the first release ends the drag and stops the timer;
    // the second still gets through, because trackPressed_ is cleared only when none is left.
    const TrackMouse release = TrackArgs(*event, event->button());
    const TrackRelease ended = model_.ReleaseTrack();
    Timer1->stop();
    if (ended == TrackRelease::EndedDrag)
        emit MouseUp(release.Button, release.Shift, release.X, release.Y);
    else
        emit MouseDown(release.Button, release.Shift, release.X, release.Y);
}

void ctl_slider::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double click starts nothing; its release still counts.
}

void ctl_slider::keyPressEvent(QKeyEvent* event)
{
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (!Enabled() || !arrow) {
        UserControlShell::keyPressEvent(event);
        return;
    }
    StartRepeat();
    // Events run during the step can delete this control. The guard turns null then, and after
    // Abandoned no member may be touched.
    QPointer<ctl_slider> alive(this);
    // The knob is shown at every pixel it passes while window events run.
    const auto letEventsRun = [this, &alive] {
        Place(Image1, SliderModel::Image1);
        ProcessPendingEvents();
        return !alive.isNull();
    };
    const StepOutcome outcome =
        model_.Step(event->key() == Qt::Key_Up ? StepKey::Up : StepKey::Down, letEventsRun);
    if (outcome == StepOutcome::Abandoned)
        return;
    Place(Image1, SliderModel::Image1);
    // A key step raises Change but not PropertyChanged.
    if (outcome == StepOutcome::Changed)
        emit Change();
}

void ctl_slider::keyReleaseEvent(QKeyEvent* event)
{
    // 0 marks a key that is not an arrow and sends it on to the base class.
    const Integer keyCode = event->key() == Qt::Key_Up ? KeyCodeUp : event->key() == Qt::Key_Down ? KeyCodeDown : 0;
    // A held key repeats its presses only; the release comes when it is let go.
    if (!Enabled() || keyCode == 0 || event->isAutoRepeat()) {
        UserControlShell::keyReleaseEvent(event);
        return;
    }
    Timer1->stop();
    emit KeyUp(keyCode, ShiftMask(event->modifiers()));
}

void ctl_slider::focusInEvent(QFocusEvent* event)
{
    UserControlShell::focusInEvent(event);
    // A disabled fader leaves focused_ and the knob picture as they were, here and in
    // focusOutEvent.
    if (!Enabled())
        return;
    focused_ = true;
    ShowKnob(KnobLook::GotFocus);
}

void ctl_slider::focusOutEvent(QFocusEvent* event)
{
    UserControlShell::focusOutEvent(event);
    if (!Enabled())
        return;
    ShowKnob(KnobLook::Active);
    focused_ = false;
}

void ctl_slider::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    background_.Draw(painter, *this, event->region(), [this](QPainter& picture) { PaintBackground(picture); });
}

void ctl_slider::PaintBackground(QPainter& painter) const
{
    painter.fillRect(rect(), ToQColor(InactiveColour));
    // The slot and the marks stand where the knob's red middle row stands for each level.
    const float tppy = model_.TwipsPerPixelY();
    const int middleRow = KnobHeightPx / 2;
    const int slotLeft = Image1->x() + KnobWidthPx / 2 - 1;
    // Gives the pixel row of the knob's middle for a level: the knob's top in twips, divided by
    // twips per pixel and rounded, plus half the knob. A top of 100 twips at 15 per pixel is 6.7,
    // row 7. A level without a place on the scale would count as top 0.
    const auto rowOf = [&](Single level) {
        return qRound(KnobTopForLevel(level, tppy / DesignTwipsPerPixel).value_or(0) / tppy) + middleRow;
    };
    // The extra 1 takes in the last row: from row 10 to row 20 is eleven rows.
    painter.fillRect(QRect(slotLeft, rowOf(10), 3, rowOf(-99) - rowOf(10) + 1), Qt::black);
    painter.setFont(FaderScaleFont());
    painter.setPen(Qt::white);
    for (const ScaleMark& mark : ScaleMarks) {
        const int row = rowOf(mark.Level);
        // A one-pixel tick, so that "+10" has the eleven pixels before it.
        painter.drawLine(Image1->x() - 1, row, Image1->x() - 1, row);
        painter.drawText(QRect(0, row - 4, Image1->x() - 1, 9), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromLatin1(mark.Text));
    }
}

void ctl_slider::Place(QLabel* picture, SliderModel::Element element)
{
    const ChildElement& geometry = model_.Geometry(element);
    picture->setGeometry(PixelRect(geometry.Left, geometry.Top, geometry.Width, geometry.Height));
}

void ctl_slider::ShowKnob(KnobLook look)
{
    // shownKnob_ is empty at first, so the first call replaces the drawn knob even when it asks
    // for Active.
    if (shownKnob_ == look)
        return;
    shownKnob_ = look;
    Image1->setPixmap(ProgramKnobPicture(look));
}

void ctl_slider::StartRepeat()
{
    // A running timer keeps its rhythm: key auto-repeat must not hold it off.
    if (!Timer1->isActive())
        Timer1->start();
}

} // namespace kdm
