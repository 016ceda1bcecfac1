/*
 * Computes the scale at which the main window fits its screen and steers the screen to it. The
 * toolkit's share of the scale is measured by setting a factor and reading the result back. A
 * failed attempt ends in a warning, and the desktop's scale is the fallback.
 */
#include "platform/fitting_scale.h"

#include <QtGlobal>

#include <algorithm>

namespace kdm {

double FittingScale(QSize window, QSize frame, QSize available, double desktopScale)
{
    if (window.isEmpty())
        return desktopScale;
    // A 1000x800 window with a 0x40 frame on 1500x1000 gives 1.5 across and 1.2 down; the smaller,
    // 1.2, fits both ways.
    const double across = double(available.width() - frame.width()) / window.width();
    const double down = double(available.height() - frame.height()) / window.height();
    const double fitting = std::min(across, down);
    if (fitting >= desktopScale)
        return desktopScale;
    // The outer min keeps a desktop scale below 1 from being raised to 1.
    return std::min(desktopScale, std::max(1.0, fitting));
}

bool SetScreenScale(ScreenScaleControl& screen, double wanted, double desktopScale)
{
    // With desktop scale and known multiplier both 1.5 the trial is 1; reading back 1.5 gives
    // multiplier 1.5, so a wanted 1.2 needs factor 0.8.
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

void FitScreenScale(ScreenScaleControl& screen, double fitting, double desktopScale)
{
    if (!SetScreenScale(screen, fitting, desktopScale))
        qWarning("This Qt does not take the scale %g that fits the main window to the screen; "
                 "the desktop's scale %g stays.", fitting, desktopScale);
}

QString FitLeftOutWarning(double fitting, double desktopScale, const QString& qtVersion,
                          const QStringList& testedQtVersions)
{
    const QString cause = testedQtVersions.contains(qtVersion)
        ? QStringLiteral("this build leaves out the fit (see the CMake option KDM_SCREEN_FIT)")
        : QStringLiteral("this build leaves out the fit, which uses an interface Qt keeps private and is built "
                         "only for the Qt versions it was tested with (this is Qt %1)")
              .arg(qtVersion);
    return QStringLiteral("The main window is not fitted to the screen at the scale %1: %2. The desktop's scale %3 "
                          "stays.")
        .arg(fitting)
        .arg(cause)
        .arg(desktopScale);
}

} // namespace kdm
