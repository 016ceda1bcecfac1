/*
 * Refuses a projector protocol that the connected device cannot run, judged by its firmware
 * version on Upload or by the highest protocol code it reports. Both checks share one refusal,
 * which shows the message and blanks DeviceVersion; only the firmware check also takes the system
 * off line.
 */
#include "app/projector_protocol.h"

#include "app/messages.h"
#include "app/run_flags.h"
#include "model/firmware_gates.h"
#include "model/projector_tables.h"
#include "model/version_value.h"

#include <QByteArrayView>

namespace kdm {

namespace {

void Reject(ParameterImage& image, ReplyState& replies, MessageBox& box)
{
    ShowMessage(box, Message::ProjectorNotSupported, QString(), isTrue(image.SystemStatus.OnLineFlag));
    replies.DeviceVersion.fill(' ');
}

double FirmwareOf(const ReplyState& replies)
{
    const auto& text = replies.DeviceVersion;
    return VersionValue(QByteArrayView(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size())));
}

} // namespace

Integer CheckUserDefineVersion(Integer mode, ParameterImage& image, ReplyState& replies, MessageBox& box)
{
    if (mode != UploadButton || image.RemoteSetup.Projector.Code != UserDefineProtocol
        || !isTrue(image.SystemStatus.OnLineFlag))
        return 1;
    if (FirmwareOf(replies) >= UserDefineFirmware)
        return 1;
    // Reject passes OnLineFlag on to the message, so the flag may be cleared only afterwards.
    Reject(image, replies, box);
    image.SystemStatus.OnLineFlag = False;
    return 0;
}

ProjectorSupport CheckProjectorSupport(ParameterImage& image, ReplyState& replies, ProjectorFormatReader& link,
                                       MessageBox& box)
{
    // Without the answer MaxProtocolCode is an earlier device's, or none.
    if (!link.ReadProjectorFormat())
        return ProjectorSupport::ReadFailed;

    // The reply holds the code as a character: '7' gives 7, so code 7 passes and code 8 is refused
    // unless it is UserDefineProtocol.
    const Integer highest = replies.MaxProtocolCode - '0';
    const Integer code = image.RemoteSetup.Projector.Code;
    if (code > highest && code != UserDefineProtocol) {
        Reject(image, replies, box);
        return ProjectorSupport::NotSupported;
    }
    return ProjectorSupport::Supported;
}

} // namespace kdm
