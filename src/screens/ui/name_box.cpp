#include "screens/ui/name_box.h"

#include "app/ui/form_scaling.h"
#include "platform/ui/entry_keys.h"
#include "platform/ui/focus_selection.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace kdm {

NameBox::NameBox(NameEntry& entry, CodePage page, QWidget* parent) : LineEditEntry(parent), entry_(entry)
{
    LimitTextLength(*this, NameBytes, page);
    ShowSelectionOnlyWithFocus(*this);
}

void NameBox::keyPressEvent(QKeyEvent* event)
{
    entry_.KeyDown();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        setModified(false);
        if (EnterPressed)
            EnterPressed(text());
        selectAll();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteFitting();
        return;
    }
    if (TypesText(*event) && !entry_.KeyPress(TextBesideSelection(*this), event->text()))
        return;
    QLineEdit::keyPressEvent(event);
}

void NameBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    focus_.FocusIn(*event);
    // Back from a pop-up, a menu or another window, what was typed is still the user's.
    if (event->reason() == Qt::PopupFocusReason || Pending())
        return;
    if (GotFocus)
        setText(GotFocus(text()));
    // A mouse press would place the cursor after this; select once it is done.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void NameBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (focus_.Left(*this, *event))
        EnterTypedOnLeaving();
}

void NameBox::TakeTyped()
{
    if (LostFocus)
        LostFocus(text());
}

void NameBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The standard menu's Paste, named as the line edit names it in any language.
    for (QAction* action : menu->actions()) {
        if (!action->text().startsWith(QLineEdit::tr("&Paste")))
            continue;
        action->disconnect(this);
        connect(action, &QAction::triggered, this, &NameBox::PasteFitting);
    }
    menu->popup(event->globalPos());
}

void NameBox::PasteFitting()
{
    if (isReadOnly())
        return;
    insert(entry_.Fitting(TextBesideSelection(*this), QGuiApplication::clipboard()->text()));
}

} // namespace kdm
