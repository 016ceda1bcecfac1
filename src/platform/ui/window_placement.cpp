#include "platform/ui/window_placement.h"

#include <QApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace kdm {

namespace {

// The frame the window manager gave one of the program's windows; none
// before it has framed any.
QMargins DesktopFrame(const QWidget* parent)
{
    if (parent && parent->windowHandle())
        return parent->windowHandle()->frameMargins();
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowHandle() && !window->windowHandle()->frameMargins().isNull())
            return window->windowHandle()->frameMargins();
    return {};
}

} // namespace

void CentreOverParent(QWidget& window, QWidget* parent)
{
    const QWidget* over = parent && parent->window()->isVisible() ? parent->window() : nullptr;
    const QScreen* screen = over ? over->screen() : window.screen();
    const QRect area = screen->availableGeometry();
    const QMargins frame = DesktopFrame(over);

    QRect framed(QPoint(), window.size().grownBy(frame));
    framed.moveCenter(over ? over->frameGeometry().center() : area.center());
    // On the screen, the title bar above all when the window is too large for it.
    framed.moveLeft(std::max(std::min(framed.left(), area.right() + 1 - framed.width()), area.left()));
    framed.moveTop(std::max(std::min(framed.top(), area.bottom() + 1 - framed.height()), area.top()));
    window.setGeometry(framed.marginsRemoved(frame));
}

} // namespace kdm
