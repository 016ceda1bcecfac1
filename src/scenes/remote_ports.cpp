// The control inputs' and outputs' lists: a function chosen, its parameter
// chosen in the list that floats under the port, the compact entry a port
// shows when it is not being edited, and the ON/OFF buttons.

#include "scenes/remote_layout.h"
#include "scenes/remote_port_lists.h"
#include "scenes/remote_screen.h"

#include <QScopeGuard>

namespace kdm {

namespace {

using enum ControlArray;

ControlRef Combo(int index) { return {Combo1, index}; }
ControlRef ParameterList(int combo) { return {Combo2, IsInputPort(combo) ? 0 : 1}; }

} // namespace

// An index that is not an input is taken as an output, so it must be checked first: 5 gives
// InPort[5], 23 gives OutPort[3].
PortRecord& RemoteScreen::Port(int combo)
{
    RemoteSetup& remote = image_.RemoteSetup;
    return IsInputPort(combo) ? remote.InPort[static_cast<std::size_t>(combo)]
                              : remote.OutPort[static_cast<std::size_t>(combo - FirstOutputPort)];
}

// Passes a selection to the rule of its group, with the group's base taken off the index. A list
// with nothing selected is ignored, so the rules can use the selected entry as an index. The test
// target is stored right here, without a commit.
void RemoteScreen::Chosen(int combo)
{
    if (!combos_.Has(Combo(combo)) || combos_.Selected(Combo(combo)) < 0)
        return;
    if (IsInputPort(combo) || IsOutputPort(combo))
        PortChosen(combo);
    else if (combo >= MachineTypeComboBase && combo < MachineTypeComboBase + MachinePortCount)
        MachineTypeChosen(combo - MachineTypeComboBase);
    else if (combo >= ChannelComboBase && combo < ChannelComboBase + MachinePortCount)
        ChannelChosen(combo - ChannelComboBase);
    else if (combo >= ConnectionComboBase && combo < ConnectionComboBase + ConnectionCount)
        ConnectionChosen(combo - ConnectionComboBase);
    else if (combo == TestTargetCombo)
        image_.RemoteSetup.Machine.TestTarget = static_cast<Integer>(combos_.Selected(Combo(combo)));
    else if (combo == ProjectorCombo)
        ProjectorChosen();
    else if (combo >= SignalComboBase && combo < SignalComboBase + SignalCount)
        SignalChosen(combo - SignalComboBase);
}

// A function without a parameter is stored at once with Sub 0; one with a parameter only opens its
// list and waits for ParameterChosen. Both ways end in Commit and make this the current port.
void RemoteScreen::PortChosen(int combo)
{
    const int function = combos_.Selected(Combo(combo));
    if (PortHasParameter(combo, function)) {
        // Nothing is stored until the parameter is chosen.
        if (!skipSubList_)
            ShowSub(combo);
        else
            skipSubList_ = false;
    } else {
        PortRecord& port = Port(combo);
        port.Function = static_cast<Integer>(function);
        port.Sub = 0;
        combos_.SetVisible(ParameterList(combo), false);
        storedFunction_[static_cast<std::size_t>(combo)] = port.Function;
        portListOpen_ = false;
    }
    currentPort_ = combo;
    Commit();
}

void RemoteScreen::ShowSub(int combo)
{
    const ControlRef list = ParameterList(combo);
    const ComboPlace place = RemoteComboPlace(combo);
    // The list hangs from the port's lower edge: for combo 7 at top 105 it starts at 105 + 21 =
    // 126.
    combos_.Place(list, place.Left, place.Top + RemoteComboHeight, place.Width);
    if (combos_.Fill(list, ParameterListKey(combo, combos_.Selected(Combo(combo)))))
        combos_.SetVisible(list, true);
}

// Completes the port that PortChosen left waiting: stores function and parameter together, writes
// the compact entry and selects it again.
void RemoteScreen::ParameterChosen(int list)
{
    const ControlRef parameters{Combo2, list};
    const int sub = combos_.Selected(parameters);
    const int p = currentPort_;
    // The list belongs to the kind of port being edited; another is stale.
    if (sub < 0 || (list == 0 ? !IsInputPort(p) : !IsOutputPort(p)))
        return;
    const int function = combos_.Selected(Combo(p));
    if (function < 0)
        return;
    PortRecord& port = Port(p);
    port.Function = static_cast<Integer>(function);
    port.Sub = static_cast<Integer>(sub);
    storedFunction_[static_cast<std::size_t>(p)] = port.Function;
    portListOpen_ = false;

    const QString compact = CompactFunctionText(p, combos_.At(Combo(p)).Entries[function]) + combos_.Text(parameters);
    // This deselects the entry, so that the SelectFromCode below sees a change and PortChosen runs
    // and commits.
    combos_.ReplaceEntry(Combo(p), function, compact);
    skipSubList_ = true;
    // While this is set SetPortLists returns at once, so the entry just written is not refilled
    // during the commit.
    portRefilling_ = true;
    const auto refilled = qScopeGuard([this] { portRefilling_ = false; });
    // Selecting it again stores and sends the port through its own rule.
    SelectFromCode(Combo(p), function, QStringLiteral("The function"));
    focusRequest_ = p;
    combos_.SetVisible(parameters, false);
}

// Swaps the compact entry for the full function names and selects the stored function again.
void RemoteScreen::PortDropDown(int combo)
{
    if (!IsInputPort(combo) && !IsOutputPort(combo))
        return;
    // Must come before WriteHold is set, since SetPortLists does nothing under it. It works on the
    // port being left, not on combo.
    if (currentPort_ != combo)
        SetPortLists();
    if (!combos_.Fill(Combo(combo), FunctionListKey(combo)))
        return;
    LinkState& link = session_.Link.State();
    link.WriteHold = True;
    {
        // The guard releases the hold even when the stored function is no entry and Select throws.
        const auto release = qScopeGuard([&link] { link.WriteHold = False; });
        SelectFromCode(Combo(combo), storedFunction_[static_cast<std::size_t>(combo)],
                       QStringLiteral("The stored function"));
    }
    // Set last, because PortChosen clears it when the stored function has no parameter.
    portListOpen_ = true;
}

void RemoteScreen::PortArrowKey(int combo)
{
    if (!portListOpen_)
        PortDropDown(combo);
}

void RemoteScreen::ComboGotFocus(int combo)
{
    if (currentPort_ != combo)
        SetPortLists();
    combos_.SetVisible({Combo2, 0}, false);
    combos_.SetVisible({Combo2, 1}, false);
}

void RemoteScreen::ComboLostFocus(int combo, FocusGoes towards)
{
    if (!combos_.Has(Combo(combo)))
        return;
    // Remembered for ParameterLostFocus, which is given no index of its own.
    lastPortCombo_ = combo;
    ShortenLongMachineEntry(combo);
    if (isTrue(session_.Replies.PresetBusy) || (!IsInputPort(combo) && !IsOutputPort(combo)))
        return;
    // The function stays selected while its parameter is being chosen.
    if (towards == FocusGoes::ToParameterList)
        return;
    // A function picked without its parameter is dropped.
    const Integer stored = Port(combo).Function;
    storedFunction_[static_cast<std::size_t>(combo)] = stored;
    SelectFromCode(Combo(combo), stored, QStringLiteral("The stored function"));
}

// Shortening selects the entry again, which can open the input parameter list through PortChosen;
// it is hidden again here.
void RemoteScreen::ParameterLostFocus()
{
    if (ShortenLongMachineEntry(lastPortCombo_))
        combos_.SetVisible({Combo2, 0}, false);
}

bool RemoteScreen::ShortenLongMachineEntry(int combo)
{
    if (!combos_.Has(Combo(combo)))
        return false;
    const QString text = combos_.Text(Combo(combo));
    if (!HasLongMachineName(text))
        return false;
    // Read before ReplaceEntry, which clears the selection.
    const int entry = combos_.Selected(Combo(combo));
    combos_.ReplaceEntry(Combo(combo), entry, ShortenMachineName(text));
    SelectFromCode(Combo(combo), entry, QStringLiteral("The function"));
    return true;
}

// Puts the current port back to its stored function and compact entry after its list was opened.
// It does nothing under WriteHold, during a refill or when no port list is open.
void RemoteScreen::SetPortLists()
{
    if (isTrue(session_.Link.State().WriteHold) || portRefilling_ || !portListOpen_)
        return;
    const int p = currentPort_;
    if (!IsInputPort(p) && !IsOutputPort(p))
        return;
    if (!combos_.Fill(Combo(p), FunctionListKey(p)))
        return;
    const PortRecord& port = Port(p);
    const QString what = QStringLiteral("The function of %1 %2")
                             .arg(IsInputPort(p) ? QStringLiteral("control input") : QStringLiteral("control output"))
                             .arg(IsInputPort(p) ? p + 1 : p - FirstOutputPort + 1);
    if (port.Function < 0 || port.Function >= combos_.At(Combo(p)).Entries.size())
        combos_.Select(Combo(p), port.Function, what); // throws: no entry holds it
    combos_.ReplaceEntry(Combo(p), port.Function, CompactEntry(p, port.Function, port.Sub));
    portRefilling_ = true;
    const auto refilled = qScopeGuard([this] { portRefilling_ = false; });
    SelectFromCode(Combo(p), port.Function, what);
    // Selecting a function with a parameter has opened this list through PortChosen.
    combos_.SetVisible(ParameterList(p), false);
}

// Builds the entry shown for a stored port by joining the function's text and the parameter's
// without a separator. It refills the parameter list on the way, so a selection there is lost.
QString RemoteScreen::CompactEntry(int combo, Integer function, Integer sub)
{
    const ComboState& functions = combos_.At(Combo(combo));
    if (function < 0 || function >= functions.Entries.size())
        return {};
    const QString text = CompactFunctionText(combo, functions.Entries[function]);
    if (!PortHasParameter(combo, function))
        return text;
    const ControlRef parameters = ParameterList(combo);
    if (!combos_.Fill(parameters, ParameterListKey(combo, function)))
        return text;
    const ComboState& list = combos_.At(parameters);
    if (sub < 0 || sub >= list.Entries.size())
        combos_.Select(parameters, sub, QStringLiteral("The parameter of %1").arg(functions.Entries[function].trimmed()));
    return text + list.Entries[sub];
}

void RemoteScreen::OutputSwitchClicked(int output)
{
    if (output < 0 || output >= ControlOutputCount)
        return;
    PortRecord& port = image_.RemoteSetup.OutPort[static_cast<std::size_t>(output)];
    port.OnOff = toBoolean(!isTrue(port.OnOff));
    RenewContext to = Context();
    RenewSwitchColor(to, 50, static_cast<Integer>(output), static_cast<Integer>(output));
    Commit();
}

} // namespace kdm
