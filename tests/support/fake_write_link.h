#pragma once

// The device link as the write judgment sees it, without a port: a sent
// command is recorded and its reply marked awaited; a wait for the free link
// "receives" that reply, or lets the link go down, and can run an event (an
// edit) first.

#include "link/link_state.h"
#include "link/write_judgment.h"
#include "model/parameter_image.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <vector>

namespace kdm::test {

class FakeWriteLink : public WriteLink {
public:
    FakeWriteLink(LinkState& link, SystemStatus& status) : link_(link), status_(status) {}

    std::vector<QByteArray> Sent;
    QStringList Notes;
    bool PollOn = false;
    int Waits = 0;

    // Runs once inside the next wait, as an event handled there would.
    std::function<void()> DuringWait;
    // The next wait ends with the link down instead of a reply.
    bool LinkDropsDuringWait = false;
    // The reply status the next wait ends with (-1 valid, -3 given up).
    Integer ReplyStatus = -1;

    void SetStatusPoll(bool on) override { PollOn = on; }

    bool WaitForFreeLink() override
    {
        if (!isTrue(link_.Reply().Active))
            return true;
        ++Waits;
        if (auto event = std::exchange(DuringWait, {}))
            event();
        if (LinkDropsDuringWait) {
            status_.OnLineFlag = False;
            status_.PortOpenFlag = False;
            return false;
        }
        link_.Reply().Active = False;
        link_.Reply().Status = ReplyStatus;
        link_.InFlight.Settle(ReplyStatus == -3 ? ExchangeOutcome::GivenUp : ExchangeOutcome::Answered);
        return true;
    }

    Exchange SendCommand() override
    {
        CommRecord& send = link_.Send();
        if (!isTrue(send.Active))
            return {};
        Sent.emplace_back(reinterpret_cast<const char*>(link_.SendBuffer.data()), send.Length);
        send.Active = False;
        link_.Reply().Active = True;
        link_.Reply().Status = 0;
        return link_.InFlight.Current();
    }

    void Note(const QString& line) override { Notes << line; }

    // The device's machine and projector set-up read: what it does (the
    // reply stored, say) and whether it was answered. Unanswered by default.
    std::function<bool()> MachineSetupRead;
    int MachineSetupReads = 0;
    bool ReadMachineSetup() override
    {
        ++MachineSetupReads;
        return MachineSetupRead && MachineSetupRead();
    }

    // The status poll has placed a read whose reply is still awaited.
    void AwaitReply() { link_.Reply().Active = True; }

private:
    LinkState& link_;
    SystemStatus& status_;
};

} // namespace kdm::test
