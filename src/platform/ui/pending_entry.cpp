#include "platform/ui/pending_entry.h"

#include <QWidget>

namespace kdm {

PendingEntry* PendingEntryIn(const QWidget& area)
{
    // Only the focused box can hold typed text: leaving a box commits it.
    QWidget* focused = area.window()->focusWidget();
    if (!focused || !area.isAncestorOf(focused))
        return nullptr;
    auto* entry = dynamic_cast<PendingEntry*>(focused);
    return entry && entry->Pending() ? entry : nullptr;
}

} // namespace kdm
