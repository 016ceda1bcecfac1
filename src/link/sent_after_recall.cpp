/*
 * Keeps each write target once while a recall waits; the list holds no values, so PutBack takes
 * them from the image it is given.
 */
#include "link/sent_after_recall.h"

#include "link/change_finder.h"
#include "link/write_commands.h"

#include <algorithm>

namespace kdm {

void SentAfterRecall::HeldReplyReports(Integer reported, Integer applied)
{
    // With no recall waiting and scene 3 applied, a report of 5 starts the record; a second report
    // of 5 keeps what was sent between them.
    if (reported == scene_.value_or(applied))
        return;
    scene_ = reported;
    sent_.clear();
}

void SentAfterRecall::Sent(const WriteTarget& target)
{
    if (target.Kind == WriteKind::SceneRecall) {
        scene_ = target.Selector;
        sent_.clear();
        return;
    }
    if (scene_ && target.Kind != WriteKind::SceneStore && std::ranges::find(sent_, target) == sent_.end())
        sent_.push_back(target);
}

void SentAfterRecall::PutBack(const ParameterImage& before, DeviceShadowRecords& shadow) const
{
    for (const WriteTarget& target : sent_)
        CopySentFields(target, before, shadow);
}

void SentAfterRecall::Forget()
{
    scene_.reset();
    sent_.clear();
}

} // namespace kdm
