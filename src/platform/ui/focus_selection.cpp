#include "platform/ui/focus_selection.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include <array>

namespace kdm {

namespace {

constexpr std::array<QPalette::ColorGroup, 2> Groups{QPalette::Active, QPalette::Inactive};

// A line edit shows its cursor again whenever its selection changes, with
// the focus or without, where the style blinks the cursor beside selected
// text; a box without the focus shows none.
class NoCursorWithoutFocusStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_BlinkCursorWhenTextSelected && widget && !widget->hasFocus())
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One for every box, over a style of the application's kind (a proxy owns its
// base style, so the application's own cannot be it), living as long as the
// application does.
QStyle& BoxStyle()
{
    static QPointer<NoCursorWithoutFocusStyle> style;
    if (!style) {
        style = new NoCursorWithoutFocusStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return *style;
}

class FocusSelection final : public QObject {
public:
    explicit FocusSelection(QWidget& box) : QObject(&box)
    {
        const QPalette colours = box.palette();
        for (std::size_t g = 0; g < Groups.size(); ++g) {
            highlight_[g] = colours.brush(Groups[g], QPalette::Highlight);
            highlightedText_[g] = colours.brush(Groups[g], QPalette::HighlightedText);
        }
        Show(box, box.hasFocus());
        box.installEventFilter(this);
        box.setStyle(&BoxStyle());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto& box = static_cast<QWidget&>(*watched);
        if (event->type() == QEvent::FocusIn) {
            Show(box, true);
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
                Show(box, false);
        }
        return false;
    }

private:
    // An unseen selection: no background, and its text in the colour of
    // the rest of the text.
    void Show(QWidget& box, bool shown) const
    {
        QPalette colours = box.palette();
        for (std::size_t g = 0; g < Groups.size(); ++g) {
            colours.setBrush(Groups[g], QPalette::Highlight, shown ? highlight_[g] : QBrush(Qt::transparent));
            colours.setBrush(Groups[g], QPalette::HighlightedText,
                             shown ? highlightedText_[g] : colours.brush(Groups[g], QPalette::Text));
        }
        box.setPalette(colours);
    }

    std::array<QBrush, Groups.size()> highlight_;
    std::array<QBrush, Groups.size()> highlightedText_;
};

} // namespace

void ShowSelectionOnlyWithFocus(QWidget& box)
{
    new FocusSelection(box);
}

} // namespace kdm
