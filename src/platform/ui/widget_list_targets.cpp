/*
 * Hands each list call straight to the Qt widget, which alone holds the entries, so a count also
 * includes entries put there by others.
 */
#include "platform/ui/widget_list_targets.h"

#include <QComboBox>
#include <QListWidget>

namespace kdm {

ComboBoxList::ComboBoxList(QComboBox& box)
    : box_(box)
{
}

void ComboBoxList::Clear() { box_.clear(); }

// Qt brings a position outside the list to its nearest end.
void ComboBoxList::Insert(int position, const QString& text) { box_.insertItem(position, text); }

int ComboBoxList::Count() const { return box_.count(); }

ListWidgetList::ListWidgetList(QListWidget& list)
    : list_(list)
{
}

void ListWidgetList::Clear() { list_.clear(); }

void ListWidgetList::Insert(int position, const QString& text) { list_.insertItem(position, text); }

int ListWidgetList::Count() const { return list_.count(); }

} // namespace kdm
