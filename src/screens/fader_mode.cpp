#include "screens/fader_mode.h"

#include "app/fader_jump_check.h"
#include "app/messages.h"
#include "app/transfer_report.h"
#include "link/sync_ops.h"

#include <stdexcept>

namespace kdm {

namespace {

constexpr int Strips = 8;
// The first firmware that asks for the input faders' reset.
constexpr double FaderResetFirmware = 1.05;
constexpr Single FaderOff = -99;

} // namespace

bool ChangeFaderMode(LinkSession& session, Integer mode)
{
    ParameterImage& image = session.Store.Image;
    SystemStatus& status = image.SystemStatus;
    if (mode == status.FaderMode)
        return false;
    if (mode == FaderModeActive && session.OnLine() && session.FirmwareVersion() >= FaderResetFirmware
        && session.Replies.FaderResetPending == '1') {
        if (ShowMessage(session.Box, Message::InputFadersResetQuestion, {}, true) != MsgOk)
            return false;
        if (!session.Transfers)
            throw std::logic_error("The input faders cannot be reset: the program has no bulk transfers.");
        for (std::size_t i = 0; i < Strips; ++i)
            image.InputBlock.Channel[i].Fader = FaderOff;
        RunReportingGiveUps(session, [&session] { session.Transfers->SyncDevice10(SyncOp::InputStrips, 0); });
        session.Replies.FaderResetPending = '0';
    }
    // After the reset's transfer, as it left the link: off line no device plays a jump.
    if (session.OnLine() && FaderJumpCheck(image, session.Replies)
        && ShowMessage(session.Box, Message::FaderModeWarning, {}, true) != MsgOk)
        return false;
    status.FaderMode = mode;
    return true;
}

} // namespace kdm
