/*
 * Turns a picture file name into a drawn pixmap without reading a file. TabPicture looks in its
 * cache first, then compares the name with the on and off names of each table row and has Draw
 * paint the match.
 */
#include "navigation/ui/tab_pictures.h"
#include "platform/ui/design_font.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace kdm {

namespace {

struct TabArt {
    const char* Stem;
    const char* Label;
    bool OpensList;
};

// Rows are found by name, not by index, so their order need not follow the tab numbers.
constexpr TabArt Tabs[] = {
    {"block", "BLOCK", false},     {"input", "INPUT", true},   {"output", "OUTPUT", true},
    {"routing", "ROUTING", false}, {"groupfader", "GROUP FADER", false},
    {"remote", "REMOTE", false},   {"scene", "SCENE", false},
};

QPixmap Draw(const TabArt& art, bool on, qreal ratio)
{
    // Drawn in the screen's own pixels, so that the label stays sharp at any scale.
    QPixmap picture(QSize(TabPictureWidth, TabPictureHeight) * ratio);
    // Set before painting starts, so the drawing below keeps to 103 x 20 units: at ratio 2 the
    // pixmap has 206 x 40 pixels.
    picture.setDevicePixelRatio(ratio);
    picture.fill(on ? QColor(200, 30, 40) : QColor(70, 70, 70));
    QPainter painter(&picture);
    painter.setPen(on ? QColor(255, 140, 140) : QColor(130, 130, 130));
    painter.drawLine(0, 0, TabPictureWidth - 1, 0);
    painter.drawLine(0, 0, 0, TabPictureHeight - 1);
    painter.setPen(QColor(20, 20, 20));
    painter.drawLine(0, TabPictureHeight - 1, TabPictureWidth - 1, TabPictureHeight - 1);
    painter.drawLine(TabPictureWidth - 1, 0, TabPictureWidth - 1, TabPictureHeight - 1);
    painter.setFont(DesignFont(10, true));
    painter.setPen(Qt::white);
    QRect label(0, 0, TabPictureWidth, TabPictureHeight);
    if (art.OpensList) {
        // The label is centred in x 0 to 89, clear of the triangle, which spans 92 to 98.
        label.setRight(TabPictureWidth - 14);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath triangle;
        triangle.moveTo(TabPictureWidth - 11, 13);
        triangle.lineTo(TabPictureWidth - 5, 13);
        triangle.lineTo(TabPictureWidth - 8, 7);
        triangle.closeSubpath();
        painter.fillPath(triangle, Qt::white);
    }
    painter.drawText(label, Qt::AlignCenter, QString::fromLatin1(art.Label));
    return picture;
}

} // namespace

QPixmap TabPicture(const QString& fileName, qreal ratio)
{
    // The ratio is part of the key, so each scale has its own drawing. A repeated request returns
    // the same pixmap, whose equal cacheKey lets TabButton::SetPicture skip the repaint.
    static QHash<QPair<QString, qreal>, QPixmap> drawn;
    const QPair<QString, qreal> key(fileName, ratio);
    if (const auto found = drawn.constFind(key); found != drawn.cend())
        return *found;
    for (const TabArt& art : Tabs) {
        for (const bool on : {true, false}) {
            const QString name = QStringLiteral("b_%1_%2.bmp").arg(QLatin1String(art.Stem), on ? u"on" : u"off");
            if (name == fileName)
                return *drawn.insert(key, Draw(art, on, ratio));
        }
    }
    return {};
}

} // namespace kdm
