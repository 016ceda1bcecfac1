/*
 * Supplies the fader's pixmaps. A knob comes from a bitmap beside the program, or is painted here
 * when that file yields no image, while the marker arrow is painted each time. ProgramKnobPicture
 * runs LoadKnobPicture once for each look and returns references to the same two pixmaps from then
 * on.
 */
#include "controls/ui/slider_pictures.h"

#include "platform/ui/qt_colour.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace kdm {

QString KnobPictureFileName(KnobLook look)
{
    return look == KnobLook::GotFocus ? QStringLiteral("GotFocus.bmp") : QStringLiteral("Active.bmp");
}

QPixmap DrawnKnobPicture(KnobLook look)
{
    QPixmap knob(KnobWidthPx, KnobHeightPx);
    // A focused knob stands out with the colour of a selected mode.
    const bool focused = look == KnobLook::GotFocus;
    knob.fill(focused ? ToQColor(SelectedModeColour) : QColor(64, 64, 64));
    QPainter painter(&knob);
    painter.fillRect(1, 1, KnobWidthPx - 2, KnobHeightPx - 2, QColor(0xC0, 0xC0, 0xC0));
    painter.fillRect(1, KnobHeightPx / 2, KnobWidthPx - 2, 1, Qt::red);
    return knob;
}

QPixmap LoadKnobPicture(const QString& folder, KnobLook look)
{
    const QImage image(QDir(folder).filePath(KnobPictureFileName(look)));
    if (image.isNull())
        return DrawnKnobPicture(look);
    // The picture is stretched to 14 x 23 without keeping its proportions.
    return QPixmap::fromImage(image.scaled(KnobWidthPx, KnobHeightPx));
}

const QPixmap& ProgramKnobPicture(KnobLook look)
{
    // Initialised at the first call, not at program start, because a QPixmap needs the application
    // object.
    static const QPixmap active = LoadKnobPicture(QCoreApplication::applicationDirPath(), KnobLook::Active);
    static const QPixmap focused = LoadKnobPicture(QCoreApplication::applicationDirPath(), KnobLook::GotFocus);
    return look == KnobLook::GotFocus ? focused : active;
}

QPixmap MarkerPicture()
{
    QPixmap marker(4, 7);
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    painter.setPen(ToQColor(SelectedModeColour));
    // Row 0 paints column 3 alone, row 3 columns 0 to 3.
    for (int row = 0; row < 7; ++row) // the tip at the left of the middle row
        painter.drawLine(std::abs(row - 3), row, 3, row);
    return marker;
}

} // namespace kdm
