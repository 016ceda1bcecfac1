#pragma once

// The scale of the program's windows on a small or strongly scaled screen.

#include <QSize>
#include <QString>
#include <QStringList>

namespace kdm {

// The desktop's scale, unless the window (its size at scale 1, with the room a
// window manager's frame takes beside it in the screen's pixels) would then
// not fit the screen's available area: then the largest scale at which it
// fits, but never below 1, the window's designed size in the screen's own
// pixels.
double FittingScale(QSize window, QSize frame, QSize available, double desktopScale);

// A screen's scale as the program can change it: a factor of its own, which
// the toolkit combines with the desktop's settings into the scale read back.
class ScreenScaleControl {
public:
    virtual ~ScreenScaleControl() = default;
    virtual double Scale() const = 0;
    virtual void SetFactor(double factor) = 0;
    // What the toolkit is known to multiply the program's factor by, where
    // the factor takes the place of the one the desktop's settings make.
    virtual double KnownMultiplier() const = 0;
};

// Gives the screen the scale wanted and tells whether it has it. How the
// toolkit combines the factor with the desktop's settings is measured with a
// trial factor, not assumed; where the screen still does not have the scale
// wanted, it is given the desktop's own scale back, the one known to draw
// right. The trial is the factor that gives the desktop's scale where the
// toolkit combines as known, so that a trial it takes only later, when the
// program can no longer read what it did, leaves the desktop's scale.
bool SetScreenScale(ScreenScaleControl& screen, double wanted, double desktopScale);

// SetScreenScale, saying on standard error when the screen did not take the
// scale that fits the main window and keeps the desktop's.
void FitScreenScale(ScreenScaleControl& screen, double fitting, double desktopScale);

// What a build without the fit says when the main window keeps the desktop's
// scale: the fit is built by default only for the Qt versions it was tested
// with, so on one of those it was the build's own choice to leave it out.
QString FitLeftOutWarning(double fitting, double desktopScale, const QString& qtVersion,
                          const QStringList& testedQtVersions);

} // namespace kdm
