#include "eq/ui/eq_entry_box.h"

#include "platform/ui/entry_keys.h"
#include "platform/ui/focus_selection.h"

#include <QKeyEvent>
#include <QTimer>

namespace kdm {

namespace {
constexpr int EntryLimit = 8;
}

EqEntryBox::EqEntryBox(EqValue value, QWidget* parent) : LineEditEntry(parent), value_(value)
{
    setMaxLength(EntryLimit);
    ShowSelectionOnlyWithFocus(*this);
}

void EqEntryBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        EnterPending();
        return;
    }
    if (!TypesText(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    if (text.size() != 1 || text[0].unicode() >= 128)
        return;
    const char key = text[0].toLatin1();
    const char taken = FilterEntryKey(value_, key);
    if (taken == 0) {
        event->accept();
        return;
    }
    if (taken != key) {
        insert(QString(QLatin1Char(taken)));
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EqEntryBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    focus_.FocusIn(*event);
    // After the press that brought the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus() && GotFocus)
            GotFocus();
    });
}

void EqEntryBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (focus_.Left(*this, *event) && DropTypedOnLeaving() && LostFocus)
        LostFocus();
}

void EqEntryBox::TakeTyped()
{
    // A command that keeps or sends the settings takes the typed value as
    // Enter does: only leaving the box drops it.
    if (EnterPressed)
        EnterPressed();
}

} // namespace kdm
