#include "link/bulk_link.h"

#include "link/device_projector_code.h"
#include "link/read_commands.h"
#include "link/read_protocol.h"
#include "link/write_commands.h"
#include "link/write_judgment.h"

#include <cmath>
#include <utility>

namespace kdm {

int ProgressPercent(double done, double total)
{
    if (total <= 0)
        return 0;
    // nearbyint rounds in the default mode: to nearest, halves to even.
    return static_cast<int>(std::nearbyint(done / total * 100.0));
}

BulkLink::BulkLink(LinkParts parts) : parts_(std::move(parts)) {}

void BulkLink::SetBusy(bool busy) { parts_.Link.State().BulkBusy = toBoolean(busy); }

bool BulkLink::Running() const
{
    return isTrue(parts_.Link.State().BulkBusy) && isTrue(parts_.Store.Image.SystemStatus.PortOpenFlag)
        && !parts_.Link.IsEnding();
}

void BulkLink::Write(Integer kind, Integer selector, Integer sub)
{
    // One command at a time. When nothing can be sent, neither is this
    // command, and nothing counts it: the link went down or the program is
    // ending (either ends the loop at its next step), or the link is held by
    // a device restarting after its reset or by a command placed and not yet
    // sent.
    if (!parts_.Link.WaitForFreeLink())
        return;
    if (kind == WriteKind::MachineProjector) {
        ExchangeOutcome read = ExchangeOutcome::NotSent;
        const bool canGo = LearnDeviceProjectorCode(parts_.Store, [&] {
            read = Read(ReadKind::MachinePorts, 0, '0', ReplyInto::ShadowOnly);
            return read == ExchangeOutcome::Answered;
        });
        if ((!canGo && read == ExchangeOutcome::GivenUp) || !parts_.Link.WaitForFreeLink())
            return;
    }
    const QByteArray command = SetWriteCommand(Image(), parts_.Store.DeviceShadow, kind, selector, sub);
    if (command.isEmpty()) {
        // Never sent, it leaves the device and the editor differing: the
        // transfer is not complete, and says so at its end.
        ++parts_.Link.State().BulkUnsent;
        if (auto* link = parts_.Protocol.Link()) {
            const QByteArray code = WriteCommandCode(kind, sub);
            link->Note(QStringLiteral("NOT SENT %1: a value has no device code")
                           .arg(code.isEmpty() ? QString::number(kind) : QString::fromLatin1(code)));
        }
        return;
    }
    PlaceWriteCommand(parts_.Link.State(), command);
    parts_.Link.State().ReadBack.Sent({kind, selector, sub});
    // A give-up ends the command's wait; the transfer goes on.
    parts_.Link.WaitFor(parts_.Link.SendCommand());
}

ExchangeOutcome BulkLink::Read(int kind, int sub, std::uint8_t selector, ReplyInto into)
{
    if (!parts_.Link.WaitForFreeLink())
        return ExchangeOutcome::NotSent; // as for a write
    // Nothing is placed for a kind and sub that have no read command.
    if (!PlaceReadCommand(parts_.Link, kind, sub, selector, into))
        return ExchangeOutcome::NotSent;
    return parts_.Link.WaitFor(parts_.Link.SendCommand());
}

bool BulkLink::RunCommandLoop(std::span<const CommandRow> rows, const Step& step,
                              const std::function<void(int rowsDone)>& rowDone)
{
    std::size_t row = 0;
    Integer sub = 0;
    while (row < rows.size()) {
        if (!Running())
            return false;
        step(rows[row].Kind, sub);
        if (++sub > rows[row].HighestSub) {
            sub = 0;
            ++row;
            if (rowDone)
                rowDone(static_cast<int>(row));
        }
    }
    return true;
}

} // namespace kdm
