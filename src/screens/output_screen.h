#pragma once

// The OUTPUT screen's logic: the eight outputs, RECOUT 1 and 2 and the two
// speaker outputs drawn from the image into a view state, their renewal from
// each status reply, and every edit of the screen: REF LEVEL, EQ and delay
// switches, MUTING, trim, faders, the delay grid and its unit, speaker mode,
// SELECTOR and attenuation, and the fader mode. Each edit writes the image,
// recolours what shows it and commits its category, which sends it on line.

#include "app/display_renewal.h"
#include "app/link_session.h"
#include "platform/text_box.h"

#include <optional>

namespace kdm {

inline constexpr int OutputStrips = 8;   // OUTPUT 1..8
inline constexpr int OutputChannels = 10; // and RECOUT 1..2
inline constexpr int SpeakerOutputs = 2;

class OutputScreen {
public:
    explicit OutputScreen(LinkSession& session);

    ViewState& View() { return view_; }

    // The load: draws the whole screen with WriteHold set and clears it
    // whatever happens; a failing redraw throws after that.
    void Load();
    // Draws the settings again; selecting what they hold is no edit.
    void Redraw();
    // The control the focus code names, when it can take the focus: a
    // disabled control (speaker 2's attenuation in 70V LINE) gets none.
    std::optional<ControlRef> FocusTarget() const;
    // The whole redraw. The list selections run their handlers as a user's
    // choice would, so a value no entry holds is stored as the entry shown.
    void RenewOutputDisplay();
    // The status reply's share: meters, markers, lamps, device-side mutes and
    // the fader mode.
    void RefreshFromStatus();

    // The output strips (channel 0..9, strip 0..7).
    void RefLevelClick(int channel, int entry);
    void EqClick(int strip);
    void DelaySwitchClick(int strip);
    void MutingClick(int channel);
    void TrimCommit(int strip, TextBox& box);
    void TrimStep(int strip, int delta);
    // A fader released (mouse or arrow key) at level.
    void FaderRelease(int strip, Single level);

    // The delays.
    void DelayUnitClick(int entry);
    void DelayCommit(int strip, TextBox& box);
    void DelaySpin(int strip, bool up);

    // The speaker outputs (speaker 0..1).
    void SpeakerModeClick(int entry);
    void SelectorClick(int speaker, int entry);
    void AttCommit(int speaker, TextBox& box);
    // "-" (more attenuation) or "+" (less).
    void AttStep(int speaker, bool more);
    // "+" pressed: an infinite attenuation shows "oodB" again.
    void AttLessMouseDown(int speaker, TextBox& box);
    void SpeakerMutingClick(int speaker);
    // Where PageUp or PageDown in an attenuation box moves the focus.
    std::optional<ControlRef> AttPageTarget(int speaker, bool pageUp) const;

    // INACTIVE (0) or ACTIVE (1).
    void FaderModeClick(int mode);
    // "Setup...": the channel OUTPUT EQ is to open on.
    void StoreSetupChannel(int strip);

private:
    void RenewChannel(int channel);
    void RenewRefLevel(int channel);
    void RenewSpeaker(int speaker);
    void RenewSpeakerMode();
    void RenewDelayTexts();
    void RenewFaderMode();
    void ApplyLampRule(int strip);
    void RenewStripLamps(int strip);
    RenewContext Context();
    OutputChannel& Channel(int channel);
    SpeakerOut& Speaker(int speaker);

    LinkSession& session_;
    ParameterImage& image_;
    ViewState view_;
};

} // namespace kdm
