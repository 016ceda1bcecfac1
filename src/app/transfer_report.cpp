#include "app/transfer_report.h"

#include "app/settings_message.h"
#include "link/firmware_generation.h"

#include <utility>

namespace kdm {

void RunReportingGiveUps(LinkSession& session, const std::function<void()>& transfer)
{
    session.Link.State().BulkGiveUps = 0;
    session.Link.State().BulkUnsent = 0;
    transfer();
    ReportGiveUps(session);
}

namespace {

QString Commands(Integer count)
{
    return count == 1 ? QStringLiteral("1 command") : QStringLiteral("%1 commands").arg(count);
}

} // namespace

void ReportGiveUps(LinkSession& session)
{
    const Integer unanswered = std::exchange(session.Link.State().BulkGiveUps, 0);
    const Integer unsent = std::exchange(session.Link.State().BulkUnsent, 0);
    if ((unanswered <= 0 && unsent <= 0) || !session.OnLine())
        return;
    if (unanswered > 0) {
        // A device that fell silent part way answers nothing afterwards
        // either: it is gone, and the link going off line says so. The count
        // would be a second box telling less.
        session.Link.ReadStatusNow();
        if (!session.OnLine())
            return;
        ShowOverSettings(session, Message::TransferIncomplete, Commands(unanswered));
    }
    if (unsent > 0)
        ShowOverSettings(session, Message::TransferUnsent, Commands(unsent));
}

bool ReadWholeDevice(LinkSession& session, BulkTransfers& transfers)
{
    // From its first step the read replaces the settings part by part: until
    // it is complete they are a mix that matches nothing. Settled before the
    // read, so that the title and the changed mark behind whatever is said
    // meanwhile or after (the link lost, commands unanswered) tell of the
    // settings the screen behind it shows, and Exit asks about them if the
    // user quits there.
    session.Match.MatchNothing();
    bool complete = false;
    RunReportingGiveUps(session, [&] {
        SyncWholeImage(transfers, session.Replies.DeviceVersion, SyncOp::ReadEverything);
        const LinkState& state = session.Link.State();
        complete = state.BulkGiveUps == 0 && state.BulkUnsent == 0 && session.OnLine();
        if (complete)
            session.Match.MatchDevice();
    });
    return complete;
}

} // namespace kdm
