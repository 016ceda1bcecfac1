/*
 * Tells typing keys from editing keys, and works out what text survives when input replaces a
 * selection, leaving the box unchanged.
 */
#include "platform/ui/entry_keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kdm {

bool TypesText(const QKeyEvent& key)
{
    const QString text = key.text();
    if (text.isEmpty() || text.front().category() == QChar::Other_Control)
        return false;
    // A shortcut may bring its letter as text; AltGr (Ctrl with Alt) types.
    const Qt::KeyboardModifiers shortcut = key.modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier;
    // Ctrl+Shift+A reduces to Ctrl and is refused; Ctrl+Alt equals neither lone modifier and
    // passes.
    return shortcut != Qt::ControlModifier && shortcut != Qt::MetaModifier;
}

QString TextBesideSelection(const QLineEdit& box)
{
    QString kept = box.text();
    if (box.hasSelectedText())
        kept.remove(box.selectionStart(), box.selectionLength());
    return kept;
}

QString TextBesideSelection(const QPlainTextEdit& box)
{
    const QTextCursor cursor = box.textCursor();
    QString kept = box.toPlainText();
    // Start never exceeds end, whichever way the user selected; without a selection nothing is
    // removed.
    kept.remove(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
    return kept;
}

} // namespace kdm
