/*
 * Keeps a queue of mute numbers in click order and compares each with the editor's image and the
 * device's copy when asked, so the queue itself holds no mute values.
 */
#include "link/clicked_mutes.h"

#include "link/mute_numbers.h"

#include <algorithm>

namespace kdm {

namespace {

bool Differs(const ParameterImage& image, const DeviceShadowRecords& shadow, Integer mute)
{
    const Boolean* now = MuteField(image, mute);
    const Boolean* held = MuteField(shadow, mute);
    // A number for which either record yields no field counts as settled, so DropSettled removes
    // it.
    return now && held && *now != *held;
}

} // namespace

void ClickedMutes::Click(Integer mute)
{
    // Numbers outside 0 to MuteNumberCount - 1 are ignored; clicks on 5, 2, 5 leave 5, 2.
    if (mute >= 0 && mute < MuteNumberCount && std::ranges::find(mutes_, mute) == mutes_.end())
        mutes_.push_back(mute);
}

std::optional<Integer> ClickedMutes::FirstDiffering(const ParameterImage& image, const DeviceShadowRecords& shadow) const
{
    const auto first = std::ranges::find_if(mutes_, [&](Integer mute) { return Differs(image, shadow, mute); });
    return first == mutes_.end() ? std::nullopt : std::optional<Integer>(*first);
}

void ClickedMutes::DropSettled(const ParameterImage& image, const DeviceShadowRecords& shadow)
{
    std::erase_if(mutes_, [&](Integer mute) { return !Differs(image, shadow, mute); });
}

} // namespace kdm
