/*
 * Keeps a display control's standard settings, carries them to and from a PropertyBag and turns
 * mouse events into Clicked. Each setter stores its value and then emits PropertyChanged, whereas
 * loading assigns the fields directly and emits nothing itself. InitProperties and ReadProperties
 * share ReadSettings, which hands over to the subclass's ReadValues last; ReadProperties lays the
 * children out before that.
 */
#include "controls/ui/user_control_shell.h"

#include "app/ui/form_scaling.h"

#include <QApplication>
#include <QMouseEvent>

namespace kdm {

namespace {

const QString BackColorKey = QStringLiteral("BackColor");
const QString ForeColorKey = QStringLiteral("ForeColor");
const QString EnabledKey = QStringLiteral("Enabled");
const QString FontKey = QStringLiteral("Font");
const QString BackStyleKey = QStringLiteral("BackStyle");
const QString BorderStyleKey = QStringLiteral("BorderStyle");

} // namespace

UserControlShell::UserControlShell(QSize designSize, QWidget* parent)
    : QWidget(parent), twipsPerPixelX_(TwipsPerPixelX(*this)), twipsPerPixelY_(TwipsPerPixelY(*this)),
      font_(AmbientFont())
{
    // The host's rescaling sizes the control; its children keep their pixels.
    resize(designSize);
}

void UserControlShell::SetBackColor(std::int32_t colour)
{
    // The signal goes out even when the value is the one already held; the other setters do the
    // same.
    backColor_ = colour;
    emit PropertyChanged(BackColorKey);
}

void UserControlShell::SetForeColor(std::int32_t colour)
{
    foreColor_ = colour;
    emit PropertyChanged(ForeColorKey);
}

void UserControlShell::SetEnabled(bool enabled)
{
    // Only the field changes. QWidget::setEnabled is not called, because Qt would then stop
    // delivering mouse events to the control.
    enabled_ = enabled;
    emit PropertyChanged(EnabledKey);
}

void UserControlShell::SetFont(const QFont& font)
{
    font_ = font;
    emit PropertyChanged(FontKey);
}

void UserControlShell::SetBackStyle(Integer style)
{
    backStyle_ = style;
    emit PropertyChanged(BackStyleKey);
}

void UserControlShell::SetBorderStyle(Integer style)
{
    borderStyle_ = style;
    emit PropertyChanged(BorderStyleKey);
}

void UserControlShell::InitProperties()
{
    // An empty store holds every default.
    ReadSettings(PropertyBag());
}

void UserControlShell::ReadProperties(const PropertyBag& store)
{
    ScaleControls();
    ReadSettings(store);
}

void UserControlShell::ReadSettings(const PropertyBag& store)
{
    backColor_ = store.Read<std::int32_t>(BackColorKey, 0);
    foreColor_ = store.Read<std::int32_t>(ForeColorKey, 0);
    enabled_ = store.Read<bool>(EnabledKey, false);
    font_ = store.Read<QFont>(FontKey, AmbientFont());
    backStyle_ = store.Read<Integer>(BackStyleKey, 0);
    borderStyle_ = store.Read<Integer>(BorderStyleKey, 0);
    ReadValues(store);
}

void UserControlShell::WriteProperties(PropertyBag& store) const
{
    // Each default here must match the one in ReadSettings, since a setting left out of the store
    // is read back as that default.
    store.Write<std::int32_t>(BackColorKey, backColor_, 0);
    store.Write<std::int32_t>(ForeColorKey, foreColor_, 0);
    store.Write<bool>(EnabledKey, enabled_, false);
    store.Write<QFont>(FontKey, font_, AmbientFont());
    store.Write<Integer>(BackStyleKey, backStyle_, 0);
    store.Write<Integer>(BorderStyleKey, borderStyle_, 0);
    WriteValues(store);
}

QFont UserControlShell::AmbientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void UserControlShell::ScaleControls()
{
    // Fetched anew: the control may load on another screen than it was made on.
    twipsPerPixelX_ = TwipsPerPixelX(*this);
    twipsPerPixelY_ = TwipsPerPixelY(*this);
    PlaceChildElements();
}

QRect UserControlShell::PixelRect(float left, float top, float width, float height) const
{
    // Each value is rounded by itself. At 15 twips per pixel a left of 100 and a width of 100 both
    // give 7, although 200 twips alone would give 13.
    return QRect(qRound(left / twipsPerPixelX_), qRound(top / twipsPerPixelY_), qRound(width / twipsPerPixelX_),
                 qRound(height / twipsPerPixelY_));
}

void UserControlShell::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button while the left one is held clears the flag, so that gesture ends
    // without a click.
    leftPressed_ = event->button() == Qt::LeftButton;
}

void UserControlShell::mouseReleaseEvent(QMouseEvent* event)
{
    // The release can arrive from outside the control, as Qt keeps sending events to the widget
    // that was pressed.
    const bool click = leftPressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    leftPressed_ = false;
    if (click)
        Clicked();
}

void UserControlShell::mouseDoubleClickEvent(QMouseEvent*)
{
    // A double click counts as one click, the first: its second press starts none.
    leftPressed_ = false;
}

} // namespace kdm
