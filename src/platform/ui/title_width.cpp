#include "platform/ui/title_width.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace kdm {

namespace {

// Window managers draw titles in a bold face a size or two above the text of
// the windows.
constexpr qreal TitleFontScale = 1.3;
// The icon, three buttons and the gaps around them, in title bar heights.
constexpr int BarHeightsBesideTheTitle = 5;

int TitleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * TitleFontScale);
    else
        font.setPixelSize(qRound(font.pixelSize() * TitleFontScale));
    const QFontMetrics metrics(font);
    const int barHeight = metrics.height() * 3 / 2;
    return metrics.horizontalAdvance(title) + BarHeightsBesideTheTitle * barHeight;
}

} // namespace

bool FitToTitle(QWidget& window)
{
    const int needed = TitleBarWidth(window.windowTitle());
    if (window.minimumWidth() >= needed)
        return false;
    const int before = window.width();
    window.setMaximumWidth(std::max(window.maximumWidth(), needed));
    window.setMinimumWidth(needed);
    return window.width() != before;
}

void FixSizeForContentsAndTitle(QWidget& dialog)
{
    dialog.setFixedSize(dialog.sizeHint());
    FitToTitle(dialog);
}

} // namespace kdm
