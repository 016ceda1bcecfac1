#include "platform/ui/screen_fit.h"

#include "platform/fitting_scale.h"

#include <QHash>
#include <QScreen>
#include <QStyle>
#include <QWidget>
// Qt takes a desktop's scale (Xft.dpi, QT_SCREEN_SCALE_FACTORS,
// QT_SCALE_FACTOR) once, as it starts; only its per-screen factor can lower
// the scale afterwards. It is an interface Qt keeps private: the build takes
// only the Qt versions this was tested with, and the scale asked for is
// checked against the scale got.
#include <QtGui/private/qhighdpiscaling_p.h>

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

// Qt's factor for one screen. It takes the place of the factor a desktop sets
// by Xft.dpi or QT_SCREEN_SCALE_FACTORS, and QT_SCALE_FACTOR and the
// platform's own ratio multiply it.
class QtScreenScale : public ScreenScaleControl {
public:
    explicit QtScreenScale(QScreen& screen) : screen_(screen) {}
    double Scale() const override { return screen_.devicePixelRatio(); }
    void SetFactor(double factor) override { QHighDpiScaling::setScreenFactor(&screen_, factor); }

private:
    QScreen& screen_;
};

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
    QtScreenScale control(*screen);
    if (!SetScreenScale(control, fitting, desktop))
        qWarning("This Qt does not take the scale %g that fits the main window to the screen; "
                 "the desktop's scale %g stays.", fitting, desktop);
}

} // namespace kdm
