/*
 * Leaves the screen's scale as it is and says so once per run, with both scales and the tested Qt
 * versions.
 */
#include "platform/ui/screen_factor.h"

#include "platform/fitting_scale.h"

#include <utility>

namespace kdm {

void SetScaleOfScreen(QScreen&, qreal fitting, qreal desktop)
{
    static bool said = false;
    // The exchange returns the earlier value, so only the first call goes on.
    if (std::exchange(said, true))
        return;
    const QStringList tested = QString::fromLatin1(KDM_TESTED_QT_VERSIONS).split(u',');
    qWarning("%s", qPrintable(FitLeftOutWarning(fitting, desktop, QStringLiteral(QT_VERSION_STR), tested)));
}

} // namespace kdm
