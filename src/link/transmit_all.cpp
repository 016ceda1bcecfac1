// Sending the editor's parameters as a whole: the device's input strips stay
// muted and its faders in mode 1 while its settings change under them.

#include "link/bulk_sync.h"
#include "link/dirty_categories.h"
#include "link/write_commands.h"

namespace kdm {

namespace {

constexpr Integer FaderResetAsked = '1';
constexpr Integer FaderResetDone = '0';

} // namespace

void BulkSync::SetFaderMode(Integer mode)
{
    parts_.Store.Image.SystemStatus.FaderMode = mode;
    parts_.SendUnchanged(DirtyLock);
}

void BulkSync::SendMutesBeyondTheInputStrips()
{
    link_.SetBusy(true);
    for (Integer mute = MuteOfOutput; mute < MuteNumberCount && link_.Running(); ++mute)
        link_.Write(WriteKind::Mute, 0, mute);
    link_.SetBusy(false);
}

void BulkSync::TransmitAll(Integer mode)
{
    // Between the transfers below the poll may ask for the status again.
    parts_.Replies.EditorSetUnsent = True;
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
    // The write of everything sends no all-mutes command to the current
    // settings, and no channel, speaker or group write carries a mute: the
    // device would keep its own outputs' and groups' mutes, and its status
    // would then take them over the editor's.
    if (mode == TransmitMode::Everything)
        RunFramed({.ShowsProgress = false}, [this] { SendMutesBeyondTheInputStrips(); });
    if (parts_.Replies.FaderResetPending == FaderResetAsked)
        parts_.Replies.FaderResetPending = FaderResetDone;
    parts_.Replies.EditorSetUnsent = False;
}

} // namespace kdm
