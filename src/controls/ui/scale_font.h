#pragma once

// The dB scales printed on the meters and faders, at the smallest sizes of
// the screens' face that still read: white on a meter's black panel at 7
// pixels; white on a fader's grey panel only at 8 pixels and bold, narrowed
// so that "+10" fits the eleven pixels left of the knob.

#include "platform/ui/design_font.h"

namespace kdm {

inline QFont ScaleFont()
{
    return DesignFont(7);
}

inline QFont FaderScaleFont()
{
    QFont font = DesignFont(8, true);
    font.setStretch(QFont::ExtraCondensed);
    return font;
}

} // namespace kdm
