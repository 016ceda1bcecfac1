/*
 * Holds the state of combo boxes apart from their widgets, with a list of those changed. Later
 * changes go through Edit, which lists a combo once however often it is edited, until TakeChanged
 * hands the list over.
 */
#include "scenes/combo_board.h"

#include "platform/string_list_target.h"

#include <algorithm>
#include <stdexcept>

namespace kdm {

void ComboBoard::Declare(ControlRef combo, ComboState initial)
{
    combos_[combo] = std::move(initial);
    changed_.push_back(combo);
}

ComboState& ComboBoard::Edit(ControlRef combo)
{
    // Throws for a combo that was never declared.
    ComboState& state = combos_.at(combo);
    if (std::find(changed_.begin(), changed_.end(), combo) == changed_.end())
        changed_.push_back(combo);
    return state;
}

bool ComboBoard::Fill(ControlRef combo, const QString& key, const OptionListContext& context)
{
    StringListTarget list;
    // The list is built aside, so a key that cannot be filled leaves the combo as it was and
    // unlisted.
    if (SetComboList(key, list, context) != ListFilled)
        return false;
    ComboState& state = Edit(combo);
    state.Entries = list.Entries;
    // The old index means nothing among the new entries.
    state.Selected = -1;
    return true;
}

bool ComboBoard::Select(ControlRef combo, int entry, const QString& what)
{
    const ComboState& state = At(combo);
    // -1 stands for no selection: with 3 entries, -1 to 2 pass and 3 throws.
    if (entry < -1 || entry >= state.Entries.size())
        throw std::out_of_range(QStringLiteral("%1 holds %2, which is not one of its %3 choices.")
                                    .arg(what)
                                    .arg(entry)
                                    .arg(state.Entries.size())
                                    .toStdString());
    // Choosing the same entry again does not list the combo as changed.
    if (state.Selected == entry)
        return false;
    Edit(combo).Selected = entry;
    return true;
}

void ComboBoard::ReplaceEntry(ControlRef combo, int entry, const QString& text)
{
    ComboState& state = Edit(combo);
    if (entry < 0 || entry >= state.Entries.size())
        return;
    state.Entries[entry] = text;
    // A selected entry whose text is replaced loses its selection.
    if (state.Selected == entry)
        state.Selected = -1;
}

void ComboBoard::SetVisible(ControlRef combo, bool visible)
{
    if (At(combo).Visible != visible)
        Edit(combo).Visible = visible;
}

void ComboBoard::Place(ControlRef combo, int left, int top, int width)
{
    ComboState& state = Edit(combo);
    state.Left = left;
    state.Top = top;
    state.Width = width;
}

std::vector<ControlRef> ComboBoard::TakeChanged()
{
    return std::exchange(changed_, {});
}

} // namespace kdm
