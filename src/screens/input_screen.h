#pragma once

// The INPUT screen's logic: the eight input strips (MIC 1 to 6, LINE 3 and
// LINE 4 with its sub-source) drawn from the image into a view state, their
// renewal from each status reply, the control the screen focuses when it
// opens, and every edit of a strip: each writes the image, recolours what
// shows it and commits its dirty category, which sends it when on line.

#include "app/display_renewal.h"
#include "app/link_session.h"
#include "platform/text_box.h"

#include <QChar>

#include <optional>

namespace kdm {

inline constexpr int InputStrips = 8;  // MIC 1..6, LINE 3, LINE 4
inline constexpr int InputCompLists = 6; // MIC 1..6
inline constexpr int LineFourStrip = 7;

class InputScreen {
public:
    explicit InputScreen(LinkSession& session);

    ViewState& View() { return view_; }

    // The load and activation: draws the whole screen with WriteHold set and
    // clears it whatever happens. Returns the control to focus, as the
    // InputEditorFocus code names it; nothing for a code that names no
    // control or a control that is disabled.
    std::optional<ControlRef> Load();
    std::optional<ControlRef> FocusTarget() const;
    // The whole refresh; it keeps no state of its own, so it may run inside a
    // wait of the link.
    void RenewInputDisplay();
    // The status reply's share on INPUT: meters, fader markers, lamps, the
    // mutes set on the device, the fader mode, the LINE 4 sub-source and the
    // wireless MIC 1/2 trims.
    void RefreshFromStatus();

    // The input trim: "-" (delta +1) and "+" (delta -1) step it within the
    // channel's range; a typed value is checked, cut to a whole number and
    // clamped. Strip 7 edits the selected LINE 4 sub-source. A value the
    // device reported beyond the range (LINE 3 and 4 up to +5 dBu) is shown
    // and kept until a step toward the range or a typed number changes it.
    void TrimStep(int strip, int delta);
    void TrimCommit(int strip, TextBox& box);
    // The gain limit, -10 to +10 dB, the device's +15 kept in the same way.
    void GainLimitStep(int strip, int delta);
    void GainLimitCommit(int strip, TextBox& box);
    // Switch 0 LCF, 1 FR (strips 0-5), 2 PEQ.
    void ToggleSwitch(int strip, int switchIndex);
    void ToggleMute(int strip);
    // The user's choice in a compressor list (0 OFF .. 3 HARD).
    void ChooseComp(int strip, int entry);
    // LINE 4 sub-source 0..5 (A..F); the one already chosen changes nothing.
    void ChooseSubSource(int subSource);
    // A fader let go or stepped: stores its level and returns it, for the
    // knob to stand on.
    Single FaderApplied(int strip, Single level);
    // 0 INACTIVE, 1 ACTIVE. Asks for the fader reset (message 16) and warns
    // of a level jump (message 14) first; either refused leaves the mode.
    void ChooseFaderMode(int mode);
    // "Setup...": the channel INPUT EQ is to open on.
    void StoreSetupChannel(int strip);

    // The keys a trim or gain-limit box takes: control keys, digits, signs,
    // the decimal point and comma.
    static bool EntryKeyPasses(QChar key);

private:
    void RenewConnection();
    void RenewStrip(int strip);
    void RenewLineFourSource();
    void RenewWireless(int strip);
    void RenewCompLists();
    void RenewFaderMode();
    // The faders show the levels the image holds.
    void RenewFaderLevels();
    void AlignLineMode(int strip);
    void RenewOffLineLamps(int channel);
    std::optional<int> TrimChannel(int strip) const;
    bool HasSubSource() const;
    RenewContext Context();

    LinkSession& session_;
    ParameterImage& image_;
    ViewState view_;
};

} // namespace kdm
