#pragma once

// The BLOCK screen's logic: the whole signal chain drawn from the image into
// a view state, the renewal of its meters, faders, mutes and lamps from each
// status reply, the doors its blocks open to the other editors, and the 25
// channel names typed in place. Apart from the names and the range of the
// MIC 5/6 sensitivity it changes nothing in the image.

#include "app/link_session.h"
#include "app/display_renewal.h"
#include "screens/name_entry.h"

#include <optional>

namespace kdm {

inline constexpr int BlockNameBoxes = 25;

// Where a click on a block leads, and what the opened screen focuses.
struct BlockLaunch {
    ScreenId Target;
    // AUTOMATIC MIXER: ROUTING's automix ON button takes the focus.
    bool FocusAutoMixOn = false;
};

class BlockScreen {
public:
    BlockScreen(LinkSession& session, Beeper& beeper);

    ViewState& View() { return view_; }

    // The load: draws the whole screen with WriteHold set, and clears it
    // whatever happens. Returns true on the first BLOCK of the run, whose
    // window is to be centred. A refresh that fails throws after WriteHold
    // has been cleared.
    bool Load();
    // The whole refresh; a stored choice that names no list entry throws,
    // leaving what was drawn before it.
    void RenewBlockDisplay();
    // After the connect dialog: the whole refresh after a Download;
    // otherwise, on line with firmware before 1.2, only the COMP blocks, which
    // then follow the automix switch alone.
    void RedrawAfterConnect(Integer connectResult);
    // The status reply's share on BLOCK: meters, faders, device-side mutes,
    // LINE 4 lamps, PROTECTION and CLIP, the MIC 1/2 level blocks.
    void RefreshFromStatus();

    // The screen a click on control leads to, after storing the focus code
    // or channel it hands over; nothing for a control that opens nothing.
    static std::optional<BlockLaunch> LaunchTarget(ControlRef control);
    void StoreLaunchCodes(ControlRef control);

    // Name boxes 0..24. GotFocus returns the text the box shows, trimmed
    // (to be selected in full).
    QString NameGotFocus(const QString& typed) const;
    NameEntry& Names() { return names_; }
    // Enter commits always; leaving the box commits a changed name only.
    void NameEnter(int box, const QString& typed);
    void NameLostFocus(int box, const QString& typed);

private:
    void RenewInputs();
    void RenewCompBlock(int mic);
    void RenewProjectorInputs();
    void RenewOutputs();
    void RenewSpeakerOuts();
    void RenewSpeakerMode();
    void CommitName(int box, const QString& typed);
    RenewContext Context();

    LinkSession& session_;
    ParameterImage& image_;
    NameEntry names_;
    ViewState view_;
};

} // namespace kdm
