#pragma once

// The drop-down lists of a screen as plain values: entries, the selected
// entry, visibility and the place of a list that floats. The screen's logic
// fills and selects them; its window copies each changed list onto its
// widget. Selecting from code reports whether the selection changed, so the
// logic can run the list's handler exactly where a choice would.

#include "app/option_lists.h"
#include "app/view_state.h"

#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace kdm {

struct ComboState {
    QStringList Entries{};
    int Selected = -1;
    bool Visible = true;
    std::optional<int> Left{}; // design pixels, for a list placed at run time
    std::optional<int> Top{};
    std::optional<int> Width{};

    QString Text() const { return Selected >= 0 && Selected < Entries.size() ? Entries[Selected] : QString(); }
    bool operator==(const ComboState&) const = default;
};

class ComboBoard {
public:
    void Declare(ControlRef combo, ComboState initial = {});
    bool Has(ControlRef combo) const { return combos_.contains(combo); }
    // Reads a declared list; a caller error otherwise (throws std::out_of_range).
    const ComboState& At(ControlRef combo) const { return combos_.at(combo); }
    QString Text(ControlRef combo) const { return At(combo).Text(); }
    int Selected(ControlRef combo) const { return At(combo).Selected; }

    // Fills the list by its option-list key, leaving nothing selected;
    // false, with the list untouched, when the key gives no list.
    bool Fill(ControlRef combo, const QString& key, const OptionListContext& context = {});
    // Selects entry (-1 for none). True when the selection changed. An entry
    // the list does not hold is a value no list offers: std::out_of_range,
    // with `what` naming the stored value.
    bool Select(ControlRef combo, int entry, const QString& what);
    // Replaces the text of one entry; a replaced selected entry is deselected,
    // as removing and inserting it would.
    void ReplaceEntry(ControlRef combo, int entry, const QString& text);
    void SetVisible(ControlRef combo, bool visible);
    void Place(ControlRef combo, int left, int top, int width);

    // The lists changed since the last call, each once.
    std::vector<ControlRef> TakeChanged();

private:
    ComboState& Edit(ControlRef combo);

    std::map<ControlRef, ComboState> combos_;
    std::vector<ControlRef> changed_;
};

} // namespace kdm
