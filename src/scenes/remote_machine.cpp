// The lower half of the REMOTE screen: machine types and CONTROL S channels,
// the control test, the projector model with its signals, REMOTE POWER.

#include "scenes/remote_screen.h"

#include "link/device_projector_code.h"

namespace kdm {

namespace {

using enum ControlArray;

ControlRef Combo(int index) { return {Combo1, index}; }

// SignalChosen neither copies this entry to the other coupled signals nor overwrites one that
// holds it.
constexpr Integer LanSignal = 2;
constexpr int FirstCoupledSignal = 3; // LINE 4D..4F share one signal on a CONTROL S projector

} // namespace

// Finds the type by the name shown, because the list's entry numbers need not match the table's
// rows. An unknown name or the type already stored ends here, so selecting the stored type during
// a redraw commits nothing.
void RemoteScreen::MachineTypeChosen(int port)
{
    const QString name = combos_.Text(Combo(MachineTypeComboBase + port));
    const MachineTypeInfo* found = nullptr;
    for (const MachineTypeInfo& row : session_.Tables.MachineTypeTable)
        if (row.Name == name)
            found = &row; // the last match counts
    MachinePort& machine = image_.RemoteSetup.Machine.Port[static_cast<std::size_t>(port)];
    if (!found || machine.Type == found->Code)
        return;
    machine.Type = found->Code;
    Commit();
}

// The entry number itself is stored as the channel; Chosen has already ruled out -1.
void RemoteScreen::ChannelChosen(int port)
{
    image_.RemoteSetup.Machine.Port[static_cast<std::size_t>(port)].Connection =
        static_cast<Integer>(combos_.Selected(Combo(ChannelComboBase + port)));
    Commit();
}

void RemoteScreen::ConnectionChosen(int channel)
{
    image_.RemoteSetup.Machine.CtrlSOut[static_cast<std::size_t>(channel)] =
        static_cast<Integer>(combos_.Selected(Combo(ConnectionComboBase + channel)));
    Commit();
}

// Takes over a new model: its code, interface and signal lists, then a signal for each input.
// Choosing the model already stored returns at once, without touching the interface caption.
void RemoteScreen::ProjectorChosen()
{
    const ProjectorInfo* row = ProjectorRowNamed(combos_.Text(Combo(ProjectorCombo)));
    ProjectorSetup& projector = image_.RemoteSetup.Projector;
    if (!row || projector.Code == row->Code)
        return;
    projector.Code = row->Code;
    SetInterface(row->Interface);
    view_.SetEnabled({UserdefineButton, 0}, row->Name == u"USER DEFINE");
    const bool withLan = row->SignalLists == 1;
    // Fill leaves nothing selected, so the first selection in each list further down counts as a
    // change and runs SignalChosen.
    for (int j = 0; j < 3; ++j) {
        if (!combos_.Fill(Combo(SignalComboBase + j), withLan ? QStringLiteral("VIDEO A-C") : QStringLiteral("VIDEO S A-C"))
            || !combos_.Fill(Combo(SignalComboBase + 3 + j),
                             withLan ? QStringLiteral("VIDEO D-F") : QStringLiteral("VIDEO S D-F")))
            return;
    }
    DeviceShadowRecords& shadow = session_.Store.DeviceShadow;
    for (int j = 0; j < SignalCount; ++j) {
        Integer& signal = projector.InputSelect[static_cast<std::size_t>(j)];
        // A model the device does not hold yet starts from the first signals;
        // on line the first signal's rule sends the model, and the device
        // then holds it for the others.
        const int entries = static_cast<int>(combos_.At(Combo(SignalComboBase + j)).Entries.size());
        if (DeviceProjectorCode(shadow) != projector.Code || signal < 0 || signal >= entries)
            signal = 0;
        SelectFromCode(Combo(SignalComboBase + j), signal, QStringLiteral("The signal"));
    }
    // Written after the loop, which compares the shadow's model with the new one to decide whether
    // the old signals may stay.
    if (!session_.OnLine())
        shadow.RemoteSetup.Projector.Code = projector.Code;
    Commit();
}

void RemoteScreen::SignalChosen(int signal)
{
    auto& select = image_.RemoteSetup.Projector.InputSelect;
    const Integer v = static_cast<Integer>(combos_.Selected(Combo(SignalComboBase + signal)));
    select[static_cast<std::size_t>(signal)] = v;
    if (signal >= FirstCoupledSignal && view_.At({Label1, 0}).Caption == u"CONTROL S" && v != LanSignal) {
        // Selecting another signal runs this method again, and the recursion ends because an entry
        // already selected reports no change. With 4D set to 1 while 4E and 4F hold 0, selecting
        // 4E calls in again and that call selects 4F; each of the three calls commits once.
        for (int j = FirstCoupledSignal; j < SignalCount; ++j) {
            Integer& other = select[static_cast<std::size_t>(j)];
            if (other == LanSignal)
                continue;
            other = v;
            SelectFromCode(Combo(SignalComboBase + j), v, QStringLiteral("The signal"));
        }
    }
    Commit();
}

void RemoteScreen::RemotePowerClicked()
{
    Boolean& option = image_.RemoteSetup.Projector.Option;
    option = toBoolean(!isTrue(option));
    view_.SetColour({Command5, 0}, isTrue(option) ? OnColour : ButtonFaceColour);
    Commit();
}

void RemoteScreen::TestButtonDown(int button)
{
    if (button < 0 || button >= TestButtonCount)
        return;
    image_.RemoteSetup.Machine.TestButton = static_cast<Integer>(button);
    Commit();
}

void RemoteScreen::TestButtonUp()
{
    image_.RemoteSetup.Machine.TestButton = NoTestButton;
    Commit();
}

// A key not listed here counts as a press, so another key that must not start a test has to be
// added to the list.
bool RemoteScreen::KeyPressesTestButton(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    // The Japanese keyboard's mode keys.
    case Qt::Key_Eisu_toggle:
    case Qt::Key_Eisu_Shift:
    case Qt::Key_Hiragana_Katakana:
    case Qt::Key_Katakana:
    case Qt::Key_Hiragana:
    case Qt::Key_Zenkaku_Hankaku:
    case Qt::Key_Zenkaku:
    case Qt::Key_Hankaku:
        return false;
    default:
        return true;
    }
}

} // namespace kdm
