/*
 * Two adapters let code that fills a ListTarget write into a QComboBox or a QListWidget without
 * knowing which it has.
 */
#pragma once

// The drop-down and list-box widgets as fillable lists.

#include "platform/list_target.h"

class QComboBox;
class QListWidget;

namespace kdm {

class ComboBoxList final : public ListTarget {
public:
    explicit ComboBoxList(QComboBox& box);

    void Clear() override;
    void Insert(int position, const QString& text) override;
    int Count() const override;

private:
    // Held by reference and not owned: the widget must outlive the adapter.
    QComboBox& box_;
};

class ListWidgetList final : public ListTarget {
public:
    explicit ListWidgetList(QListWidget& list);

    void Clear() override;
    void Insert(int position, const QString& text) override;
    int Count() const override;

private:
    QListWidget& list_;
};

} // namespace kdm
