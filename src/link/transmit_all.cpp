// Sending the editor's parameters as a whole: the device's input strips stay
// muted and its faders in mode 1 while its settings change under them.

#include "link/bulk_sync.h"
#include "link/dirty_categories.h"
#include "link/status_poll_pause.h"

namespace kdm {

namespace {

constexpr Integer FaderResetAsked = '1';
constexpr Integer FaderResetDone = '0';

} // namespace

void BulkSync::SetFaderMode(Integer mode)
{
    parts_.Store.Image.SystemStatus.FaderMode = mode;
    // Its answer is awaited before the next transfer sets BulkBusy, so that a
    // give-up is its own: a device that has fallen silent takes the link off
    // line here, told once, instead of costing every command left a give-up.
    // The status poll waits with it, as it does through the transfers.
    const StatusPollPause pause{parts_.Link};
    parts_.Link.WaitFor(parts_.SendUnchanged(DirtyLock));
}

void BulkSync::TransmitAll(Integer mode)
{
    // Between the transfers below the poll may ask for the status again.
    parts_.Replies.EditorSetUnsent = True;
    // The editor's settings go over whatever the device holds: nothing sent
    // before counts or is read back, and the scene the device stands at once
    // they have gone is none recalled.
    parts_.Link.State().ReadBack.Forget();
    ParameterImage& image = parts_.Store.Image;
    const InputBlock kept = image.InputBlock;
    // The strips are muted in the working records only while they are sent:
    // a link lost meanwhile shows the user's mutes again.
    auto mutedMeanwhile = parts_.Link.Lent().Lend([&image, &kept] { image.InputBlock = kept; });
    for (int strip = MIC1; strip <= LINE4A; ++strip)
        image.InputBlock.Channel[strip].Switch[SwMuting] = True;
    SyncDevice10(SyncOp::InputMutes, 0);
    SetFaderMode(1);

    if (mode == TransmitMode::Everything)
        SyncWholeImage(*this, parts_.Replies.DeviceVersion, SyncOp::WriteEverything);
    else if (mode == TransmitMode::OpenedScene)
        SyncDevice10(SyncOp::OpenedScene, 0);

    SetFaderMode(0);
    mutedMeanwhile.GiveBack();
    SyncDevice10(SyncOp::InputMutes, 0);
    if (parts_.Replies.FaderResetPending == FaderResetAsked)
        parts_.Replies.FaderResetPending = FaderResetDone;
    parts_.Replies.EditorSetUnsent = False;
}

} // namespace kdm
