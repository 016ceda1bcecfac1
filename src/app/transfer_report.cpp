#include "app/transfer_report.h"

#include "app/messages.h"

#include <utility>

namespace kdm {

void RunReportingGiveUps(LinkSession& session, const std::function<void()>& transfer)
{
    Integer& giveUps = session.Link.State().BulkGiveUps;
    giveUps = 0;
    transfer();
    const Integer count = std::exchange(giveUps, 0);
    if (count <= 0)
        return;
    const QString commands = count == 1 ? QStringLiteral("1 command") : QStringLiteral("%1 commands").arg(count);
    ShowMessage(session.Box, Message::TransferIncomplete, commands, session.OnLine());
}

} // namespace kdm
