/*
 * Judges an opened file against the connected device in three steps: the user-define protocol
 * against the firmware, the projector protocol against the device, then the machine types of the
 * ports. Each step asks again whether the system is on line, so once one has taken the link down
 * the later ones only reset their flag. The outcome is left in the session's flags.
 */
#include "app/file_open_checks.h"

#include "app/messages.h"
#include "model/firmware_gates.h"
#include "model/projector_tables.h"

namespace kdm {

namespace {

// The user is asked before the link goes.
void RefuseProtocol(LinkSession& session)
{
    // The on-line switch was built on these same flags, so they are set before it is called.
    session.Flags.VersionRejected = True;
    session.Flags.ConfirmOffLine = True;
    session.OnLineControl.GoOffLine(nullptr);
}

void CheckUserDefineFirmware(LinkSession& session)
{
    session.Flags.VersionRejected = False;
    if (!session.OnLine() || session.Store.Image.RemoteSetup.Projector.Code != UserDefineProtocol
        || session.FirmwareVersion() >= UserDefineFirmware)
        return;
    ShowMessage(session.Box, Message::ProjectorNotSupported, QString(), true);
    RefuseProtocol(session);
}

void CheckProtocolSupport(LinkSession& session, ProjectorFormatReader& projector)
{
    session.Flags.VersionRejected = False;
    if (!session.OnLine())
        return;
    // From this firmware on, the support check decides with the device's replies; before it, a
    // fixed limit on the protocol code does.
    if (session.FirmwareVersion() >= UserDefineFirmware) {
        // Shows message 17 itself when the device lacks the protocol.
        if (CheckProjectorSupport(session.Store.Image, session.Replies, projector, session.Box)
            != ProjectorSupport::Supported)
            RefuseProtocol(session);
    } else if (session.Store.Image.RemoteSetup.Projector.Code > EarlyProtocolLimit) {
        ShowMessage(session.Box, Message::ProjectorNotSupported, QString(), true);
        RefuseProtocol(session);
    }
}

void CheckMachineTypes(LinkSession& session)
{
    session.Flags.ProjectorRejected = False;
    if (!session.OnLine())
        return;
    const Integer limit = MachineTypeLimitFor(session.FirmwareVersion(), session.Replies.MachineTypeLimit);
    // Every port above the limit is reported; the link goes at the first, without a question.
    for (const MachinePort& port : session.Store.Image.RemoteSetup.Machine.Port) {
        if (port.Type <= limit)
            continue;
        // The on-line state is read anew because the first refusal may have ended the link while
        // the loop goes on. With a limit of 5, ports of type 6, 3 and 7 give two messages.
        ShowMessage(session.Box, Message::MachineTypeNotSupported, QString(), session.OnLine());
        session.Flags.VersionRejected = True;
        session.Flags.ConfirmOffLine = False;
        session.OnLineControl.GoOffLine(nullptr);
    }
}

} // namespace

void CheckOpenedFile(LinkSession& session, ProjectorFormatReader& projector)
{
    CheckUserDefineFirmware(session);
    CheckProtocolSupport(session, projector);
    CheckMachineTypes(session);
}

} // namespace kdm
