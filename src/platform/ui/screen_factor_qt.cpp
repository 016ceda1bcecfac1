#include "platform/ui/screen_factor.h"

#include "platform/fitting_scale.h"

#include <QScreen>
// Private to Qt and free to change in any release: built only for the Qt
// versions this was tested with, and the scale asked for is checked against
// the scale got.
#include <QtGui/private/qhighdpiscaling_p.h>

namespace kdm {

namespace {

// Qt's factor for one screen. It takes the place of the factor a desktop sets
// by Xft.dpi or QT_SCREEN_SCALE_FACTORS; QT_SCALE_FACTOR and the platform's
// own ratio multiply it.
class QtScreenScale : public ScreenScaleControl {
public:
    explicit QtScreenScale(QScreen& screen) : screen_(screen) {}
    double Scale() const override { return screen_.devicePixelRatio(); }
    void SetFactor(double factor) override { QHighDpiScaling::setScreenFactor(&screen_, factor); }
    double KnownMultiplier() const override
    {
        bool ok = false;
        const double global = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
        const double platformRatio = screen_.devicePixelRatio() / QHighDpiScaling::factor(&screen_);
        return (ok && global > 0 ? global : 1.0) * platformRatio;
    }

private:
    QScreen& screen_;
};

} // namespace

void SetScaleOfScreen(QScreen& screen, qreal fitting, qreal desktop)
{
    QtScreenScale control(screen);
    FitScreenScale(control, fitting, desktop);
}

} // namespace kdm
