#include "platform/ui/screen_factor.h"

#include <utility>

namespace kdm {

void SetScaleOfScreen(QScreen&, qreal fitting, qreal desktop)
{
    static bool said = false;
    if (std::exchange(said, true))
        return;
    qWarning("The main window is not fitted to the screen at the scale %g: this build leaves out the fit, "
             "which uses an interface Qt keeps private and is built only for the Qt versions it was tested "
             "with (this is Qt %s). The desktop's scale %g stays.",
             fitting, qVersion(), desktop);
}

} // namespace kdm
