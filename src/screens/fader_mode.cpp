#include "screens/fader_mode.h"

#include "app/messages.h"
#include "link/sync_ops.h"

#include <stdexcept>

namespace kdm {

namespace {

constexpr Integer FaderJumpMessage = 14;
constexpr Integer FaderResetMessage = 16;
constexpr Single JumpLimit = 6;
constexpr int Strips = 8;
// The first firmware that asks for the input faders' reset.
constexpr double FaderResetFirmware = 1.05;
constexpr Single FaderOff = -99;

} // namespace

bool FaderJumpCheck(const ParameterImage& image, const ReplyState& replies, Integer mode)
{
    if (mode != FaderModeInactive && mode != FaderModeActive)
        return false;
    const auto jumps = [mode](Single fader, Single reported) {
        return mode == FaderModeInactive ? fader - reported > JumpLimit : reported - fader > JumpLimit;
    };
    for (std::size_t i = 0; i < Strips; ++i) {
        if (jumps(image.InputBlock.Channel[i].Fader, replies.PresentLevelIn[i])
            || jumps(image.OutputBlock.Channel[i].Fader, replies.PresentLevelOut[i]))
            return true;
    }
    return false;
}

bool ChangeFaderMode(LinkSession& session, Integer mode)
{
    ParameterImage& image = session.Store.Image;
    SystemStatus& status = image.SystemStatus;
    if (mode == status.FaderMode)
        return false;
    const bool onLine = session.OnLine();
    if (mode == FaderModeActive && onLine && session.FirmwareVersion() >= FaderResetFirmware
        && session.Replies.FaderResetPending == '1') {
        if (ShowMessage(session.Box, FaderResetMessage, {}, onLine) != MsgOk)
            return false;
        if (!session.Transfers)
            throw std::logic_error("The input faders cannot be reset: the program has no bulk transfers.");
        for (std::size_t i = 0; i < Strips; ++i)
            image.InputBlock.Channel[i].Fader = FaderOff;
        session.Transfers->SyncDevice10(SyncOp::InputStrips, 0);
        session.Replies.FaderResetPending = '0';
    }
    if (onLine && FaderJumpCheck(image, session.Replies, status.FaderMode)
        && ShowMessage(session.Box, FaderJumpMessage, {}, onLine) != MsgOk)
        return false;
    status.FaderMode = mode;
    return true;
}

} // namespace kdm
