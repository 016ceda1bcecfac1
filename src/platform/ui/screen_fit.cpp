#include "platform/ui/screen_fit.h"

#include "platform/fitting_scale.h"
#include "platform/ui/screen_factor.h"

#include <QHash>
#include <QScreen>
#include <QStyle>
#include <QWidget>
// Qt takes a desktop's scale (Xft.dpi, QT_SCREEN_SCALE_FACTORS,
// QT_SCALE_FACTOR) once, as it starts; the program can lower it only by a
// factor of its own for the screen.

namespace kdm {

namespace {

// The desktop's own scale of each screen, before the program first changed
// it: the main window is made anew in one run (the tests do), and each time
// it is fitted from the desktop's scale, not from the last fitting.
QHash<QString, qreal>& DesktopScales()
{
    static QHash<QString, qreal> scales;
    return scales;
}

// A window manager's title bar and borders, in the desktop's pixels. Neither
// the manager nor its theme is known: a title bar of the height Qt draws one,
// and half as much again for the borders.
QSize FrameRoom(const QWidget& window, qreal desktopScale)
{
    const qreal bar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return (QSizeF(bar / 2, bar * 3 / 2) * desktopScale).toSize();
}

} // namespace

void FitScaleToScreen(QWidget& window)
{
    QScreen* screen = window.screen();
    if (!screen)
        return;
    const qreal scale = screen->devicePixelRatio();
    QHash<QString, qreal>& desktops = DesktopScales();
    if (!desktops.contains(screen->name()))
        desktops.insert(screen->name(), scale);
    const qreal desktop = desktops.value(screen->name());
    const QSize available = (QSizeF(screen->availableGeometry().size()) * scale).toSize();
    const qreal fitting = FittingScale(window.size(), FrameRoom(window, desktop), available, desktop);
    if (qFuzzyCompare(fitting, scale))
        return;
    SetScaleOfScreen(*screen, fitting, desktop);
}

} // namespace kdm
