/*
 * Redraws single controls of the editor screens from the settings image and the present levels. A
 * code's tens digit names the screen, and each public Renew function returns at once when that is
 * not the screen in the context. Usually index picks the control and channel the record it shows,
 * but some codes use them otherwise. Levels pass through LevelToStep or LevelToMeterPos on their
 * way to a meter, or go unconverted to a slider's marker. RefLevelConvert and RefLevelEntry stand
 * apart: they translate between reference levels and list entries and touch no view.
 */
#include "app/display_renewal.h"

#include <cmath>
#include <optional>

namespace kdm {

namespace {

// LevelToMeterPos must test for this value before its formula, which would put -99 at the clamped
// end, 31, instead of 29.
constexpr Integer MinusInfinity = -99;
constexpr int SteppedFaderLast = 31;

// The screen a code's tens digit names.
std::optional<Integer> WindowOf(Integer code)
{
    // Integer division truncates towards zero, so without this check the codes -9 to -1 would
    // count as tens digit 0 and draw on the BLOCK screen.
    if (code < 0 || code > 69)
        return std::nullopt;
    switch (code / 10) {
    case 0: return ScreenBlock;
    case 1: return ScreenInput;
    case 2: return ScreenRouting;
    case 4: return ScreenOutput;
    case 5: return code == 56 ? ScreenGroupFader : ScreenRemote;
    case 6: return ScreenScene;
    default: return std::nullopt;
    }
}

bool OnWindow(const RenewContext& to, Integer code)
{
    // A code without a screen, such as 30 to 39, gives an empty optional, which equals no screen
    // number.
    return WindowOf(code) == to.Screen;
}

// An index outside the array gives nullptr, which callers take as nothing to draw. Otherwise the
// pointer looks into the array itself, without a copy.
template <typename Array>
const auto* Element(const Array& array, Integer index)
{
    return index >= 0 && static_cast<std::size_t>(index) < array.size() ? &array[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

// Halves go to the even neighbour, as the device's own tables were rounded.
Integer RoundEven(double value)
{
    // nearbyint follows the current rounding mode, by default to even: 0.5 gives 0 and 1.5 gives
    // 2, where std::round would give 1 and 2.
    return static_cast<Integer>(std::nearbyint(value));
}

RgbColour Lamp(bool on, RgbColour onColour)
{
    return on ? onColour : InactiveColour;
}

// Differs from Lamp in the off state: a button goes back to its ordinary face, a lamp to the
// inactive colour.
RgbColour Switch(bool on, RgbColour onColour)
{
    return on ? onColour : ButtonFaceColour;
}

void SetMeterColumns(ViewState& view, ControlRef meter, int mode, const std::array<Single, 6>& levels, int columns)
{
    // levels holds six values, so columns must not exceed 6; the callers pass 1, 2 or 6.
    for (int c = 0; c < columns; ++c)
        view.SetValue(meter, c, LevelToStep(mode, levels[static_cast<std::size_t>(c)]));
}

void RenewInputMeter(RenewContext& to, int mode, ControlArray mono, ControlArray stereo, ControlArray six,
                     Integer index, Integer channel)
{
    const InputChannel* input = Element(to.Image.InputBlock.Channel, channel);
    if (!input)
        return;
    // The control's index decides the number of columns, whatever the channel: 0 to 5 are separate
    // one-column meters, 6 is the two-column and 7 the six-column meter. The last two are each
    // element 0 of their own array. Another index draws nothing.
    if (index >= 0 && index <= 5)
        SetMeterColumns(to.View, {mono, index}, mode, input->Meter, 1);
    else if (index == 6)
        SetMeterColumns(to.View, {stereo, 0}, mode, input->Meter, 2);
    else if (index == 7)
        SetMeterColumns(to.View, {six, 0}, mode, input->Meter, 6);
}

// Codes 12 and 42: the two fader-mode buttons, yellow on the mode in force.
void RenewFaderModeButtons(RenewContext& to, ControlArray buttons)
{
    // Any mode other than 1 lights button 0, so exactly one of the two is always yellow.
    const bool activeMode = to.Image.SystemStatus.FaderMode == 1;
    to.View.SetColour({buttons, 0}, activeMode ? ButtonFaceColour : SelectedModeColour);
    to.View.SetColour({buttons, 1}, activeMode ? SelectedModeColour : ButtonFaceColour);
}

} // namespace

void RenewLevelMarker(RenewContext& to, Integer code, Integer index, Integer channel)
{
    if (!OnWindow(to, code))
        return;
    const auto& in = to.Replies.PresentLevelIn;
    const auto& out = to.Replies.PresentLevelOut;
    // Inputs and outputs share one control array on the BLOCK screen, so index must already tell
    // them apart. These faders need a converted position, while the sliders below take the level
    // itself as their marker.
    if (code == 0 || code == 1) {
        const Single* level = code == 0 ? Element(in, channel) : Element(out, channel);
        if (level)
            to.View.SetValue({ControlArray::ctl_fader1, index}, 0, LevelToMeterPos(*level));
    } else if (code >= 10 && code <= 19) {
        if (const Single* level = Element(in, channel))
            to.View.SetMarker({ControlArray::ctl_slider1, index}, *level);
    } else if (code >= 40 && code <= 49) {
        if (const Single* level = Element(out, channel))
            to.View.SetMarker({ControlArray::ctl_slider1, index}, *level);
    }
}

void RenewStepDisplay(RenewContext& to, Integer code, Integer index, Integer channel)
{
    if (!OnWindow(to, code))
        return;
    using enum ControlArray;
    // The BLOCK meters use scale 0, which ends at step 8; the INPUT and OUTPUT screens use scale
    // 1, which ends at step 16.
    if (code == 0) {
        RenewInputMeter(to, 0, ctl_meter11, ctl_meter21, ctl_meter31, index, channel);
    } else if (code >= 10 && code <= 19) {
        RenewInputMeter(to, 1, ctl_meter51, ctl_meter61, ctl_meter71, index, channel);
    } else if (code == 1 || (code >= 40 && code <= 49)) {
        if (const OutputChannel* output = Element(to.Image.OutputBlock.Channel, channel))
            to.View.SetValue({code == 1 ? ctl_meter11 : ctl_meter51, index}, 0,
                             LevelToStep(code == 1 ? 0 : 1, output->Meter));
    }
}

void RenewButtonColor(RenewContext& to, Integer code, Integer index, Integer channel)
{
    if (!OnWindow(to, code))
        return;
    using enum ControlArray;
    const OutputBlock& outputs = to.Image.OutputBlock;
    ViewState& view = to.View;
    switch (code) {
    case 3:
        view.SetColour({Shape2, index}, Lamp(isTrue(outputs.State), LockOnColour));
        return;
    case 4:
        // Draws two neighbouring lamps from one call, at index and index + 1, for speakers 0 and
        // 1. The channel plays no part.
        for (int k = 0; k < 2; ++k)
            view.SetColour({Shape2, index + k}, Lamp(isTrue(outputs.Speaker[k].State[0]), LockOnColour));
        return;
    case 5:
        // One lamp at most may be lit, so all six are put out first. A channel outside 0 to 5
        // therefore leaves them all dark.
        for (int lamp = 0; lamp < 6; ++lamp)
            view.SetColour({Shape4, lamp}, InactiveColour);
        if (channel >= 0 && channel < 6)
            view.SetColour({Shape4, channel}, OnColour);
        return;
    default:
        break;
    }
    if (code >= 10 && code <= 14) {
        const InputChannel* input = Element(to.Image.InputBlock.Channel, channel);
        if (!input)
            return;
        const auto state = [&](int k) { return isTrue(input->State[static_cast<std::size_t>(k)]); };
        switch (code) {
        case 10: view.SetColour({Shape1, index}, Lamp(state(0), LockOnColour)); break;
        case 11: view.SetColour({Shape2, index}, Lamp(state(1), OnColour)); break;
        case 12: {
            // Two lamps show one state: on line exactly one of them is lit, Shape1 while State[2]
            // is off and Shape5 while it is on. Off line both are dark, whatever the state.
            const bool onLine = isTrue(to.Image.SystemStatus.OnLineFlag);
            view.SetColour({Shape1, index}, onLine && !state(2) ? LockOnColour : InactiveColour);
            view.SetColour({Shape5, index}, onLine && state(2) ? OnColour : InactiveColour);
            break;
        }
        case 13: view.SetColour({Shape3, index}, Lamp(state(3), LockOnColour)); break;
        case 14: view.SetColour({Shape4, index}, Lamp(state(4), SelectedModeColour)); break;
        }
        return;
    }
    if (code >= 40 && code <= 44) {
        const OutputChannel* output = Element(outputs.Channel, channel);
        const SpeakerOut* speaker = Element(outputs.Speaker, channel);
        // Outputs and speakers are separate tables, so each case tests the pointer it reads. Case
        // 42 shows a state common to the whole output block and draws for any channel.
        switch (code) {
        case 40:
            if (output)
                view.SetColour({Shape1, index}, Lamp(isTrue(output->State[0]), LockOnColour));
            break;
        case 41:
            if (output)
                view.SetColour({Shape2, index}, Lamp(isTrue(output->State[1]), SelectedModeColour));
            break;
        case 42: view.SetColour({Shape3, index}, Lamp(isTrue(outputs.State), LockOnColour)); break;
        case 43:
            if (speaker)
                view.SetColour({Shape4, index}, Lamp(isTrue(speaker->State[0]), LockOnColour));
            break;
        case 44:
            if (output)
                view.SetColour({Shape5, index}, Lamp(isTrue(output->Switch[SwHCF]), OnColour));
            break;
        }
        return;
    }
    if (code == 50) {
        if (const PortRecord* port = Element(to.Image.RemoteSetup.InPort, channel))
            view.SetColour({Shape1, index}, Lamp(isTrue(port->State), OnColour));
    }
}

void RenewSwitchColor(RenewContext& to, Integer code, Integer index, Integer channel)
{
    if (!OnWindow(to, code))
        return;
    using enum ControlArray;
    const ParameterImage& image = to.Image;
    const OutputBlock& outputs = image.OutputBlock;
    ViewState& view = to.View;
    switch (code) {
    case 1:
    case 11:
        if (const InputChannel* input = Element(image.InputBlock.Channel, channel))
            view.SetColour({code == 1 ? Command12 : Command8, index}, Switch(isTrue(input->Switch[SwMuting]), LockOnColour));
        return;
    case 2:
    case 40:
        if (const OutputChannel* output = Element(outputs.Channel, channel))
            view.SetColour({code == 2 ? Command10 : Command5, index},
                           Switch(isTrue(output->Switch[SwOutMuting]), LockOnColour));
        return;
    case 10:
        // Here index is the chosen button, not just the control to repaint: all six are reset,
        // then that one is lit. An index outside 0 to 5 leaves none lit.
        for (int button = 0; button < 6; ++button)
            view.SetColour({Command13, button}, ButtonFaceColour);
        if (index >= 0 && index < 6)
            view.SetColour({Command13, index}, OnColour);
        return;
    case 12:
        RenewFaderModeButtons(to, Command14);
        return;
    case 42:
        RenewFaderModeButtons(to, Command11);
        return;
    case 21: {
        // Index is the matrix row and channel its column. The buttons are numbered row after row,
        // so row 2, column 3 is button 2 * RoutingColumnCount + 3.
        const RoutingRow* row = Element(image.RoutingMatrix, index);
        if (!row || channel < 0 || channel >= RoutingColumnCount)
            return;
        const auto column = static_cast<std::size_t>(channel);
        // Att matters only for a point that is on: 0 gives the plain on colour, anything else
        // light blue.
        const RgbColour colour = !isTrue(row->On[column]) ? ButtonFaceColour
                                 : row->Att[column] == 0 ? OnColour
                                                         : LightBlueColour;
        view.SetColour({Command3, RoutingColumnCount * index + channel}, colour);
        return;
    }
    case 41:
        if (const SpeakerOut* speaker = Element(outputs.Speaker, channel)) {
            // Speaker out 2 has no output of its own in 70V LINE mode.
            const bool silenced = channel == 1 && outputs.SpeakerMode == 1;
            view.SetColour({Command10, index}, Switch(isTrue(speaker->Muting[0]) && !silenced, LockOnColour));
        }
        return;
    case 50:
        if (const PortRecord* port = Element(image.RemoteSetup.OutPort, channel))
            view.SetColour({Command4, index}, Switch(isTrue(port->OnOff), OnColour));
        return;
    case 56:
        if (const FaderGroup* group = Element(image.GroupTable, channel))
            view.SetColour({Command5, index}, Switch(isTrue(group->Muting[0]), LockOnColour));
        return;
    case 60: {
        const auto& scenes = image.SceneHeader.SceneTable;
        // A scene counts as stored when a filter flag from entry 1 onwards is set; entry 0 is left
        // out of the test.
        for (int s = 0; s < SceneCount; ++s) {
            const auto& filter = scenes[static_cast<std::size_t>(s)].RecallFilter;
            const bool stored = std::any_of(filter.begin() + 1, filter.end(), [](Boolean f) { return isTrue(f); });
            view.SetColour({Command3, s}, stored ? ButtonFaceColour : InactiveColour);
        }
        // CurrentScene counts from 1 and the buttons from 0. It is coloured after the loop, which
        // would otherwise overwrite it; a number outside the scenes highlights none.
        const Integer current = image.SceneHeader.CurrentScene;
        if (current >= 1 && current <= SceneCount)
            view.SetColour({Command3, current - 1}, OnColour);
        return;
    }
    default:
        return;
    }
}

// Direction 1 turns a list entry into its level, direction 0 a level into its entry. Outputs 0 and
// 1 offer four levels, 2 to 9 only the last three, so entry 1 means 0 for output 0 but -5 for
// output 2. Arguments out of range give 0, which is also a valid answer.
Integer RefLevelConvert(Integer direction, Integer output, Integer index, Integer value)
{
    static constexpr std::array<Integer, 4> Levels{4, 0, -5, -10};
    if (output < 0 || output > 9)
        return 0;
    const int first = output <= 1 ? 0 : 1; // OUTPUT 3 and on have no +4 dBu
    if (direction == 1) {
        const int entry = index + first;
        return entry >= 0 && entry < 4 ? Levels[static_cast<std::size_t>(entry)] : 0;
    }
    if (direction == 0) {
        // The levels descend, so the first one not above the value is the nearest at or below it:
        // -3 on output 0 gives entry 2, which is -5. A value under -10 finds none and gives 0.
        for (int i = first; i < 4; ++i)
            if (Levels[static_cast<std::size_t>(i)] <= value)
                return static_cast<Integer>(i - first);
        return 0;
    }
    return 0;
}

Integer RefLevelEntry(Integer output, Integer level)
{
    // Converting back shows whether the level really is in the output's list. Level 4 on output 2
    // gives entry 0, which converts back to 0, so the answer is -1.
    const Integer entry = RefLevelConvert(0, output, 0, level);
    return RefLevelConvert(1, output, entry, 0) == level ? entry : Integer{-1};
}

Integer LevelToStep(Integer mode, Single level)
{
    // The tests run upwards and rely on the earlier ones having returned. Exactly -30 gives step
    // 1, anything lower 0. From -8 to 3 each whole unit has its own step: -8 gives 5, 0 gives 13
    // and 3 gives 16. NaN fails every comparison and ends at 0.
    if (mode == 1) {
        if (level < -30)
            return 0;
        if (level == -30)
            return 1;
        if (level <= -20)
            return 2;
        if (level <= -15)
            return 3;
        if (level <= -10)
            return 4;
        if (level >= -8 && level <= 3)
            return static_cast<Integer>(RoundEven(level) + 13);
        return 0;
    }
    if (mode == 0) {
        if (level <= -30)
            return 0;
        if (level <= -20)
            return 1;
        if (level <= -10)
            return 2;
        if (level <= -5)
            return 3;
        if (level <= -2)
            return 4;
        // One step per unit only around zero: -1, 0 and 1 give 5, 6 and 7.
        if (level >= -1 && level <= 1)
            return static_cast<Integer>(RoundEven(level) + 6);
        if (level >= 2 && level <= 3)
            return 8;
        return 0;
    }
    return 0;
}

Integer LevelToMeterPos(Single level)
{
    // No reading (NaN) shows as silence, like minus infinity.
    if (std::isnan(level) || level == MinusInfinity)
        return 29;
    if (level > 10)
        return 0;
    // Positions count downwards from the top, so a louder level gives a smaller number, and the
    // scale grows coarser: 10 gives 0, -5 gives 15, -25 gives 25 and -43 gives 27.
    double position = 0;
    if (level >= -5)
        position = 10.0 - level;
    else if (level >= -25 && level <= -6)
        position = 15.0 - (level + 5.0) / 2.0;
    else
        position = 25.0 - (level + 25.0) / 9.0;
    // From -79 down the formula reaches 31 and beyond. The clamp works on the double, before the
    // cast, because converting a value Integer cannot hold would be undefined.
    return static_cast<Integer>(std::clamp<double>(std::nearbyint(position), 0, SteppedFaderLast));
}

} // namespace kdm
