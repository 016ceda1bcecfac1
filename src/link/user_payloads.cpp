// Kinds 22 to 25: the user-defined projector protocol, its test and the
// automix parameters. These records already hold the characters to send.

#include "link/write_commands.h"
#include "link/write_payloads.h"
#include "model/automix_tables.h"
#include "model/user_define_record.h"

#include <algorithm>

namespace kdm::payload {

namespace {

// Power on, standby, then the five input groups.
constexpr int UserTestCodeLast = '6';

std::uint8_t CodeWithin(Integer code, Integer lowest, Integer highest)
{
    return static_cast<std::uint8_t>(std::clamp(code, lowest, highest));
}

} // namespace

QByteArray BuildUserFormat(const ParameterImage& image)
{
    const defPJ_Format& format = image.defPJ_Format;
    Frame f("CUDF", 18);
    f.SetText(4, format.Index);
    f.Set(12, CodeWithin(format.Bps, UserCodeBase, UserOptionCodeLast));
    f.Set(13, CodeWithin(format.Parity, UserCodeBase, UserOptionCodeLast));
    for (int k = 0; k < 4; ++k)
        f.Set(14 + k, CodeWithin(format.Time[k], UserCodeBase, UserWaitCodeLast));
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
    for (int w = 0; w < AutoMixWordCount; ++w) {
        const AutoMixCodeRange range = AutoMixWordRange(w);
        f.Set(4 + w, CodeWithin(image.AutoMixData[w], range.Lowest, range.Highest));
    }
    return f.Bytes();
}

} // namespace kdm::payload
