#include "screens/copy_dialog_logic.h"

#include "app/transfer_report.h"
#include "link/sync_ops.h"

namespace kdm {

namespace {

// The status refresh leaves the image alone while this is alive; a failure
// during the send must not leave it ignoring the device for good.
class CopyBusyHold {
public:
    explicit CopyBusyHold(Boolean& flag) : flag_(flag) { flag_ = True; }
    ~CopyBusyHold() { flag_ = False; }
    CopyBusyHold(const CopyBusyHold&) = delete;
    CopyBusyHold& operator=(const CopyBusyHold&) = delete;

private:
    Boolean& flag_;
};

// The current settings, as opposed to a scene memory.
constexpr Integer CurrentSettingsSelector = 0;

void Call(const std::function<void()>& step)
{
    if (step)
        step();
}

} // namespace

CopyChoice::CopyChoice(const SystemStatus& status)
    : channels_(CopyChannelsFor(status.CurrentScreen)), entries_(CopyEntries(channels_))
{
    ChooseSource(DefaultCopySource(status));
}

void CopyChoice::ChooseSource(int index)
{
    if (index < 0 || index >= entries_.size())
        return;
    source_ = index;
    targets_.reset();
}

bool CopyChoice::CanTick(int box) const
{
    return source_ >= 0 && box >= 0 && box < entries_.size() && box != source_;
}

void CopyChoice::SetTicked(int box, bool ticked)
{
    if (CanTick(box))
        targets_.set(static_cast<std::size_t>(box), ticked);
}

bool CopyChoice::Ticked(int box) const
{
    return box >= 0 && box < CopyChannelCount && targets_.test(static_cast<std::size_t>(box));
}

bool RunChannelCopy(LinkSession& session, const CopyChoice& choice, const CopyWindowSteps& steps)
{
    if (choice.Targets().none() || choice.Source() < 0)
        return false;
    CopyBusyHold busy(session.Replies.CopyBusy);
    Call(steps.HideDialog);

    ParameterImage& image = session.Store.Image;
    CopyChannelSettings(image, choice.Channels(), choice.Source(), choice.Targets());
    // No dirty category is marked (on line the whole screen is sent below),
    // but the parameters differ from their file all the same.
    session.Match.Edited();
    const bool onLine = session.OnLine();
    if (!onLine)
        RefreshCopiedChannelLamps(image, choice.Channels());
    Call(steps.RedrawScreen);

    if (onLine && session.Transfers)
        RunReportingGiveUps(session, [&session] {
            session.Transfers->SyncDevice10(SyncOp::ShownChannels, CurrentSettingsSelector);
        });
    return true;
}

} // namespace kdm
