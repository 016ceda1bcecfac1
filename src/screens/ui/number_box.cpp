/*
 * Sorts the key strokes and focus changes of a text field for a screen. keyPressEvent tests keys
 * in a fixed order: commit, page, drop, then hand on to QLineEdit. TakeTyped runs the screen's
 * Commit callback, which gets no argument and so has to fetch the text itself.
 */
#include "screens/ui/number_box.h"

#include "platform/ui/entry_keys.h"
#include "platform/ui/focus_selection.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace kdm {

namespace {

bool NumberKey(QChar c)
{
    return c.isDigit() || c == u'+' || c == u'-' || c == u'.' || c == u',';
}

} // namespace

NumberBox::NumberBox(QWidget* parent) : LineEditEntry(parent)
{
    ShowSelectionOnlyWithFocus(*this);
}

void NumberBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        EnterPending();
        return;
    }
    // With no PageKey set, the page keys go on to QLineEdit.
    if ((event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) && PageKey) {
        PageKey(event->key() == Qt::Key_PageUp);
        return;
    }
    // TypesText comes first so that keys which type nothing skip front(), which needs a non-empty
    // text.
    if (TypesText(*event) && !NumberKey(event->text().front()))
        return;
    QLineEdit::keyPressEvent(event);
}

void NumberBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    focus_.FocusIn(*event);
    // A mouse press would place the cursor after this; select once it is done.
    if (event->reason() != Qt::PopupFocusReason)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void NumberBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (focus_.Left(*this, *event))
        EnterTypedOnLeaving();
}

void NumberBox::TakeTyped()
{
    if (Commit)
        Commit();
}

} // namespace kdm
