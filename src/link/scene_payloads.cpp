// Kinds 9 to 13, 20 and 21: the information text, scene recall and store,
// the feedback-reducer set-up, the lock, the scene-recall keys and the reset.

#include "link/write_commands.h"
#include "link/write_payloads.h"
#include "model/value_codes.h"
#include "model/value_ranges.h"

#include <algorithm>

namespace kdm::payload {

namespace {

constexpr int FeedbackChannelLast = MIC6;
constexpr std::uint8_t FeedbackStopCode = '7';
// The all-groups filter: all five bits of both filter bytes, no empty mark.
constexpr std::uint8_t AllGroupsFilter = '_';

} // namespace

QByteArray BuildInfoText(const ParameterImage& image)
{
    const SceneHeader& header = image.SceneHeader;
    Frame f("CINF", 133);
    f.Set(4, DigitToChar(Ranges().PowerOnSetting.Clamp(header.PowerOnSetting)));
    f.SetText(5, header.InfoText);
    return f.Bytes();
}

QByteArray BuildSceneRecall(int scene)
{
    const auto selector = SceneSelector(scene);
    if (!selector)
        return {};
    Frame f("CRCL", 5);
    f.Set(4, *selector);
    return f.Bytes();
}

QByteArray BuildSceneStore(const ParameterImage& image, int scene)
{
    const auto selector = SceneSelector(scene);
    if (!selector)
        return {};
    const SceneRecord& record = image.SceneHeader.SceneTable[scene - 1];
    Frame f("CSTR", 15);
    f.Set(4, *selector);
    // Unlike every other name on the wire, a scene name never carries a NUL.
    NameText name = record.Name;
    std::ranges::replace(name, std::uint8_t{0}, std::uint8_t{' '});
    f.SetText(5, name);
    const auto& filter = record.RecallFilter;
    if (isTrue(filter[0])) {
        f.Set(13, AllGroupsFilter);
        f.Set(14, AllGroupsFilter);
    } else {
        const std::array<Boolean, 6> first{filter[1], filter[2], filter[3], filter[4], filter[5],
                                          image.SceneEmpty[scene - 1]};
        f.Set(13, FlagSetToChar(first));
        f.Set(14, FlagSetToChar(std::span(filter).subspan(6, 5)));
    }
    return f.Bytes();
}

QByteArray BuildFeedbackSetup(const ParameterImage& image, int sub)
{
    std::uint8_t code = 0;
    if (sub == 0) {
        code = FeedbackStopCode;
    } else if (sub == 1) {
        // Only MIC 1 to MIC 6 have a feedback reducer; a start for any other
        // channel would reach the device as the stop code or beyond.
        const Integer channel = image.SystemStatus.InputEqChannel;
        if (channel < 0 || channel > FeedbackChannelLast)
            return {};
        code = DigitToChar(channel + 1);
    } else {
        return {};
    }
    Frame f("CFRS", 5);
    f.Set(4, code);
    return f.Bytes();
}

QByteArray BuildLock(const ParameterImage& image)
{
    const SystemStatus& status = image.SystemStatus;
    const std::array<Boolean, 2> flags{toBoolean(status.FaderMode == 1), status.PanelLockFlag};
    Frame f("CLCK", 5);
    f.Set(4, FlagSetToChar(flags));
    return f.Bytes();
}

QByteArray BuildRecallAssign(const ParameterImage& image)
{
    Frame f("CRSA", 8);
    for (int k = 0; k < 4; ++k)
        f.Set(4 + k, static_cast<std::uint8_t>(Ranges().SceneRecallKey.Clamp(image.SceneHeader.SceneRecall[k])));
    return f.Bytes();
}

QByteArray BuildReset()
{
    return Frame("CRST", 4).Bytes();
}

} // namespace kdm::payload
