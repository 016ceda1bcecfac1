/*
 * Converts a colour channel by channel into an opaque QColor.
 */
#pragma once

#include "model/state_colours.h"

#include <QColor>

namespace kdm {

inline QColor ToQColor(RgbColour colour)
{
    return {colour.Red, colour.Green, colour.Blue};
}

} // namespace kdm
