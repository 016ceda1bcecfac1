/*
 * Fits windows laid out in design pixels to the screen's resolution and limits typed text by its
 * bytes in a code page. A window's layout is read into twips, adjusted by the FormGeometry
 * functions and written back in pixels, the last step only when the screen's scale differs from
 * the design's.
 */
#include "app/ui/form_scaling.h"

#include "app/window_scaling.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

namespace kdm {

namespace {

constexpr float TwipsPerInch = 1440.0f;

FormGeometry ReadGeometry(const QWidget& window)
{
    FormGeometry form;
    // The window still has its design size in pixels here, so the design scale applies, not the
    // screen's: at 15 twips per pixel, 302 pixels are 4530 twips.
    form.Width = static_cast<float>(window.width()) * DesignTwipsPerPixel;
    form.Height = static_cast<float>(window.height()) * DesignTwipsPerPixel;
    // Direct children only, since a child's geometry is relative to its parent. Controls nested
    // deeper are not rescaled.
    for (const QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect g = child->geometry();
        const auto* label = qobject_cast<const QLabel*>(child);
        form.Controls.push_back({child->objectName(), label && label->pixmap().isNull() == false,
                                 g.x() * DesignTwipsPerPixel, g.y() * DesignTwipsPerPixel,
                                 g.width() * DesignTwipsPerPixel, g.height() * DesignTwipsPerPixel,
                                 static_cast<float>(child->font().pointSizeF())});
    }
    return form;
}

void ApplyGeometry(QWidget& window, const FormGeometry& form, float tppx, float tppy)
{
    // At 12 twips per pixel, a width of 4530 twips gives 377.5, rounded to 378 pixels.
    window.setFixedSize(qRound(form.Width / tppx), qRound(form.Height / tppy));
    const auto children = window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Entry i belongs to child i only because ReadGeometry walked the same list. No direct child
    // may be added, removed or restacked in between, and the adjustment must keep the order of
    // Controls.
    for (qsizetype i = 0; i < children.size(); ++i) {
        const ControlGeometry& c = form.Controls[static_cast<std::size_t>(i)];
        children[i]->setGeometry(qRound(c.Left / tppx), qRound(c.Top / tppy), qRound(c.Width / tppx),
                                 qRound(c.Height / tppy));
        // A font set in pixels reports a point size of -1 and is left alone.
        if (c.FontSize > 0) {
            QFont font = children[i]->font();
            font.setPointSizeF(c.FontSize);
            children[i]->setFont(font);
        }
    }
}

// Accepts a text while it fits the byte limit of the code page.
class CodePageLengthValidator : public QValidator {
public:
    CodePageLengthValidator(int maxBytes, CodePage page, QObject* parent)
        : QValidator(parent), maxBytes_(maxBytes), page_(page)
    {
    }
    // An unchanged length means nothing had to be cut, so the text fits. Otherwise the line edit
    // refuses the change and keeps its former text.
    State validate(QString& input, int&) const override
    {
        // A dropped text can be long: only what the limit can hold is read.
        return FitToCodePage(input, maxBytes_, page_).size() == input.size() ? Acceptable : Invalid;
    }

private:
    int maxBytes_;
    CodePage page_;
};

} // namespace

// 96 dpi gives 15 twips per pixel, 120 dpi gives 12 and 144 dpi gives 10.
float TwipsPerPixelX(const QWidget& widget) { return TwipsPerInch / static_cast<float>(widget.logicalDpiX()); }
float TwipsPerPixelY(const QWidget& widget) { return TwipsPerInch / static_cast<float>(widget.logicalDpiY()); }

void AdjustFormToScreen(QWidget& window, int widthPx, int heightPx)
{
    const float tppx = TwipsPerPixelX(window);
    const float tppy = TwipsPerPixelY(window);
    FormGeometry form = ReadGeometry(window);
    // This is the overload that works on the FormGeometry, not a call to itself.
    AdjustFormToScreen(form, widthPx, heightPx, tppx, tppy);
    // The exact comparison holds because 1440 / 96 is exactly 15. On such a screen the window is
    // left untouched and its size is not fixed here.
    if (tppx != DesignTwipsPerPixel || tppy != DesignTwipsPerPixel)
        ApplyGeometry(window, form, tppx, tppy);
}

void AdjustMainWindowToScreen(QWidget& window)
{
    const float tppx = TwipsPerPixelX(window);
    const float tppy = TwipsPerPixelY(window);
    FormGeometry form = ReadGeometry(window);
    AdjustMainWindowToScreen(form, tppx, tppy);
    // As for the other forms, the adjusted geometry is dropped when the screen has the design
    // scale.
    if (tppx != DesignTwipsPerPixel || tppy != DesignTwipsPerPixel)
        ApplyGeometry(window, form, tppx, tppy);
}

void LimitTextLength(QWidget& control, int maxBytes, CodePage page)
{
    // A combo box is limited through its line edit; one that is not editable has none and is left
    // as it is. The new validator takes the place of any the field had, and the field owns it.
    QLineEdit* edit = qobject_cast<QLineEdit*>(&control);
    if (auto* combo = qobject_cast<QComboBox*>(&control))
        edit = combo->lineEdit();
    if (edit)
        edit->setValidator(new CodePageLengthValidator(maxBytes, page, edit));
}

} // namespace kdm
