#pragma once

// The tab bar's pictures, drawn here under the names of the picture files the
// screens load ("b_block_on.bmp"): 103 x 20 pixels, the label in white
// capitals on a red face (on) or a dark grey one (off), and an upward
// triangle on the two tabs that open a list.

#include <QPixmap>
#include <QString>

namespace kdm {

inline constexpr int TabPictureWidth = 103;
inline constexpr int TabPictureHeight = 20;

// The picture a file name stands for, drawn for a screen of the given device
// pixel ratio; a null pixmap for a name that is none of the fourteen.
QPixmap TabPicture(const QString& fileName, qreal ratio);

} // namespace kdm
