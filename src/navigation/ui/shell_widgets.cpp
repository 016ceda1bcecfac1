#include "navigation/ui/shell_widgets.h"

#include "platform/ui/frame_lines.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kdm {

TabButton::TabButton(QWidget* parent) : QAbstractButton(parent)
{
    // The press gives the focus itself, after reporting the press.
    setFocusPolicy(Qt::TabFocus);
}

void TabButton::SetPicture(const QPixmap& picture)
{
    if (picture.cacheKey() == picture_.cacheKey())
        return;
    picture_ = picture;
    update();
}

void TabButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), picture_);
    if (hasFocus()) {
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void TabButton::mousePressEvent(QMouseEvent* event)
{
    if (Pressed)
        Pressed(event->buttons());
    setFocus(Qt::MouseFocusReason);
    QAbstractButton::mousePressEvent(event);
}

void TabButton::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    // Opening a menu is not leaving the tab.
    if (event->reason() != Qt::PopupFocusReason && LostFocus)
        LostFocus();
}

ScreenListBox::ScreenListBox(QWidget* parent) : QListWidget(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(224, 224, 224));
    setPalette(colours);
    // The list draws its frame itself, round the view of its entries.
    setFrameShape(QFrame::NoFrame);
    setViewportMargins(1, 1, 1, 1);
}

bool ScreenListBox::event(QEvent* event)
{
    const bool handled = QListWidget::event(event);
    if (event->type() == QEvent::Paint) {
        QPainter painter(this);
        PaintFrameLines(painter, rect(), palette().color(QPalette::Mid));
    }
    return handled;
}

void ScreenListBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && EnterPressed) {
        EnterPressed();
        return;
    }
    // One column: Right and Left move as Down and Up, and from no selection
    // either way selects the first entry (the view's focus puts its cursor
    // on the first entry without selecting it).
    if (key == Qt::Key_Down || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Left) {
        if (count() == 0)
            return;
        const QList<QListWidgetItem*> selected = selectedItems();
        const int at = selected.isEmpty() ? -1 : row(selected.first());
        const bool down = key == Qt::Key_Down || key == Qt::Key_Right;
        if (at < 0)
            setCurrentRow(0);
        else
            setCurrentRow(std::clamp(at + (down ? 1 : -1), 0, count() - 1));
        return;
    }
    QListWidget::keyPressEvent(event);
}

void ScreenListBox::keyReleaseEvent(QKeyEvent* event)
{
    QListWidget::keyReleaseEvent(event);
    const int key = event->key();
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    // X11 sends a release for every autorepeat: a held key counts once.
    if (arrow && !event->isAutoRepeat() && ArrowReleased)
        ArrowReleased(key);
}

void ScreenListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event); // selects the entry under the pointer first
    if (Pressed)
        Pressed(event->buttons());
}

void ScreenListBox::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && LostFocus)
        LostFocus();
}

} // namespace kdm
