#include "app/link_session.h"

#include "model/version_value.h"

namespace kdm {

LinkSession::LinkSession(SerialControl& port, MessageBox& box, LinkEvents& events)
    : Box(box),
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
    OnLineControl.Attach(Link);
}

void LinkSession::CommitEdit(Integer category) { kdm::CommitEdit(Marking, *Protocol.Judge(), category); }

void LinkSession::SendUnchanged(Integer category) { kdm::SendUnchanged(Marking, *Protocol.Judge(), category); }

void LinkSession::WriteToStoredScenes(const WriteTarget& record) { Protocol.Judge()->WriteToStoredScenes(record); }

LinkParts LinkSession::Parts()
{
    return {Store, Replies, Link, Protocol, [this](Integer category) { SendUnchanged(category); }};
}

double LinkSession::FirmwareVersion() const
{
    const auto& version = Replies.DeviceVersion;
    return VersionValue(QByteArrayView(version.data(), version.size()));
}

} // namespace kdm
