#include "platform/ui/focus_selection.h"

#include <QFocusEvent>
#include <QProxyStyle>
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
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_BlinkCursorWhenTextSelected && widget && !widget->hasFocus())
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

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
        auto* style = new NoCursorWithoutFocusStyle;
        style->setParent(&box);
        box.setStyle(style);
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
