#pragma once

// The REMOTE screen's logic: the twelve control inputs and ten control
// outputs with their function and parameter lists, the output switches, the
// machine control, the control test and the projector, all held in the
// image's RemoteSetup. No widget code: the window forwards each user action
// and each focus change here, and shows the view state and the lists.
//
// A list selected from code runs its handler just as the user's choice does;
// the handlers here are plain functions that the list rules call themselves,
// so nothing depends on which widget signals a refill would raise.

#include "app/display_renewal.h"
#include "app/link_session.h"
#include "scenes/combo_board.h"

#include <array>
#include <functional>
#include <optional>

namespace kdm {

inline constexpr int OutputComboBase = 20;
inline constexpr int MachineTypeComboBase = 100;
inline constexpr int ConnectionComboBase = 110;
inline constexpr int ChannelComboBase = 120;
inline constexpr int TestTargetCombo = 130;
inline constexpr int ProjectorCombo = 201;
inline constexpr int SignalComboBase = 210;
inline constexpr int TestButtonCount = 7;
inline constexpr int SignalCount = 6;
inline constexpr int ConnectionCount = 4;
inline constexpr Integer NoTestButton = -1;
inline constexpr Integer NoControlSChannel = 4;

// Where the focus went when a port's list lost it.
enum class FocusGoes { ToParameterList, Elsewhere };

class RemoteScreen {
public:
    // commit marks an edit's category and runs the write judgment; without
    // one the session does it.
    explicit RemoteScreen(LinkSession& session, std::function<void(Integer)> commit = {});

    ViewState& View() { return view_; }
    ComboBoard& Combos() { return combos_; }
    const ComboBoard& Combos() const { return combos_; }

    // The load and first fill, under WriteHold, which is cleared whatever
    // happens. A refresh that fails throws after that. Returns what the
    // refresh returns.
    bool Load();
    // Draws the settings again, as Load does; selecting what they hold is no edit.
    bool Redraw();
    // The whole refresh. True when the USER DEFINE button waits for the
    // refresh's short pause to end before it is disabled (EndUserDefinePause).
    bool RenewRemoteDisplay();
    void EndUserDefinePause();
    // The status reply's share: the input lamps and output buttons the
    // device changed.
    void RefreshFromStatus();
    // Connect without sending the parameters, on line: the model list only.
    void RenewProjectorList();

    // A list's entry chosen (by the user, or selected from code): Combo1 by index.
    void Chosen(int combo);
    // The floating parameter list: 0 inputs, 1 outputs.
    void ParameterChosen(int list);
    void PortDropDown(int combo);
    void PortArrowKey(int combo);
    void ComboGotFocus(int combo);
    void ComboLostFocus(int combo, FocusGoes towards);
    void ParameterLostFocus();
    // An ON/OFF, REMOTE POWER, test button, LOCK or own tab gaining the focus.
    void ButtonGotFocus() { SetPortLists(); }
    void OutputSwitchClicked(int output);
    void RemotePowerClicked();
    // Momentary test buttons: pressed by a mouse button or a key, released.
    void TestButtonDown(int button);
    void TestButtonUp();
    // Whether a key (a Qt key code) pressed on a test button presses it.
    static bool KeyPressesTestButton(int qtKey);

    // The Combo1 index a rule moved the focus to, once.
    std::optional<int> TakeFocusRequest() { return std::exchange(focusRequest_, std::nullopt); }

private:
    // The lists' rules
    void PortChosen(int combo);
    void MachineTypeChosen(int port);
    void ChannelChosen(int port);
    void ConnectionChosen(int channel);
    void ProjectorChosen();
    void SignalChosen(int signal);
    void ShowSub(int combo);
    void SetPortLists();
    bool ShortenLongMachineEntry(int combo);
    PortRecord& Port(int combo);
    void SelectProjectorByCode();
    const ProjectorInfo* ProjectorRowNamed(const QString& name) const;
    QString CompactEntry(int combo, Integer function, Integer sub);
    void SelectFromCode(ControlRef combo, int entry, const QString& what);
    void SetInterface(Integer interface);
    OptionListContext ListContext(int machinePort = -1) const;
    void Commit();
    RenewContext Context();
    bool RenewLists();
    bool UserDefineChosen() const;
    void RenewPorts();
    void RenewLowerHalf();

    LinkSession& session_;
    ParameterImage& image_;
    std::function<void(Integer)> commit_;
    ViewState view_;
    ComboBoard combos_;

    int currentPort_ = 0;
    bool portListOpen_ = false;
    bool portRefilling_ = false;
    bool skipSubList_ = false;
    int lastPortCombo_ = 0;
    std::array<Integer, 30> storedFunction_{};
    std::optional<int> focusRequest_;
};

} // namespace kdm
