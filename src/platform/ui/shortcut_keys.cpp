/*
 * Swallows key presses that would type text into a line edit or plain-text edit while Alt or Meta
 * is held without Ctrl.
 */
#include "platform/ui/shortcut_keys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kdm {

bool ShortcutKeysTypeNothing::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !(qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched)))
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers held = key->modifiers();
    const bool shortcut = (held & (Qt::AltModifier | Qt::MetaModifier)) && !(held & Qt::ControlModifier);
    // True stops the event here; a key that carries no text still reaches the box.
    return shortcut && !key->text().isEmpty();
}

} // namespace kdm
