#include "controls/ui/user_control_shell.h"

#include "app/ui/form_scaling.h"

#include <QMouseEvent>

namespace kdm {

UserControlShell::UserControlShell(QSize designSize, QWidget* parent)
    : QWidget(parent), twipsPerPixelX_(TwipsPerPixelX(*this)), twipsPerPixelY_(TwipsPerPixelY(*this)),
      font_(font())
{
    // The host's rescaling sizes the control; its children keep their pixels.
    resize(designSize);
}

QRect UserControlShell::PixelRect(float left, float top, float width, float height) const
{
    return QRect(qRound(left / twipsPerPixelX_), qRound(top / twipsPerPixelY_), qRound(width / twipsPerPixelX_),
                 qRound(height / twipsPerPixelY_));
}

void UserControlShell::mousePressEvent(QMouseEvent* event)
{
    leftPressed_ = event->button() == Qt::LeftButton;
}

void UserControlShell::mouseReleaseEvent(QMouseEvent* event)
{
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
