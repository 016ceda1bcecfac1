/*
 * Moves one scene memory by way of the image's working records. A write recalls the scene's
 * sections into them and then sends the rows; a read fills them row by row and then stores the
 * sections. Both directions overwrite the working records, and status polling stays paused until
 * the transfer returns.
 */
#include "link/scene_transfer.h"

#include "link/bulk_command_lists.h"
#include "link/status_poll_pause.h"
#include "model/scene_sections.h"

namespace kdm {

namespace {

constexpr int FirstRecallSection = SectionInputFunction;
constexpr int LastRecallSection = SectionGroupFader;

} // namespace

SceneTransfer::SceneTransfer(BulkLink& link, TransferDisplay& display, BulkProgress& progress)
    : link_(link), display_(display), progress_(progress)
{
}

void SceneTransfer::RowDone()
{
    ++progress_.Step;
    display_.SetProgressValue(ProgressPercent(progress_.Step, progress_.Total));
}

void SceneTransfer::TransferScene(Integer op, Integer scene)
{
    const StatusPollPause pause{link_.Parts().Link, PollRestart::Always};
    ParameterImage& image = link_.Image();
    const int memory = scene + 1;
    const auto rowDone = [this](int) { RowDone(); };

    if (op == SceneWriteOp) {
        for (int section = FirstRecallSection; section <= LastRecallSection; ++section)
            RecallSceneSection(image, section, memory);
        // The automix switch is no part of a scene: every scene sends the working one.
        link_.RunCommandLoop(SceneWriteRows(), [&](Integer kind, Integer sub) {
            link_.Write(kind, static_cast<Integer>(memory), sub);
        }, rowDone);
    } else if (op == SceneReadOp) {
        // The selector is one character counted on from '0', past the digits: scene 0 is memory 1
        // and gives '1', scene 19 is memory 20 and gives 'D'.
        const auto selector = static_cast<std::uint8_t>('0' + memory);
        link_.RunCommandLoop(SceneReadRows(), [&](Integer kind, Integer sub) {
            link_.Read(kind, sub, selector);
        }, rowDone);
        for (int section = FirstRecallSection; section <= LastRecallSection; ++section)
            StoreSceneSection(image, section, memory);
    }
}

} // namespace kdm
