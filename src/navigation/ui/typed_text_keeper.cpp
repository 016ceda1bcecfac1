/*
 * Carries unfinished text across redraws and from one screen to the next with the same memory.
 * Show collects the text, lets the view be drawn and puts the text back; LetGo stores it when the
 * screen is left. Text survives only while its control is enabled and shows the value it was typed
 * over.
 */
#include "navigation/ui/typed_text_keeper.h"

#include "navigation/name_store.h"
#include "platform/ui/pending_entry.h"

namespace kdm {

void TypedTextMemory::DropLeft(ReplacedSettings part)
{
    if (part == ReplacedSettings::Everything || (part == ReplacedSettings::SceneSections && leftOverSceneSections_))
        left_.clear();
}

void TypedTextMemories::DropLeft(ReplacedSettings part)
{
    for (auto& [screen, memory] : memories_)
        memory.DropLeft(part);
}

void TypedTextKeeper::Follow(PendingEntry& box, ControlRef control)
{
    followed_.emplace_back(&box, control);
}

void TypedTextKeeper::Show(ViewState& view, const std::function<void()>& show)
{
    struct Kept {
        PendingEntry* Box;
        TypedTextMemory::LeftText Typed;
    };
    std::vector<Kept> kept;
    for (const auto& [box, control] : followed_) {
        // Extracted, so left text gets one chance: it is restored in this call or lost.
        const auto left = memory_.left_.extract(control);
        if (box->Pending()) {
            if (TypedOverStands(view, control)) {
                kept.push_back({box, {box->Shown(), box->Refused()}});
            } else {
                box->DropPending();
                view.ShowDrawn(control);
            }
        } else if (left && TypedOverStands(view, control)) {
            kept.push_back({box, left.mapped()});
        }
    }
    show();
    for (const auto& [box, typed] : kept)
        if (!box->Pending() || box->Shown() != typed.Text)
            box->ShowTyped(typed.Text, typed.Refused);
    // Boxes with pending text keep their older record, which is the value their text was typed
    // over.
    for (const auto& [box, control] : followed_)
        if (!box->Pending())
            memory_.typedOver_[control] = ValueShownBy(view, control);
}

void TypedTextKeeper::LetGo(bool overSceneSections)
{
    memory_.left_.clear();
    for (const auto& [box, control] : followed_)
        if (box->Pending())
            memory_.left_[control] = {box->Shown(), box->Refused()};
    memory_.leftOverSceneSections_ = overSceneSections;
    // With no box followed, a later Show only draws.
    followed_.clear();
}

TypedTextKeeper::ShownValue TypedTextKeeper::ValueShownBy(const ViewState& view, ControlRef control)
{
    const ControlState& state = view.At(control);
    return {TrimmedName(state.Drawn), state.Subject};
}

bool TypedTextKeeper::TypedOverStands(const ViewState& view, ControlRef control) const
{
    const auto over = memory_.typedOver_.find(control);
    // A control with no record yet counts as unchanged.
    return view.At(control).Enabled && (over == memory_.typedOver_.end() || over->second == ValueShownBy(view, control));
}

} // namespace kdm
