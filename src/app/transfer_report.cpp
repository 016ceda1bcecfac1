#include "app/transfer_report.h"

#include "app/messages.h"
#include "link/firmware_generation.h"

#include <utility>

namespace kdm {

void RunReportingGiveUps(LinkSession& session, const std::function<void()>& transfer)
{
    session.Link.State().BulkGiveUps = 0;
    transfer();
    ReportGiveUps(session);
}

void ReportGiveUps(LinkSession& session)
{
    const Integer count = std::exchange(session.Link.State().BulkGiveUps, 0);
    if (count <= 0 || !session.OnLine())
        return;
    // A device that fell silent part way answers nothing afterwards either:
    // it is gone, and the link going off line says so. The count would be a
    // second box telling less.
    session.Link.ReadStatusNow();
    if (!session.OnLine())
        return;
    const QString commands = count == 1 ? QStringLiteral("1 command") : QStringLiteral("%1 commands").arg(count);
    ShowMessage(session.Box, Message::TransferIncomplete, commands, session.OnLine());
}

bool ReadWholeDevice(LinkSession& session, BulkTransfers& transfers)
{
    bool answered = false;
    RunReportingGiveUps(session, [&] {
        SyncWholeImage(transfers, session.Replies.DeviceVersion, SyncOp::ReadEverything);
        answered = session.Link.State().BulkGiveUps == 0;
    });
    const bool complete = answered && session.OnLine();
    if (complete)
        session.Match.MatchDevice();
    else
        session.Match.MatchNothing();
    return complete;
}

} // namespace kdm
