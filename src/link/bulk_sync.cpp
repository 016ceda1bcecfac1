// The common frame of the whole-image routines, the choice of op, and the
// partial transfers that serve every firmware.

#include "link/bulk_sync.h"

#include "link/bulk_command_lists.h"
#include "link/shadow_of_image.h"
#include "link/status_poll_pause.h"
#include "link/write_commands.h"
#include "platform/greyed_during_wait.h"

#include <optional>
#include <utility>

namespace kdm {

// Members initialise in the order they are declared: link_ takes over the parts, parts_ refers to
// the ones inside it, and scenes_ comes last because it takes link_ and progress_. Reordering the
// declarations would break this.
BulkSync::BulkSync(LinkParts parts, TransferDisplay& display)
    : link_(std::move(parts)), parts_(link_.Parts()), display_(display), scenes_(link_, display, progress_)
{
}

// Runs op between its entry and exit steps and returns when all are done. The poll pause and the
// greyed editor are local objects, so they last past AfterProgress and end in reverse order, the
// editor first.
void BulkSync::RunFramed(const Frame& frame, const std::function<void()>& op)
{
    // Each op starts from an empty plan, so scene steps counted by an earlier one do not carry
    // over.
    progress_ = {};
    const StatusPollPause pause{parts_.Link, PollRestart::Always};
    // At start-up no editor window exists yet; the AUTOMIX window is not one.
    std::optional<GreyedDuringWait> editor;
    if (!isTrue(parts_.Replies.StartupPending) && parts_.Store.Image.SystemStatus.CurrentScreen != ScreenAutomix)
        editor.emplace([this](bool greyed) { display_.SetEditorEnabled(!greyed); });
    // Calling an empty std::function throws, so both optional hooks are tested first.
    if (frame.BeforeProgress)
        frame.BeforeProgress();
    if (frame.ShowsProgress)
        display_.ShowProgress();
    op();
    if (frame.ShowsProgress)
        display_.HideProgress();
    if (frame.AfterProgress)
        frame.AfterProgress();
}

// True means the op was one of the two handled here, not that the transfer got through; callers
// use it to decide whether to look further.
bool BulkSync::RunWholeImageOp(FirmwareGeneration generation, Integer op, Integer selector)
{
    switch (op) {
    case SyncOp::WriteEverything:
        RunFramed({}, [&] { WriteEverything(generation, selector); });
        return true;
    case SyncOp::ReadEverything:
        RunFramed({}, [&] { ReadEverything(generation, selector); });
        return true;
    default:
        return false;
    }
}

void BulkSync::SyncDevice10(Integer op, Integer selector)
{
    if (RunWholeImageOp(FirmwareGeneration::Before11, op, selector))
        return;
    switch (op) {
    // Both ops send the same set; only the selector passed in tells where it goes.
    case SyncOp::SceneBlockSet:
    case SyncOp::OpenedScene:
        RunFramed({}, [&] { WriteSceneBlockSet(selector); });
        break;
    case SyncOp::ShownChannels:
        RunFramed({.ShowsProgress = false}, [&] { SendShownChannels(); });
        break;
    case SyncOp::InputStrips:
        RunFramed({.ShowsProgress = false}, [&] { SendInputRows(WriteKind::InputChannel); });
        break;
    case SyncOp::InputMutes:
        RunFramed({.ShowsProgress = false}, [&] { SendInputRows(WriteKind::Mute); });
        break;
    default:
        break; // no caller passes another op
    }
}

void BulkSync::SyncDevice11(Integer op, Integer selector)
{
    if (RunWholeImageOp(FirmwareGeneration::From11, op, selector))
        return;
    // The editor is closed before the progress dialog appears and shown again after it is hidden,
    // while the poll pause still holds. Hooks left unset are skipped by the frame.
    if (op == SyncOp::UserDefineSet)
        RunFramed({.BeforeProgress = CloseUserDefineEditor, .AfterProgress = ShowUserDefineEditorModal},
                  [&] { WriteUserDefineSet(selector); });
}

void BulkSync::SyncDevice12(Integer op, Integer selector)
{
    // The result is dropped, so any op other than 0 and 1 does nothing here.
    RunWholeImageOp(FirmwareGeneration::From12, op, selector);
}

void BulkSync::WriteSceneBlockSet(Integer selector)
{
    const auto rows = SceneBlockSetRows();
    // Must come before the loop: RunCommandLoop checks Running() before each command and would
    // stop at once without the busy flag.
    link_.SetBusy(true);
    link_.RunCommandLoop(
        rows,
        [&](Integer kind, Integer sub) {
            link_.Write(kind, selector, sub);
        },
        [&](int rowsDone) { display_.SetProgressValue(ProgressPercent(rowsDone, static_cast<double>(rows.size()))); });
    link_.SetBusy(false);
    ShadowWholeImage(parts_.Store.Image, parts_.Store.DeviceShadow, FirmwareGeneration::Before11);
}

void BulkSync::SendShownChannels()
{
    static constexpr std::array<CommandRow, 1> InputStrips{{{WriteKind::InputChannel, LINE4A}}};
    static constexpr std::array<CommandRow, 1> Outputs{{{WriteKind::OutputChannel, OutputChannelCount - 1}}};
    std::span<const CommandRow> rows;
    // The span stays empty on other screens, so the command loop below ends at once and only the
    // mute loop sends.
    switch (parts_.Store.Image.SystemStatus.CurrentScreen) {
    case ScreenInput:
    case ScreenInputEq:
        rows = InputStrips;
        break;
    case ScreenOutput:
    case ScreenOutputEq:
        rows = Outputs;
        break;
    default:
        break; // only the mutes
    }
    link_.SetBusy(true);
    link_.RunCommandLoop(rows, [&](Integer kind, Integer sub) {
        link_.Write(kind, 0, sub);
    });
    // The mutes of the input strips and of OUTPUT 1 to 8 go out even after a
    // lost link, where each fails at once.
    for (Integer mute = MuteOfInputStrip; mute < MuteOfGroup; ++mute)
        link_.Write(WriteKind::Mute, 0, mute);
    link_.SetBusy(false);
    DeviceShadowRecords& shadow = parts_.Store.DeviceShadow;
    shadow.InputBlock = parts_.Store.Image.InputBlock;
    shadow.OutputBlock = parts_.Store.Image.OutputBlock;
}

// Serves both the strips and their mutes; kind alone decides which command goes out for each sub.
void BulkSync::SendInputRows(Integer kind)
{
    // The eight input strips: mute numbers and channel subs coincide for them.
    static_assert(MuteOfInputStrip == MIC1);
    const std::array<CommandRow, 1> rows{{{kind, LINE4A}}};
    link_.SetBusy(true);
    link_.RunCommandLoop(rows, [&](Integer k, Integer sub) {
        link_.Write(k, 0, sub);
    });
    link_.SetBusy(false);
    parts_.Store.DeviceShadow.InputBlock = parts_.Store.Image.InputBlock;
}

void BulkSync::WriteUserDefineSet(Integer selector)
{
    const auto rows = UserDefineSetRows();
    // The bar counts commands here because the second row holds nearly all of them; counting rows
    // would show only two steps.
    const int total = CommandCount(rows);
    int sent = 0;
    link_.SetBusy(true);
    const bool passed = link_.RunCommandLoop(rows, [&](Integer kind, Integer sub) {
        link_.Write(kind, selector, sub);
        // The bar shows the commands before this one: 0 after the first.
        display_.SetProgressValue(ProgressPercent(sent++, total));
    });
    // The last command leaves the bar at 12 of 13, which is 92 percent, so a loop that ran to its
    // end sets 100 itself. One that stopped early leaves the bar where it was.
    if (passed)
        display_.SetProgressValue(100);
    link_.SetBusy(false);
    ParameterImage& image = parts_.Store.Image;
    parts_.Store.DeviceShadow.defPJ_Format = image.defPJ_Format;
    parts_.Store.DeviceShadow.UserCommands = image.UserCommands;
}

} // namespace kdm
