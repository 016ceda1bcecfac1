/*
 * Renders a widget into an image and counts the pixels whose colour equals a highlight colour of
 * the application's palette for that widget.
 */
#include "support/painted_selection.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

namespace kdm::test {

int SelectionPixels(QWidget& widget)
{
    const QImage shot = widget.grab().toImage();
    const QPalette colours = QApplication::palette(&widget);
    const QRgb active = colours.color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb inactive = colours.color(QPalette::Inactive, QPalette::Highlight).rgb();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            // A pixel counts once even where both highlight colours are the same.
            count += pixel == active || pixel == inactive ? 1 : 0;
        }
    return count;
}

} // namespace kdm::test
