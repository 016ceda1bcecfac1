#include "platform/fitting_scale.h"

#include <QtGlobal>

#include <algorithm>

namespace kdm {

namespace {

// Sets the factor that, if the scale is the factor times what the desktop's
// settings make of it, gives the scale wanted. The trial factor is not 1,
// which a toolkit may take for "no factor of the program's".
bool TrySetScale(ScreenScaleControl& screen, double wanted)
{
    constexpr double Trial = 2.0;
    screen.SetFactor(Trial);
    const double multiplier = screen.Scale() / Trial;
    if (multiplier > 0)
        screen.SetFactor(wanted / multiplier);
    return qFuzzyCompare(screen.Scale(), wanted);
}

} // namespace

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
    if (TrySetScale(screen, wanted))
        return true;
    TrySetScale(screen, desktopScale);
    return false;
}

} // namespace kdm
