/*
 * Holds what a screen shows as a map of control states, with a list of the controls changed since
 * the last take. Controls must be declared first, because every later write looks its control up
 * and leaves an unknown one alone. The setters end in Set, which compares, stores and lists the
 * control; NoteText writes past it, so typed text is not listed. TakeChanged and TakeToShow hand
 * the list over and empty it.
 */
#include "app/view_state.h"

#include <algorithm>

namespace kdm {

QString ControlObjectName(ControlRef control)
{
// Names and the enumeration expand the same list, so an enumerator's number is its name's index.
#define KDM_CONTROL_NAME(name) #name,
    static const char* const Names[] = {KDM_CONTROL_ARRAYS(KDM_CONTROL_NAME)};
#undef KDM_CONTROL_NAME
    return QStringLiteral("%1_%2").arg(QLatin1String(Names[static_cast<std::size_t>(control.Array)])).arg(control.Index);
}

void ViewState::Declare(ControlRef control, ControlState initial)
{
    // Without this, ShowDrawn would blank a box whose caption was never set after it was declared.
    initial.Drawn = initial.Caption;
    controls_[control] = std::move(initial);
}

void ViewState::Declare(ControlArray array, int count, ControlState initial)
{
    for (int index = 0; index < count; ++index)
        Declare({array, index}, initial);
}

std::vector<ControlRef> ViewState::Controls() const
{
    std::vector<ControlRef> controls;
    controls.reserve(controls_.size());
    for (const auto& [control, state] : controls_)
        controls.push_back(control);
    return controls;
}

const ControlState* ViewState::Find(ControlRef control) const
{
    const auto found = controls_.find(control);
    return found == controls_.end() ? nullptr : &found->second;
}

template <typename Field, typename Value>
void ViewState::Set(ControlRef control, Field ControlState::*field, const Value& value)
{
    const auto found = controls_.find(control);
    // Comparing before storing keeps a repeated refresh with equal values from listing anything.
    if (found == controls_.end() || found->second.*field == value)
        return;
    found->second.*field = value;
    // A control keeps the place of its first change, and stays listed even if a later call puts
    // the old value back.
    if (std::find(changed_.begin(), changed_.end(), control) == changed_.end())
        changed_.push_back(control);
}

void ViewState::SetCaption(ControlRef control, const QString& caption)
{
    // Drawn is set outside Set, which returns early when the typed text already equals the new
    // caption.
    if (const auto found = controls_.find(control); found != controls_.end())
        found->second.Drawn = caption;
    Set(control, &ControlState::Caption, caption);
}

void ViewState::SetSubject(ControlRef control, int subject)
{
    Set(control, &ControlState::Subject, subject);
}

void ViewState::SetColour(ControlRef control, RgbColour colour)
{
    Set(control, &ControlState::Colour, colour);
}

void ViewState::SetEnabled(ControlRef control, bool enabled)
{
    Set(control, &ControlState::Enabled, enabled);
}

void ViewState::SetVisible(ControlRef control, bool visible)
{
    Set(control, &ControlState::Visible, visible);
}

void ViewState::SetChecked(ControlRef control, bool checked)
{
    Set(control, &ControlState::Checked, checked);
}

void ViewState::SetLeft(ControlRef control, int left)
{
    Set(control, &ControlState::Left, std::optional<int>(left));
}

void ViewState::SetTop(ControlRef control, int top)
{
    Set(control, &ControlState::Top, std::optional<int>(top));
}

void ViewState::SetValue(ControlRef control, int column, Integer value)
{
    const auto found = controls_.find(control);
    if (found == controls_.end() || column < 0 || column >= MeterColumns)
        return;
    // Set needs a changed copy to compare; written in place, the column would look unchanged and
    // go unlisted.
    auto values = found->second.Values;
    values[static_cast<std::size_t>(column)] = value;
    Set(control, &ControlState::Values, values);
}

void ViewState::SetMarker(ControlRef control, Single level)
{
    Set(control, &ControlState::Marker, level);
}

void ViewState::SetLevel(ControlRef control, Single level)
{
    Set(control, &ControlState::Level, level);
}

void ViewState::SetFaderMode(ControlRef control, bool mode)
{
    Set(control, &ControlState::FaderMode, mode);
}

void ViewState::SetSelected(ControlRef control, int entry)
{
    Set(control, &ControlState::Selected, entry);
}

void ViewState::NoteText(ControlRef control, const QString& text)
{
    if (const auto found = controls_.find(control); found != controls_.end())
        found->second.Caption = text;
}

void ViewState::ShowDrawn(ControlRef control)
{
    // With "10" set and "12" typed, this puts "10" back and lists the control; with nothing typed
    // it lists nothing.
    if (const ControlState* state = Find(control))
        Set(control, &ControlState::Caption, QString(state->Drawn));
}

std::vector<ControlRef> ViewState::TakeChanged()
{
    return std::exchange(changed_, {});
}

std::vector<ControlRef> ViewState::TakeToShow()
{
    // The list is emptied on the first call too, so changes made before the first showing are not
    // returned again by the second.
    std::vector<ControlRef> changed = TakeChanged();
    return std::exchange(shown_, true) ? changed : Controls();
}

} // namespace kdm
