#include "app/transfer_report.h"

#include "app/messages.h"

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
    if (count <= 0)
        return;
    const QString commands = count == 1 ? QStringLiteral("1 command") : QStringLiteral("%1 commands").arg(count);
    ShowMessage(session.Box, Message::TransferIncomplete, commands, session.OnLine());
}

} // namespace kdm
