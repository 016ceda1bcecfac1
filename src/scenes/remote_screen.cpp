/*
 * Sets up the REMOTE screen's lists and controls and redraws them from the parameter image. Redraw
 * raises WriteHold, fills the lists, then selects the stored values through SelectFromCode, which
 * runs the same rules as a choice would; those rules can write to the image and commit. The order
 * matters: filling a list clears its selection, and selecting ports may open the parameter lists,
 * which are hidden afterwards. RefreshFromStatus is the light path that only recolours ports.
 */
#include "scenes/remote_screen.h"

#include "scenes/remote_layout.h"
#include "scenes/remote_port_lists.h"
#include "scenes/user_define_entries.h"

#include <QScopeGuard>

namespace kdm {

namespace {

using enum ControlArray;

constexpr int PortInputs = ControlInputCount;

ControlRef Combo(int index) { return {Combo1, index}; }

} // namespace

RemoteScreen::RemoteScreen(LinkSession& session, std::function<void(Integer)> commit)
    : session_(session), image_(session.Store.Image), commit_(std::move(commit))
{
    // The default captures this, so the screen must not be copied or moved while commit_ may run.
    if (!commit_)
        commit_ = [this](Integer category) { session_.CommitEdit(category); };
    view_.Declare(Shape1, PortInputs, {.Colour = InactiveColour});
    view_.Declare(Command4, ControlOutputCount);
    view_.Declare({Command5, 0});
    view_.Declare(Command6, TestButtonCount);
    view_.Declare({Label1, 0});
    view_.Declare({UserdefineButton, 0}, {.Caption = QStringLiteral("USER DEFINE"), .Enabled = false});
    view_.Declare({Command2, 0});
    view_.Declare({Shape10, 0}, {.Colour = InactiveColour});
    view_.Declare({MenuOnLine, 0});
    view_.Declare({MenuOffLine, 0});
    for (int combo : RemoteComboIndexes())
        combos_.Declare(Combo(combo));
    combos_.Declare({Combo2, 0}, {.Visible = false});
    combos_.Declare({Combo2, 1}, {.Visible = false});
}

RenewContext RemoteScreen::Context()
{
    return RenewContext{image_, session_.Replies, ScreenRemote, view_};
}

void RemoteScreen::Commit()
{
    commit_(DirtyRemote);
}

// The context points into the session's tables and the image, so it must not outlive them; the
// version bytes are copied.
OptionListContext RemoteScreen::ListContext(int machinePort) const
{
    const auto& version = session_.Replies.DeviceVersion;
    return OptionListContext{&session_.Tables,
                             QByteArray(reinterpret_cast<const char*>(version.data()), static_cast<qsizetype>(version.size())),
                             session_.OnLine(),
                             &image_.RemoteSetup.Machine,
                             machinePort};
}

// Selects an entry and runs its list's rule, but only when the selection changed and is not -1;
// selecting the same entry twice runs the rule once. Fill and ReplaceEntry clear the selection,
// which is how callers make the rule run again. An entry the list does not hold throws before the
// rule runs.
void RemoteScreen::SelectFromCode(ControlRef combo, int entry, const QString& what)
{
    if (combos_.Select(combo, entry, what) && entry >= 0) {
        if (combo.Array == Combo1)
            Chosen(combo.Index);
        else
            ParameterChosen(combo.Index);
    }
}

bool RemoteScreen::Load()
{
    image_.SystemStatus.CurrentScreen = ScreenRemote;
    return Redraw();
}

bool RemoteScreen::Redraw()
{
    LinkState& link = session_.Link.State();
    link.WriteHold = True;
    // Also covers an early return and a stored value that no list holds, where Select throws.
    const auto release = qScopeGuard([&link] { link.WriteHold = False; });
    return RenewRemoteDisplay();
}

bool RemoteScreen::RenewLists()
{
    const auto fill = [this](int first, int last, const QString& key) {
        // The number passed to ListContext is a machine port only for the machine type lists.
        for (int combo = first; combo <= last; ++combo)
            if (!combos_.Fill(Combo(combo), key, ListContext(combo - MachineTypeComboBase)))
                return false;
        return true;
    };
    // Stops at the first list that cannot be filled and leaves the later ones as they were. The
    // projector list is not among these; RenewRemoteDisplay fills it itself.
    return fill(0, PortInputs - 1, QStringLiteral("INPUT"))
        && fill(OutputComboBase, OutputComboBase + ControlOutputCount - 1, QStringLiteral("OUTPUT"))
        && fill(SignalComboBase, SignalComboBase + 2, QStringLiteral("VIDEO A-C"))
        && fill(SignalComboBase + 3, SignalComboBase + 5, QStringLiteral("VIDEO D-F"))
        && fill(MachineTypeComboBase, MachineTypeComboBase + MachinePortCount - 1, QStringLiteral("MACHINE TYPE"))
        && fill(ConnectionComboBase, ConnectionComboBase + ConnectionCount - 1, QStringLiteral("CONNECTION TYPE"))
        && fill(ChannelComboBase, ChannelComboBase + MachinePortCount - 1, QStringLiteral("CTRL S OUTPUT CH"))
        && fill(TestTargetCombo, TestTargetCombo, QStringLiteral("CONTROL TEST"));
}

// Returns false when a list cannot be filled, and also when USER DEFINE is the selected model; in
// the second case the screen is fully drawn.
bool RemoteScreen::RenewRemoteDisplay()
{
    view_.SetColour({Command2, 0}, ButtonFaceColour);
    if (!RenewLists())
        return false;
    const bool onLine = session_.OnLine();
    view_.SetColour({Shape10, 0}, onLine ? OnColour : InactiveColour);
    view_.SetChecked({MenuOnLine, 0}, onLine);
    view_.SetChecked({MenuOffLine, 0}, !onLine);
    view_.SetColour({Command2, 0}, LockButtonColour(image_.SystemStatus.PanelLockFlag));
    RenewPorts();
    if (!combos_.Fill(Combo(ProjectorCombo), QStringLiteral("PROJECTOR"), ListContext()))
        return false;
    SelectProjectorByCode();
    RenewLowerHalf();
    // The port selections ran PortChosen, which moved currentPort_ and may have opened parameter
    // lists.
    currentPort_ = 0;
    combos_.SetVisible({Combo2, 0}, false);
    combos_.SetVisible({Combo2, 1}, false);
    session_.Link.State().WriteHold = False;

    // The index is kept trimmed; a blank one leaves the button its own caption.
    auto& index = image_.defPJ_Format.Index;
    const QString trimmed = TrimmedFieldText(index);
    index = PaddedField<UserIndexTextLength>(trimmed);
    view_.SetCaption({UserdefineButton, 0}, trimmed.isEmpty() ? QStringLiteral("USER DEFINE") : trimmed);
    const bool userDefine = UserDefineChosen();
    // Only switches the button on; ProjectorChosen and EndUserDefinePause can switch it off.
    if (userDefine)
        view_.SetEnabled({UserdefineButton, 0}, true);

    // When the image already holds the selected model, ProjectorChosen returns before its own
    // SetInterface, so the caption is set here.
    if (const ProjectorInfo* row = ProjectorRowNamed(combos_.Text(Combo(ProjectorCombo))))
        SetInterface(row->Interface);
    image_.SystemStatus.CurrentScreen = ScreenRemote;
    return !userDefine;
}

void RemoteScreen::EndUserDefinePause()
{
    // USER DEFINE chosen meanwhile keeps its button.
    if (!UserDefineChosen())
        view_.SetEnabled({UserdefineButton, 0}, false);
}

// Goes by the text selected, not the stored code: a model without an entry in the list counts as
// not chosen.
bool RemoteScreen::UserDefineChosen() const
{
    return combos_.Text(Combo(ProjectorCombo)) == u"USER DEFINE";
}

void RemoteScreen::RenewPorts()
{
    RenewContext to = Context();
    const auto renew = [this](int first, int count, auto& ports, const QString& what) {
        for (int p = 0; p < count; ++p) {
            const int combo = first + p;
            storedFunction_[static_cast<std::size_t>(combo)] = ports[static_cast<std::size_t>(p)].Function;
            SelectFromCode(Combo(combo), ports[static_cast<std::size_t>(p)].Function, what.arg(p + 1));
        }
        // Works on the plain names from the first pass, because CompactEntry reads the function's
        // text from the entry. A port left unselected gives -1 here and is skipped.
        for (int p = 0; p < count; ++p) {
            const int combo = first + p;
            const PortRecord& port = ports[static_cast<std::size_t>(p)];
            if (!PortHasParameter(combo, combos_.Selected(Combo(combo))))
                continue;
            combos_.ReplaceEntry(Combo(combo), port.Function, CompactEntry(combo, port.Function, port.Sub));
            SelectFromCode(Combo(combo), port.Function, what.arg(p + 1));
        }
    };
    auto& remote = image_.RemoteSetup;
    for (int i = 0; i < PortInputs; ++i)
        RenewButtonColor(to, 50, static_cast<Integer>(i), static_cast<Integer>(i));
    renew(0, PortInputs, remote.InPort, QStringLiteral("The function of control input %1"));
    for (int i = 0; i < ControlOutputCount; ++i)
        RenewSwitchColor(to, 50, static_cast<Integer>(i), static_cast<Integer>(i));
    renew(OutputComboBase, ControlOutputCount, remote.OutPort, QStringLiteral("The function of control output %1"));
}

// Goes from the stored code to the table row and on to the entry with that row's name. The loop
// does not stop at a match, so several rows with one code are each tried.
void RemoteScreen::SelectProjectorByCode()
{
    const ComboState& list = combos_.At(Combo(ProjectorCombo));
    for (const ProjectorInfo& row : session_.Tables.ProjectorTable) {
        if (row.Code != image_.RemoteSetup.Projector.Code)
            continue;
        // A model the firmware does not offer has no entry: the list stays empty.
        if (const int entry = static_cast<int>(list.Entries.indexOf(row.Name)); entry >= 0)
            SelectFromCode(Combo(ProjectorCombo), entry, QStringLiteral("The projector model"));
    }
}

void RemoteScreen::RenewLowerHalf()
{
    RemoteSetup& remote = image_.RemoteSetup;
    view_.SetColour({Command5, 0}, isTrue(remote.Projector.Option) ? OnColour : ButtonFaceColour);
    for (int j = 0; j < SignalCount; ++j)
        SelectFromCode(Combo(SignalComboBase + j), remote.Projector.InputSelect[static_cast<std::size_t>(j)],
                       QStringLiteral("The signal of LINE 4%1").arg(QChar(u'A' + j)));
    for (int k = 0; k < MachinePortCount; ++k) {
        const MachinePort& port = remote.Machine.Port[static_cast<std::size_t>(k)];
        const ComboState& list = combos_.At(Combo(MachineTypeComboBase + k));
        for (const MachineTypeInfo& row : session_.Tables.MachineTypeTable) {
            if (row.Code != port.Type)
                continue;
            if (const int entry = static_cast<int>(list.Entries.indexOf(row.Name)); entry >= 0)
                SelectFromCode(Combo(MachineTypeComboBase + k), entry, QStringLiteral("The machine type"));
        }
        // A port without a channel keeps the empty selection that Fill left.
        if (port.Connection != NoControlSChannel)
            SelectFromCode(Combo(ChannelComboBase + k), port.Connection,
                           QStringLiteral("The CTRL S OUTPUT CH of %1").arg(MachinePortName(k)));
    }
    for (int j = 0; j < ConnectionCount; ++j)
        SelectFromCode(Combo(ConnectionComboBase + j), remote.Machine.CtrlSOut[static_cast<std::size_t>(j)],
                       QStringLiteral("The connection type of CH%1").arg(j + 1));
    SelectFromCode(Combo(TestTargetCombo), remote.Machine.TestTarget, QStringLiteral("The CONTROL TEST target"));
}

// Filling clears the selection, so the model is selected afresh; unlike Redraw this does not set
// WriteHold.
void RemoteScreen::RenewProjectorList()
{
    if (!combos_.Fill(Combo(ProjectorCombo), QStringLiteral("PROJECTOR"), ListContext()))
        return;
    SelectProjectorByCode();
}

// Compares the image with the shadow, so it has to run while the two still differ; a port equal in
// both is not recoloured. For inputs State counts, for outputs OnOff.
void RemoteScreen::RefreshFromStatus()
{
    const RemoteSetup& live = image_.RemoteSetup;
    const RemoteSetup& device = session_.Store.DeviceShadow.RemoteSetup;
    RenewContext to = Context();
    for (int p = 0; p < PortInputs; ++p)
        if (live.InPort[static_cast<std::size_t>(p)].State != device.InPort[static_cast<std::size_t>(p)].State)
            RenewButtonColor(to, 50, static_cast<Integer>(p), static_cast<Integer>(p));
    for (int p = 0; p < ControlOutputCount; ++p)
        if (live.OutPort[static_cast<std::size_t>(p)].OnOff != device.OutPort[static_cast<std::size_t>(p)].OnOff)
            RenewSwitchColor(to, 50, static_cast<Integer>(p), static_cast<Integer>(p));
}

// Null when no row has the name; otherwise the result points into the session's table.
const ProjectorInfo* RemoteScreen::ProjectorRowNamed(const QString& name) const
{
    const ProjectorInfo* found = nullptr;
    for (const ProjectorInfo& row : session_.Tables.ProjectorTable)
        if (row.Name == name)
            found = &row; // the last match counts
    return found;
}

// Keeps the caption and the stored interface in step; a value other than 0 and 1 leaves both as
// they were.
void RemoteScreen::SetInterface(Integer interface)
{
    if (interface == 0) {
        view_.SetCaption({Label1, 0}, QStringLiteral("RS-232C"));
        image_.RemoteSetup.Projector.Interface = 0;
    } else if (interface == 1) {
        view_.SetCaption({Label1, 0}, QStringLiteral("CONTROL S"));
        image_.RemoteSetup.Projector.Interface = 1;
    }
}

} // namespace kdm
