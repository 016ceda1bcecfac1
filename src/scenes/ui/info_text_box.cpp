/*
 * Filters keys and pasted text through entry_ and hands finished text to the owner's callbacks,
 * whose return value becomes what the box shows. The document's modified flag serves as the
 * pending mark: user edits set it and SetText clears it. Enter commits at once, while a focus loss
 * counts only if focus_ takes it as leaving.
 */
#include "scenes/ui/info_text_box.h"

#include "platform/ui/entry_keys.h"
#include "platform/ui/focus_selection.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>

namespace kdm {

InfoTextBox::InfoTextBox(NameEntry& entry, QWidget* parent) : QPlainTextEdit(parent), entry_(entry)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ShowSelectionOnlyWithFocus(*this);
}

void InfoTextBox::SetText(const QString& text)
{
    // setPlainText resets the cursor and the undo history, so an unchanged text is left alone.
    if (toPlainText() != text)
        setPlainText(text);
    document()->setModified(false);
}

bool InfoTextBox::Pending() const
{
    return document()->isModified();
}

void InfoTextBox::EnterPending()
{
    // Cleared first, so Pending() is already false while LostFocus runs and stays false when no
    // callback is set.
    document()->setModified(false);
    if (LostFocus)
        SetText(LostFocus(toPlainText()));
}

void InfoTextBox::DropPending()
{
    document()->setModified(false);
}

void InfoTextBox::ShowTyped(const QString& typed, bool refused)
{
    Q_UNUSED(refused); // the box refuses nothing
    if (toPlainText() != typed)
        setPlainText(typed);
    // Must follow setPlainText, which resets the modified flag; the other way round the restored
    // text would not be pending.
    document()->setModified(true);
}

void InfoTextBox::keyPressEvent(QKeyEvent* event)
{
    entry_.KeyDown();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (EnterPressed)
            SetText(EnterPressed(toPlainText()));
        selectAll();
        return;
    }
    if (TypesText(*event) && !entry_.KeyPress(TextBesideSelection(*this), event->text()))
        return;
    QPlainTextEdit::keyPressEvent(event);
}

void InfoTextBox::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    QTextCursor cursor = textCursor();
    // The insertion replaces the selection, so only the text beside it counts against the limit.
    cursor.insertText(entry_.Fitting(TextBesideSelection(*this), source->text()));
    setTextCursor(cursor);
}

void InfoTextBox::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    focus_.FocusIn(*event);
    // Back from a pop-up, a menu or another window, what was typed is still the user's.
    if (event->reason() == Qt::PopupFocusReason || Pending())
        return;
    if (GotFocus)
        SetText(GotFocus(toPlainText()));
    // A mouse press would place the cursor after this; select once it is done.
    QTimer::singleShot(0, this, &QPlainTextEdit::selectAll);
}

void InfoTextBox::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (focus_.Left(*this, *event))
        EnterTypedOnLeaving();
}

} // namespace kdm
