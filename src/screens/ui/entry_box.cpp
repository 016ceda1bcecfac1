#include "screens/ui/entry_box.h"

#include "platform/ui/entry_keys.h"
#include "platform/ui/focus_selection.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace kdm {

EntryBox::EntryBox(std::function<bool(QChar)> keyPasses, QWidget* parent)
    : LineEditEntry(parent), keyPasses_(std::move(keyPasses))
{
    ShowSelectionOnlyWithFocus(*this);
}

void EntryBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        EnterPending();
        return;
    }
    if (TypesText(*event) && !keyPasses_(event->text().front()))
        return;
    QLineEdit::keyPressEvent(event);
}

void EntryBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    focus_.FocusIn(*event);
    // A mouse press would place the cursor after this; select once it is done.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void EntryBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (focus_.Left(*this, *event))
        EnterTypedOnLeaving();
}

void EntryBox::TakeTyped()
{
    // The format-error box of a commit takes the focus; that is not a second leaving.
    if (committing_ || !Commit)
        return;
    committing_ = true;
    const QPointer<EntryBox> self(this);
    Commit(); // may wait for the device, and the screen may go meanwhile
    if (self)
        committing_ = false;
}

} // namespace kdm
