// Kinds 22 to 25: the user-defined projector protocol, its test and the
// automix parameters. These records already hold the characters to send.

#include "link/write_commands.h"
#include "link/write_payloads.h"
#include "model/user_define_record.h"
#include "model/value_ranges.h"

namespace kdm::payload {

namespace {

// Power on, standby, then the five input groups.
constexpr int UserTestCodeLast = '6';

std::uint8_t CodeWithin(Integer code, ValueRange range)
{
    return static_cast<std::uint8_t>(range.Clamp(code));
}

} // namespace

QByteArray BuildUserFormat(const ParameterImage& image)
{
    const defPJ_Format& format = image.defPJ_Format;
    Frame f("CUDF", 18);
    f.SetText(4, format.Index);
    f.Set(12, CodeWithin(format.Bps, Ranges().ProtocolSpeed));
    f.Set(13, CodeWithin(format.Parity, Ranges().ProtocolParity));
    for (int k = 0; k < 4; ++k)
        f.Set(14 + k, CodeWithin(format.Time[k], Ranges().ProtocolWait));
    return f.Bytes();
}

QByteArray BuildUserCommand(const ParameterImage& image, int sub)
{
    const QByteArray code = WriteCommandCode(WriteKind::UserCommand, static_cast<Integer>(sub));
    if (code.isEmpty())
        return {};
    Frame f(code, 52);
    f.SetText(4, image.UserCommands[sub]);
    return f.Bytes();
}

// The test code names a stored command for the device to play on the
// projector; a code of no command is not sent rather than replaced.
QByteArray BuildUserTest(int sub)
{
    if (sub < UserCodeBase || sub > UserTestCodeLast)
        return {};
    Frame f("CUTS", 5);
    f.Set(4, static_cast<std::uint8_t>(sub));
    return f.Bytes();
}

QByteArray BuildAutoMixParams(const ParameterImage& image)
{
    Frame f("CAMP", 18);
    for (std::size_t w = 0; w < AutoMixWordCount; ++w)
        f.Set(4 + static_cast<int>(w), CodeWithin(image.AutoMixData[w], Ranges().AutoMixWords[w]));
    return f.Bytes();
}

} // namespace kdm::payload
