#include "scenes/ui/byte_scale.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace kdm {

namespace {

// A line edit keeps this many pixels between its contents and its text.
constexpr qreal LineEditTextIndent = 2;

constexpr int ShortTick = 3;
constexpr int LongTick = 6;

bool Numbered(int byte) { return byte == 10 || byte == 20; }

// Where the entry's first character starts, in the entry's pixels, found as
// the line edit finds it: its style's contents, less its text margins.
qreal TextLeft(const QLineEdit& entry)
{
    QStyleOptionFrame option;
    option.initFrom(&entry);
    option.rect = entry.contentsRect();
    option.lineWidth = entry.hasFrame() ? entry.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &entry) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = entry.style()->subElementRect(QStyle::SE_LineEditContents, &option, &entry);
    return contents.marginsRemoved(entry.textMargins()).left() + LineEditTextIndent;
}

} // namespace

ByteScale::ByteScale(const QLineEdit& entry, QWidget* parent) : QWidget(parent), entry_(entry)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int ByteScale::TickX(int byte) const
{
    // The entries use a fixed-pitch font, so a byte is two digits wide anywhere.
    const qreal inEntry = TextLeft(entry_) + QFontMetricsF(entry_.font()).horizontalAdvance(QString(2 * byte, u'0'));
    return qRound(mapFromGlobal(entry_.mapToGlobal(QPointF(inEntry, 0))).x());
}

void ByteScale::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    for (int byte = 0; byte <= Bytes; ++byte) {
        const int x = TickX(byte);
        painter.drawLine(x, 0, x, Numbered(byte) ? LongTick : ShortTick);
        if (Numbered(byte)) {
            const QString number = QString::number(byte);
            const int width = metrics.horizontalAdvance(number);
            painter.drawText(QRect(x - width, LongTick, 2 * width, height() - LongTick),
                             Qt::AlignHCenter | Qt::AlignTop, number);
        }
    }
}

} // namespace kdm
