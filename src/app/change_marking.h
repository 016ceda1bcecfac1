#pragma once

// Every editing action ends the same way: it writes the image, marks its
// dirty category here and runs the write judgment, which sends the change
// when the system is on line. Marking tells the settings' match that the
// user changed them.

#include "app/settings_match.h"
#include "link/dirty_categories.h"
#include "link/link_state.h"
#include "link/mute_numbers.h"
#include "model/state_colours.h"
#include "model/system_records.h"

#include <array>

namespace kdm {

class WriteJudge;

// One pending-send mark per dirty category, True while an edit of it waits.
using DirtyFlags = std::array<Boolean, DirtyCategoryCount>;
static_assert(std::is_same_v<DirtyFlags, decltype(LinkState::DirtyFlags)>);

class ChangeMarking {
public:
    ChangeMarking(LinkState& link, SettingsMatch& match) : link_(link), match_(match) {}

    // Marks an edit of category 0-22 and notes the settings as edited.
    // Nothing happens while a screen fills its controls (WriteHold): loading
    // values into controls is no edit. A number outside 0-22 is ignored.
    void MarkDirty(Integer category);
    // Marks category 0-22 to be sent, as MarkDirty does, but notes no change:
    // a transfer sends through the ordinary write path what the image already
    // holds. False when nothing was marked.
    bool MarkForSending(Integer category);
    // A MUTING button clicked: marks the mute category, as MarkDirty does,
    // and adds the button to the mutes it sends.
    void MarkMute(MuteKind kind, int index);

    const DirtyFlags& Flags() const { return link_.DirtyFlags; }

private:
    LinkState& link_;
    SettingsMatch& match_;
};

// Every edit ends here: marks the category, then runs the write judgment.
void CommitEdit(ChangeMarking& marking, WriteJudge& judge, Integer category);
// A MUTING button clicked: marked with its mute, then judged.
void CommitMute(ChangeMarking& marking, WriteJudge& judge, MuteKind kind, int index);
// What a transfer sends through the write path: marked for sending only, then judged.
void SendUnchanged(ChangeMarking& marking, WriteJudge& judge, Integer category);

// The LOCK button's colour for a panel-lock state.
constexpr RgbColour LockButtonColour(Boolean locked)
{
    return isTrue(locked) ? LockOnColour : ButtonFaceColour;
}

// The LOCK button of every editor screen: switches the device's front-panel
// lock, marks the lock command and runs the judgment (off line the mark
// waits). Returns the colour the button takes.
RgbColour TogglePanelLock(SystemStatus& status, ChangeMarking& marking, WriteJudge& judge);

} // namespace kdm
