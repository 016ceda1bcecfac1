#include "platform/ui/screen_fit.h"

#include "platform/fitting_scale.h"

#include <QHash>
#include <QScreen>
#include <QStyle>
#include <QWidget>
// Qt takes a desktop's scale (QT_SCALE_FACTOR, or the desktop's setting) once,
// as it starts; only its per-screen factor can lower the scale afterwards.
#include <QtGui/private/qhighdpiscaling_p.h>

namespace kdm {

namespace {

// The factor set on each screen, over the desktop's own scale; the main
// window is made anew in one run (the tests do), and each time the desktop's
// scale is what it is fitted from.
QHash<QString, qreal>& FactorsSet()
{
    static QHash<QString, qreal> factors;
    return factors;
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
    const qreal set = FactorsSet().value(screen->name(), 1.0);
    const qreal scale = screen->devicePixelRatio();
    const qreal desktop = scale / set;
    const QSize available = (QSizeF(screen->availableGeometry().size()) * scale).toSize();
    const qreal fitting = FittingScale(window.size(), FrameRoom(window, desktop), available, desktop);
    if (qFuzzyCompare(fitting, scale))
        return;
    FactorsSet().insert(screen->name(), fitting / desktop);
    QHighDpiScaling::setScreenFactor(screen, fitting / desktop);
}

} // namespace kdm
