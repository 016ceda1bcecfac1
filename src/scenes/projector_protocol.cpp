/*
 * Decides whether the connected device can handle the chosen projector protocol, and turns a fixed
 * set of steps into character codes. Both checks read the device's replies; a refusal shows a
 * message and blanks the stored device version. CheckUserDefineVersion needs DeviceVersion to be
 * filled already, while CheckProjectorSupport asks the device itself before it judges.
 */
#include "scenes/projector_protocol.h"

#include "app/messages.h"
#include "model/firmware_gates.h"
#include "model/version_value.h"
#include "scenes/projector_tables.h"

#include <QByteArrayView>

#include <array>
#include <utility>

namespace kdm {

namespace {

void Reject(ParameterImage& image, ReplyState& replies, MessageBox& box)
{
    ShowMessage(box, ProtocolNotSupportedMessage, QString(), isTrue(image.SystemStatus.OnLineFlag));
    replies.DeviceVersion.fill(' ');
}

double FirmwareOf(const ReplyState& replies)
{
    const auto& text = replies.DeviceVersion;
    return VersionValue(QByteArrayView(reinterpret_cast<const char*>(text.data()), static_cast<qsizetype>(text.size())));
}

} // namespace

// Returns 1 to go on and 0 to refuse; only an on-line send of the user-defined protocol is tested
// at all.
Integer CheckUserDefineVersion(Integer mode, ParameterImage& image, ReplyState& replies, MessageBox& box)
{
    if (mode != SendParametersMode || image.RemoteSetup.Projector.Code != UserDefineProtocol
        || !isTrue(image.SystemStatus.OnLineFlag))
        return 1;
    if (FirmwareOf(replies) >= UserDefineFirmware)
        return 1;
    Reject(image, replies, box);
    // Cleared after Reject, which passes the flag's current state to the message.
    image.SystemStatus.OnLineFlag = False;
    return 0;
}

Integer CheckProjectorSupport(ParameterImage& image, ReplyState& replies, ProjectorFormatReader& link, MessageBox& box)
{
    // The reply overwrites the editor's format; only the shadow and
    // MaxProtocolCode are to keep what the device holds.
    const defPJ_Format editorFormat = image.defPJ_Format;
    link.ReadProjectorFormat();
    image.defPJ_Format = editorFormat;

    // The reply holds a digit character, so '5' gives 5.
    const Integer highest = replies.MaxProtocolCode - '0';
    const Integer code = image.RemoteSetup.Projector.Code;
    if (code > highest && code != UserDefineProtocol) {
        Reject(image, replies, box);
        return False;
    }
    return True;
}

std::uint8_t AttToCode(Integer att)
{
    // Only exact steps match: -6 gives 'N', while -4 falls through to 0.
    static constexpr std::array<std::pair<Integer, char>, 7> Codes{{
        {0, 'Y'}, {-3, 'S'}, {-6, 'N'}, {-9, 'K'}, {-12, 'H'}, {-15, 'E'}, {-20, '@'},
    }};
    for (const auto& [step, code] : Codes) {
        if (step == att)
            return static_cast<std::uint8_t>(code);
    }
    return 0;
}

} // namespace kdm
