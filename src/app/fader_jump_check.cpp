#include "app/fader_jump_check.h"

namespace kdm {

namespace {

constexpr int ModeFaders = 8;
constexpr float JumpLimit = 6.0F;

} // namespace

bool FaderJumpCheck(const ParameterImage& image, const ReplyState& replies)
{
    const Integer mode = image.SystemStatus.FaderMode;
    if (mode != 0 && mode != 1)
        return false;
    // The rise the switch would bring: towards the stored fader from INACTIVE,
    // towards the reported level from ACTIVE.
    const auto rise = [mode](Single stored, Single reported) {
        return mode == 0 ? stored - reported : reported - stored;
    };
    for (int k = 0; k < ModeFaders; ++k) {
        const auto s = static_cast<std::size_t>(k);
        if (rise(image.InputBlock.Channel[s].Fader, replies.PresentLevelIn[s]) > JumpLimit
            || rise(image.OutputBlock.Channel[s].Fader, replies.PresentLevelOut[s]) > JumpLimit)
            return true;
    }
    return false;
}

} // namespace kdm
