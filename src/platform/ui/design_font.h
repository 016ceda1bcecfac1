#pragma once

// The screens' captions are drawn in one face at pixel sizes of the design,
// so that they fit their blocks at any screen resolution.

#include <QFont>

namespace kdm {

inline QFont DesignFont(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace kdm
