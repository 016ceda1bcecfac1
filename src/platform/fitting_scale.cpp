#include "platform/fitting_scale.h"

#include <QtGlobal>

#include <algorithm>

namespace kdm {

double FittingScale(QSize window, QSize frame, QSize available, double desktopScale)
{
    if (window.isEmpty())
        return desktopScale;
    const double across = double(available.width() - frame.width()) / window.width();
    const double down = double(available.height() - frame.height()) / window.height();
    const double fitting = std::min(across, down);
    if (fitting >= desktopScale)
        return desktopScale;
    return std::min(desktopScale, std::max(1.0, fitting));
}

bool SetScreenScale(ScreenScaleControl& screen, double wanted, double desktopScale)
{
    const double trial = desktopScale / screen.KnownMultiplier();
    screen.SetFactor(trial);
    const double multiplier = screen.Scale() / trial;
    if (!(multiplier > 0))
        return false;
    screen.SetFactor(wanted / multiplier);
    if (qFuzzyCompare(screen.Scale(), wanted))
        return true;
    screen.SetFactor(desktopScale / multiplier);
    return false;
}

} // namespace kdm
