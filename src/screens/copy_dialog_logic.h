#pragma once

// The copy dialog without its window: the source and the ticked targets it
// offers, and its OK, which copies, redraws the calling screen and, on line,
// sends the channels of that screen with the status replies held off.

#include "app/link_session.h"
#include "screens/channel_copy.h"

#include <functional>

namespace kdm {

// The dialog's choices between its opening and its OK. Every opening starts
// with the default source of the calling screen and no ticks.
class CopyChoice {
public:
    explicit CopyChoice(const SystemStatus& status);

    CopyChannels Channels() const { return channels_; }
    const QStringList& Entries() const { return entries_; }
    // -1 while the list is empty.
    int Source() const { return source_; }

    // A new source clears every tick; an index not in the list is ignored.
    void ChooseSource(int index);
    // The source's own box cannot be ticked, every other listed box can.
    bool CanTick(int box) const;
    // Ignored for a box that cannot be ticked.
    void SetTicked(int box, bool ticked);
    bool Ticked(int box) const;
    const CopyTargets& Targets() const { return targets_; }

private:
    CopyChannels channels_;
    QStringList entries_;
    int source_ = -1;
    CopyTargets targets_;
};

// The window steps the copy takes part in.
struct CopyWindowSteps {
    std::function<void()> HideDialog;
    // The FormatDisplay of the screen the dialog was opened from.
    std::function<void()> RedrawScreen;
};

// The OK click. False when no box is ticked: nothing is copied or sent. Else
// the copy runs with CopyBusy set (cleared again whatever happens) and the
// parameters count as changed, so that closing the program offers to save it.
bool RunChannelCopy(LinkSession& session, const CopyChoice& choice, const CopyWindowSteps& steps);

} // namespace kdm
