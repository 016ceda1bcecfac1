#include "screens/ui/name_box.h"

#include "app/ui/form_scaling.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace kdm {

NameBox::NameBox(NameEntry& entry, CodePage page, QWidget* parent) : QLineEdit(parent), entry_(entry)
{
    LimitTextLength(*this, NameBytes, page);
}

void NameBox::keyPressEvent(QKeyEvent* event)
{
    entry_.KeyDown();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (EnterPressed)
            EnterPressed(text());
        selectAll();
        return;
    }
    if (IsPrintableKeyText(event->text()) && !entry_.KeyPress(text(), selectedText()))
        return;
    QLineEdit::keyPressEvent(event);
}

void NameBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    focus_.FocusIn(*event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    if (GotFocus)
        setText(GotFocus(text()));
    // A mouse press would place the cursor after this; select once it is done.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void NameBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (focus_.Left(*event) && LostFocus)
        LostFocus(text());
}

} // namespace kdm
