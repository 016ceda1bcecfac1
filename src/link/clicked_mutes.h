#pragma once

// The MUTING buttons the user clicked whose mute has not reached the device
// yet: the edits of the mute category. A click made while the device cannot
// take commands (a refusal series) waits here with the clicks after it, so
// that each goes, one mute command each, in the order of the clicks. Only a
// clicked mute goes: a mute the device holds otherwise without a click (its
// status shown on a screen that leaves the mutes as they were) is not the
// user's edit.

#include "model/primitives.h"

#include <optional>
#include <vector>

namespace kdm {

struct DeviceShadowRecords;
struct ParameterImage;

class ClickedMutes {
public:
    // Mute number `mute` was clicked; a mute clicked before keeps its place.
    void Click(Integer mute);
    // The first clicked mute that the editor holds otherwise than the
    // device's copy; nothing when every clicked mute is settled.
    std::optional<Integer> FirstDiffering(const ParameterImage& image, const DeviceShadowRecords& shadow) const;
    // Forgets the clicked mutes the device's copy holds as the editor does:
    // sent, or clicked back before they went. A later difference there is
    // not the user's click.
    void DropSettled(const ParameterImage& image, const DeviceShadowRecords& shadow);
    void Forget() { mutes_.clear(); }

    // In the order of their first clicks.
    const std::vector<Integer>& InOrder() const { return mutes_; }

private:
    std::vector<Integer> mutes_;
};

} // namespace kdm
