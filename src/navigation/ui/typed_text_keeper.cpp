#include "navigation/ui/typed_text_keeper.h"

#include "navigation/name_store.h"
#include "platform/ui/pending_entry.h"

namespace kdm {

void TypedTextKeeper::Follow(PendingEntry& box, ControlRef control)
{
    followed_.emplace_back(&box, control);
}

void TypedTextKeeper::Show(ViewState& view, const std::function<void()>& show)
{
    std::vector<std::pair<PendingEntry*, QString>> kept;
    for (const auto& [box, control] : followed_) {
        if (!box->Pending())
            continue;
        if (TypedOverStands(view, control)) {
            kept.emplace_back(box, box->Shown());
        } else {
            box->DropPending();
            view.ShowDrawn(control);
        }
    }
    show();
    for (const auto& [box, text] : kept)
        if (!box->Pending() || box->Shown() != text)
            box->ShowTyped(text);
    for (const auto& [box, control] : followed_)
        if (!box->Pending())
            typedOver_[control] = ValueShownBy(view, control);
}

TypedTextKeeper::ShownValue TypedTextKeeper::ValueShownBy(const ViewState& view, ControlRef control)
{
    const ControlState& state = view.At(control);
    return {TrimmedName(state.Drawn), state.Subject};
}

bool TypedTextKeeper::TypedOverStands(const ViewState& view, ControlRef control) const
{
    const auto over = typedOver_.find(control);
    return view.At(control).Enabled && (over == typedOver_.end() || over->second == ValueShownBy(view, control));
}

} // namespace kdm
