#pragma once

// The commands that reached the device's current settings after a scene
// recall the program has not applied yet. A status reply held back while an
// edit waits to be sent still tells of a recall on the device: every command
// sent after that reply reaches the device after the recall, and so does
// every command sent after the program's own recall command. The recall is
// applied by a later status reply, and leaves what those commands carried as
// they carried it.

#include "link/write_target.h"

#include <optional>
#include <vector>

namespace kdm {

struct DeviceShadowRecords;
struct ParameterImage;

class SentAfterRecall {
public:
    // A held status reply reports scene `reported`; `applied` is the scene
    // of the last status reply applied. Another scene than the one reported
    // before starts the record afresh: what was sent until then came before
    // that recall.
    void HeldReplyReports(Integer reported, Integer applied);
    // The judgment placed target's command. The program's recall starts the
    // record afresh; while a recall waits to be applied, a write of the
    // current settings is kept (a store writes a scene memory).
    void Sent(const WriteTarget& target);
    // The shadow, holding the recalled scene, takes back what the kept
    // commands carried, from the working records as they were before the
    // recall was copied into them.
    void PutBack(const ParameterImage& before, DeviceShadowRecords& shadow) const;
    // A status reply has been applied: the recall with it, or none.
    void Forget();

private:
    std::optional<Integer> scene_; // the recall waiting to be applied
    std::vector<WriteTarget> sent_;
};

} // namespace kdm
