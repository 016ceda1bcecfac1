#include "scenes/scene_operations.h"

#include "app/messages.h"
#include "app/parameter_file.h"
#include "app/startup.h"
#include "app/transfer_report.h"
#include "link/sync_ops.h"
#include "model/scene_sections.h"
#include "platform/greyed_during_wait.h"
#include "scenes/scene_screen.h"

#include <QDir>

namespace kdm {

namespace {

constexpr Integer StoreQuestion = 9;
constexpr Integer ClearQuestion = 10;
constexpr Integer RecallQuestion = 13;

// Greys the screen's buttons, tab bar and menus while an operation waits for
// the device; the screen is looked up at both ends, since it may go meanwhile.
class InputHeld {
public:
    explicit InputHeld(const SceneScreenLookup& screen)
        : greyed_([&screen](bool greyed) {
              if (SceneOperationScreen* shown = screen())
                  shown->HoldInput(greyed);
          })
    {
    }

private:
    GreyedDuringWait greyed_;
};

} // namespace

SceneOperations::SceneOperations(LinkSession& session, QString programDir, SceneScreenLookup screen)
    : session_(session), image_(session.Store.Image), programDir_(std::move(programDir)), screen_(std::move(screen))
{
    WaitForDevice = [this] { session_.Link.RunOneShot(SceneWaitTickMs * SceneWaitTicks); };
}

void SceneOperations::Run(int button)
{
    const Integer scene = image_.SceneHeader.CurrentScene;
    if (scene < 1 || scene > SceneCount)
        return;
    switch (button) {
    case RecallButton: Recall(scene); break;
    case StoreButton: Store(scene); break;
    case ClearButton: Clear(scene); break;
    default: break;
    }
}

bool SceneOperations::Confirm(Integer message, int scene)
{
    return ShowMessage(session_.Box, message, QString::number(scene), session_.OnLine()) == MsgOk;
}

void SceneOperations::SetStatusPoll(bool on)
{
    if (on && session_.OnLine())
        session_.Link.StartStatusPoll();
    else
        session_.Link.StopStatusPoll();
}

void SceneOperations::Recall(int scene)
{
    if (!Confirm(RecallQuestion, scene))
        return;
    auto& header = image_.SceneHeader.SceneTable[static_cast<std::size_t>(scene - 1)].RecallFilter;
    const auto& stored = image_.SceneMemory[static_cast<std::size_t>(scene)].SceneRecord.RecallFilter;
    if (!session_.OnLine()) {
        session_.Flags.LastRecalledScene = static_cast<Integer>(scene);
        for (int k = SectionInputFunction; k <= SectionGroupFader; ++k) {
            header[static_cast<std::size_t>(k)] = stored[static_cast<std::size_t>(k)];
            if (isTrue(stored[static_cast<std::size_t>(k)]))
                RecallSceneSection(image_, k, scene);
        }
        // The working records changed; nothing waits to be sent, a connect writes them all.
        session_.Match.Edited();
    } else {
        bool recalled = false;
        {
            InputHeld held(screen_);
            // The settings change only when the device has taken the recall.
            const Exchange sent = SendSceneCommand(DirtySceneRecall);
            SetStatusPoll(false);
            WaitForDevice();
            recalled = DeviceAnswered(sent, DirtySceneRecall);
            SetStatusPoll(true);
        }
        // Unanswered, the device kept its settings: so does the editor.
        if (recalled) {
            session_.Match.Edited();
            session_.Flags.LastRecalledScene = static_cast<Integer>(scene);
            header = stored;
            for (int k = SectionInputFunction; k <= SectionGroupFader; ++k)
                if (isTrue(stored[static_cast<std::size_t>(k)]))
                    RecallSceneSection(image_, k, scene);
        }
    }
    Finish(scene);
}

void SceneOperations::Store(int scene)
{
    if (!Confirm(StoreQuestion, scene))
        return;
    const auto s = static_cast<std::size_t>(scene - 1);
    SceneRecord& header = image_.SceneHeader.SceneTable[s];
    const SceneRecord headerBefore = header;
    const Boolean emptyBefore = image_.SceneEmpty[s];
    const SceneBlock memoryBefore = image_.SceneMemory[static_cast<std::size_t>(scene)];
    header.RecallFilter = session_.Flags.RecallFilterState;
    header.Name = session_.Flags.SceneNameEdit;
    {
        InputHeld held(screen_);
        image_.SceneEmpty[s] = False;
        // Every group is stored whatever the filter says; the filter only governs recalls.
        image_.SceneMemory[static_cast<std::size_t>(scene)].SceneRecord.RecallFilter = header.RecallFilter;
        for (int k = SectionInputFunction; k <= SectionGroupFader; ++k)
            StoreSceneSection(image_, k, scene);
        if (!session_.OnLine()) {
            // The scene memories changed; nothing waits to be sent, a connect writes them all.
            session_.Match.Edited();
        } else {
            // The settings change only when the device has taken the store.
            const Exchange sent = SendSceneCommand(DirtySceneStore);
            SetStatusPoll(false);
            WaitForDevice();
            if (!DeviceAnswered(sent, DirtySceneStore)) {
                // The device's scene stays as it was: so does the editor's.
                header = headerBefore;
                image_.SceneEmpty[s] = emptyBefore;
                image_.SceneMemory[static_cast<std::size_t>(scene)] = memoryBefore;
                SetStatusPoll(true);
            } else {
                session_.Match.Edited();
                if (session_.Transfers) {
                    // The scene write restarts the status poll when it ends.
                    RunReportingGiveUps(session_, [this, scene] {
                        session_.Transfers->SyncDevice10(SyncOp::SceneBlockSet, static_cast<Integer>(scene));
                    });
                } else {
                    SetStatusPoll(true);
                }
            }
        }
    }
    Finish(scene);
}

bool SceneOperations::ResetSceneFromInitial(int scene)
{
    FileScratchRecords& scratch = session_.Store.FileScratch;
    const QString path = QDir(programDir_).filePath(QString::fromLatin1(StartupFileName));
    // Read as start-up reads it: a file of another size than it declares is none to clear from.
    if (const std::optional<FileError> error = LoadSceneFromWholeFile(scratch, path, scene - 1)) {
        session_.Box.Show(error->text(), {MessageButtons::Ok, MessageIcon::None}, MessageTitle.toString());
        return false;
    }
    const auto s = static_cast<std::size_t>(scene - 1);
    image_.SceneHeader.SceneTable[s] = scratch.SceneHeader.SceneTable[s];
    SceneBlock& block = image_.SceneMemory[static_cast<std::size_t>(scene)];
    block.InputBlock = scratch.SceneBlock.InputBlock;
    block.RoutingMatrix = scratch.SceneBlock.RoutingMatrix;
    block.OutputBlock = scratch.SceneBlock.OutputBlock;
    block.GroupTable = scratch.SceneBlock.GroupTable;
    return true;
}

void SceneOperations::Clear(int scene)
{
    if (!Confirm(ClearQuestion, scene))
        return;
    const auto s = static_cast<std::size_t>(scene - 1);
    SceneRecord& header = image_.SceneHeader.SceneTable[s];
    SceneBlock& memory = image_.SceneMemory[static_cast<std::size_t>(scene)];
    const SceneRecord headerBefore = header;
    const SceneBlock memoryBefore = memory;
    const Boolean emptyBefore = image_.SceneEmpty[s];
    if (!ResetSceneFromInitial(scene))
        return;
    header.RecallFilter.fill(False);
    memory.SceneRecord.RecallFilter.fill(False);
    image_.SceneEmpty[s] = True;
    if (!session_.OnLine()) {
        session_.Match.Edited();
    } else {
        InputHeld held(screen_);
        // The scene command carries the cleared header; the settings change
        // only when the device has taken it.
        if (DeviceAnswered(SendSceneCommand(DirtySceneClear), DirtySceneClear)) {
            session_.Match.Edited();
        } else {
            // The device still stores the scene: so does the editor.
            header = headerBefore;
            memory = memoryBefore;
            image_.SceneEmpty[s] = emptyBefore;
        }
    }
    if (SceneOperationScreen* shown = screen_()) {
        shown->Redraw();
        shown->FocusScene(scene);
    }
}

Exchange SceneOperations::SendSceneCommand(Integer category)
{
    const Exchange sent = session_.SendUnchanged(category);
    // The device's pause counts from the command it is given.
    session_.Link.WaitUntilSent(sent);
    return sent;
}

bool SceneOperations::DeviceAnswered(const Exchange& sent, Integer category)
{
    session_.Link.WaitFor(sent);
    const bool answered = session_.OnLine() && sent.Answered();
    // Undone in the editor, the operation must not reach the device later.
    if (!answered)
        session_.Withdraw(category);
    return answered;
}

void SceneOperations::Finish(int scene)
{
    if (SceneOperationScreen* shown = screen_()) {
        shown->Redraw();
        shown->FocusScene(scene);
    }
}

} // namespace kdm
