/*
 * Joins the read protocol, the write judgment and the owed feedback stop to one link controller.
 * Connect creates the port and the judge; before it, WriteJudgment does nothing and replies are
 * only stored. When a status read is asked for, an owed stop takes that turn. A reply goes to the
 * read protocol first, then to the stop, and may start the judgment again.
 */
#include "link/device_protocol.h"

#include "link/read_commands.h"

namespace kdm {

ControllerWriteLink::ControllerWriteLink(LinkController& link, const SystemStatus& status, CommLog& log)
    : link_(link), status_(status), log_(log)
{
}

void ControllerWriteLink::SetStatusPoll(bool on)
{
    if (on)
        link_.StartStatusPoll();
    else
        link_.StopStatusPoll();
}

bool ControllerWriteLink::WaitForFreeLink()
{
    // The flag is read after the wait, because the link may go off line during it.
    return link_.WaitForFreeLink() && isTrue(status_.OnLineFlag);
}

Exchange ControllerWriteLink::SendCommand()
{
    return link_.SendCommand();
}

void ControllerWriteLink::Note(const QString& line)
{
    if (!log_.DebugMode)
        return;
    log_.AddLine(SentHexList, line);
    log_.AddLine(SentTextList, line);
}

bool ControllerWriteLink::ReadMachineSetup() { return Read(ReadKind::MachinePorts, ReplyInto::ShadowOnly); }

bool ControllerWriteLink::ReadProjectorFormat()
{
    // The poll is still stopped on return, whatever the outcome; SetStatusPoll starts it again.
    link_.StopStatusPoll();
    return Read(ReadKind::ProjectorFormat, ReplyInto::ShadowOnly);
}

bool ControllerWriteLink::Read(int kind, ReplyInto into)
{
    // A status read may still be awaited; this read goes after it.
    if (!link_.WaitForFreeLink())
        return false;
    // Stays NotSent when the read cannot be placed, so the Awaited test below returns false.
    Exchange read;
    if (PlaceReadCommand(link_, kind, 0, '0', into))
        read = link_.SendCommand();
    if (!read.Awaited() || !isTrue(status_.PortOpenFlag))
        return false;
    // The port is tested a second time because it may close during the wait.
    return link_.WaitFor(read) == ExchangeOutcome::Answered && isTrue(status_.PortOpenFlag);
}

DeviceProtocol::DeviceProtocol(ImageStore& store, EquipmentTables& tables, ReplyState& state, EditContext& context)
    : ReadProtocol(store, tables, state), FeedbackStop(store.Image), store_(store), context_(context)
{
}

void DeviceProtocol::Connect(LinkController& link, CommLog& log)
{
    Attach(link);
    link_ = &link;
    // The judge is handed *port_, so the port has to exist first.
    port_ = std::make_unique<ControllerWriteLink>(link, store_.Image.SystemStatus, log);
    judge_ = std::make_unique<WriteJudge>(store_, link.State(), *port_, context_);
}

void DeviceProtocol::WriteJudgment()
{
    if (judge_)
        judge_->WriteJudgment();
}

bool DeviceProtocol::PlaceStatusRead()
{
    if (link_ && FeedbackStop.Place(link_->State()))
        return true;
    return ReadProtocol::PlaceStatusRead();
}

void DeviceProtocol::StoreReply(Integer kind, Integer sub)
{
    // Worked out before the reply is stored, so that it rests on the state the reply arrived in.
    const bool readBack = link_ && kind != ReadKind::WriteAck && link_->State().AnswerInto == ReplyInto::ReadBack;
    ReadProtocol::StoreReply(kind, sub);
    if (link_)
        FeedbackStop.NoteReply(link_->State());
    // A name the device holds otherwise than the user gave it goes again.
    if (readBack && judge_ && AnyEditPending(link_->State()))
        judge_->WriteJudgment();
}

} // namespace kdm
