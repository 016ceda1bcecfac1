/*
 * Builds the shared session, ties its parts together and passes edits on to the write judge. An
 * edit goes through the change marking to the judge, which decides whether a command is sent. The
 * protocol and the link need each other, so the link is built on the protocol and attached to it
 * afterwards.
 */
#include "app/link_session.h"

#include "app/messages.h"
#include "model/version_value.h"

namespace kdm {

LinkSession::LinkSession(SerialControl& port, MessageBox& box, LinkEvents& events)
    : Box(box),
      Events(events),
      Protocol(Store, Tables, Replies, Edit),
      OnLineControl(Store.Image, Flags, box),
      Link(Store.Image, port, Log, events, OnLineControl, Protocol),
      Match(Store.Image.SystemStatus),
      Marking(Link.State(), Match)
{
    SetProjectorTable(Tables.ProjectorTable);
    InitMachineTypeTable(Tables.MachineTypeTable);
    Protocol.Attach(Link);
    Protocol.Connect(Link, Log);
    // The callback holds this session's address, so the session must stay where it is while the
    // judge may call it.
    Protocol.Judge()->TellSetupNotSent = [this] { ShowMessage(Box, Message::SetupNotSent, QString(), OnLine()); };
    OnLineControl.Attach(Link);
}

Exchange LinkSession::CommitEdit(Integer category)
{
    WriteJudge& judge = *Protocol.Judge();
    // Forgetting the earlier exchange first makes the answer below tell of this edit alone.
    judge.ForgetSent(category);
    // The qualifier is needed: the member of the same name hides the free function.
    kdm::CommitEdit(Marking, judge, category);
    return judge.SentFor(category);
}

void LinkSession::CommitMute(MuteKind kind, int index) { kdm::CommitMute(Marking, *Protocol.Judge(), kind, index); }

Exchange LinkSession::SendUnchanged(Integer category)
{
    WriteJudge& judge = *Protocol.Judge();
    judge.ForgetSent(category);
    kdm::SendUnchanged(Marking, judge, category);
    return judge.SentFor(category);
}

void LinkSession::Withdraw(Integer category) { Protocol.Judge()->Withdraw(category); }

void LinkSession::WriteToStoredScenes(const WriteTarget& record) { Protocol.Judge()->WriteToStoredScenes(record); }

LinkParts LinkSession::Parts()
{
    // The function handed over calls back into this session, so the parts must not outlive it.
    return {Store, Replies, Link, Protocol, [this](Integer category) { return SendUnchanged(category); }};
}

double LinkSession::FirmwareVersion() const
{
    const auto& version = Replies.DeviceVersion;
    return VersionValue(QByteArrayView(version.data(), version.size()));
}

} // namespace kdm
