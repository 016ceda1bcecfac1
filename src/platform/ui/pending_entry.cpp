/*
 * Searches all descendants of a widget, not the widget itself, for entry boxes; the pointers
 * returned stay owned by their widgets.
 */
#include "platform/ui/pending_entry.h"

#include <QWidget>

namespace kdm {

std::vector<PendingEntry*> EntriesIn(const QWidget& area)
{
    std::vector<PendingEntry*> entries;
    for (QWidget* child : area.findChildren<QWidget*>())
        if (auto* entry = dynamic_cast<PendingEntry*>(child); entry && child->window() == area.window())
            entries.push_back(entry);
    return entries;
}

} // namespace kdm
