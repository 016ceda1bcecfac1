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

// The same face narrowed, for figures where the face at a size that reads
// is too wide, as in the routing matrix's cells.
inline QFont NarrowDesignFont(int pixelSize)
{
    QFont font = DesignFont(pixelSize);
    font.setStretch(QFont::Condensed);
    return font;
}

} // namespace kdm
