#include "app/view_state.h"

#include <algorithm>

namespace kdm {

QString ControlObjectName(ControlRef control)
{
    static const char* const Names[] = {
        "Command1",    "Command2",    "Command3",    "Command4",    "Command5",    "Command6",   "Command7",
        "Command8",    "Command9",    "Command10",   "Command11",   "Command12",   "Command13",  "Command14",
        "Command15",   "Text1",       "Text2",       "Label1",      "Label2",      "Shape1",     "Shape2",
        "Shape3",      "Shape4",      "Shape5",      "Shape10",     "Image2",      "Image3",     "ctl_fader1",
        "ctl_slider1", "ctl_meter11", "ctl_meter21", "ctl_meter31", "ctl_meter51", "ctl_meter61", "ctl_meter71",
        "Text3",       "Text4",       "UpDown1",     "UpDown2",     "UpDown3",     "Image4",     "Image5",
        "Label_LCF",   "Label_FR",
        "Window",      "MenuOnLine",  "MenuOffLine",
    };
    static_assert(std::size(Names) == static_cast<std::size_t>(ControlArray::MenuOffLine) + 1);
    return QStringLiteral("%1_%2").arg(QLatin1String(Names[static_cast<std::size_t>(control.Array)])).arg(control.Index);
}

void ViewState::Declare(ControlRef control, ControlState initial)
{
    controls_[control] = std::move(initial);
}

void ViewState::Declare(ControlArray array, int count, ControlState initial)
{
    for (int index = 0; index < count; ++index)
        Declare({array, index}, initial);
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
    if (found == controls_.end() || found->second.*field == value)
        return;
    found->second.*field = value;
    if (std::find(changed_.begin(), changed_.end(), control) == changed_.end())
        changed_.push_back(control);
}

void ViewState::SetCaption(ControlRef control, const QString& caption)
{
    Set(control, &ControlState::Caption, caption);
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
    auto values = found->second.Values;
    values[static_cast<std::size_t>(column)] = value;
    Set(control, &ControlState::Values, values);
}

void ViewState::SetMarker(ControlRef control, Single level)
{
    Set(control, &ControlState::Marker, level);
}

void ViewState::SetFaderMode(ControlRef control, bool mode)
{
    Set(control, &ControlState::FaderMode, mode);
}

std::vector<ControlRef> ViewState::TakeChanged()
{
    return std::exchange(changed_, {});
}

} // namespace kdm
