// Kinds 2, 3, 8, 17, 18 and 19: the automix switch, the routing rows, the
// fader groups, the LINE 4 selection and the mutes.

#include "link/mute_numbers.h"
#include "link/write_commands.h"
#include "link/write_payloads.h"
#include "model/routing_codes.h"
#include "model/value_codes.h"

#include <algorithm>
#include <array>

namespace kdm {

namespace payload {

namespace {

constexpr int Line4SelectLast = LINE4F - LINE4A;

std::uint8_t Flags(std::span<const Boolean> flags)
{
    return FlagSetToChar(flags);
}

// Lets a flag set be listed in place. The span points into the list's temporary array, which lives
// until the end of the call, so the span must not be kept.
std::uint8_t Flags(std::initializer_list<Boolean> flags)
{
    return FlagSetToChar(std::span<const Boolean>(flags.begin(), flags.size()));
}

} // namespace

// On gives "CAMX;31C" followed by the byte 0x7F, off gives "CAMX;31@@".
QByteArray BuildAutoMixSwitch(const ParameterImage& image)
{
    const bool on = isTrue(image.AmxRecord.AutoMixOn);
    Frame f("CAMX", 9);
    f.Set(4, ';');
    f.Set(5, '3');
    f.Set(6, '1');
    f.Set(7, on ? 'C' : '@');
    f.Set(8, on ? 0x7F : '@');
    return f.Bytes();
}

// The frame holds the code in 0-3, the memory selector in 4, sixteen cross points in 5-20 and
// their on flags in 21-23. An empty result means that there is no command for this sub or
// selector.
QByteArray BuildRoutingRow(const ParameterImage& image, int selector, int sub)
{
    const QByteArray code = WriteCommandCode(WriteKind::RoutingRow, static_cast<Integer>(sub));
    const auto memory = MemorySelector(selector);
    if (code.isEmpty() || !memory)
        return {};
    // The row is indexed after the code check, which turns away a sub without a command.
    const RoutingRow& row = image.RoutingMatrix[sub];
    Frame f(code, 24);
    f.Set(4, *memory);
    for (int col = 0; col <= 9; ++col)
        f.Set(5 + col, CrossPointCode(row, static_cast<std::size_t>(col)));
    // The six-channel columns are stored L, C, R, SW, LS, RS; their
    // attenuations travel L, R, LS, RS, C, SW, their on flags as stored.
    static constexpr std::array<int, 6> SixChannelWireOrder{10, 12, 14, 15, 11, 13};
    // Position 15 + k takes the column listed at k: for k = 1 that is column 12, the stored R, at
    // position 16.
    for (std::size_t k = 0; k < SixChannelWireOrder.size(); ++k)
        f.Set(15 + static_cast<int>(k), CrossPointCode(row, static_cast<std::size_t>(SixChannelWireOrder[k])));
    const std::span<const Boolean> on(row.On);
    // The sixteen on flags are cut 6, 4 and 6, so the last character covers columns 10 to 15 in
    // stored order and must not go through SixChannelWireOrder.
    f.Set(21, Flags(on.subspan(0, 6)));
    f.Set(22, Flags(on.subspan(6, 4)));
    f.Set(23, Flags(on.subspan(10, 6)));
    return f.Bytes();
}

// The name starts at position 5 and has the eight positions up to 12, since the member flags begin
// at 13.
QByteArray BuildFaderGroup(const ParameterImage& image, int selector, int sub)
{
    const QByteArray code = WriteCommandCode(WriteKind::FaderGroup, static_cast<Integer>(sub));
    const auto memory = MemorySelector(selector);
    if (code.isEmpty() || !memory)
        return {};
    const FaderGroup& group = image.GroupTable[sub];
    // Packs count members of one side, starting at first. The array has room for six flags, so
    // count must not exceed 6; the eight members of a side therefore take two characters, 6 and 2.
    auto members = [&group](int side, int first, int count) {
        std::array<Boolean, 6> flags{};
        for (int k = 0; k < count; ++k)
            flags[k] = group.Member(side, first + k);
        return FlagSetToChar(std::span<const Boolean>(flags).first(static_cast<std::size_t>(count)));
    };
    Frame f(code, 17);
    f.Set(4, *memory);
    f.SetText(5, group.Name);
    f.Set(13, members(0, 0, 6));
    f.Set(14, members(0, 6, 2));
    f.Set(15, members(1, 0, 6));
    f.Set(16, members(1, 6, 2));
    return f.Bytes();
}

// Takes the selection from sub, not from the image: 0 to 6, the same range as the last byte of
// BuildAllMutes.
QByteArray BuildLine4Select(int sub)
{
    if (sub < 0 || sub > Line4SelectLast + 1)
        return {};
    Frame f("CSEL", 5);
    f.Set(4, DigitToChar(sub));
    return f.Bytes();
}

QByteArray BuildMute(const ParameterImage& image, int sub)
{
    // MuteField also serves as the range check: it gives nullptr for a number outside 0-27, and no
    // frame is built.
    const Boolean* mute = MuteField(image, sub);
    if (!mute)
        return {};
    Frame f("CMUT", 6);
    f.Set(4, DigitToChar(sub));
    f.Set(5, isTrue(*mute) ? 'A' : '@');
    return f.Bytes();
}

QByteArray BuildAllMutes(const ParameterImage& image, int selector)
{
    const auto memory = MemorySelector(selector);
    if (!memory)
        return {};
    auto input = [&image](int i) { return image.InputBlock.Channel[i].Switch[SwMuting]; };
    auto output = [&image](int i) { return image.OutputBlock.Channel[i].Switch[SwOutMuting]; };
    auto group = [&image](int g) { return image.GroupTable[g].Muting[0]; };
    auto speaker = [&image](int s) { return image.OutputBlock.Speaker[s].Muting[0]; };
    Frame f("CMTS", 12);
    f.Set(4, *memory);
    f.Set(5, Flags({input(0), input(1), input(2), input(3), input(4), input(5)}));
    f.Set(6, Flags({input(6), input(7)}));
    f.Set(7, Flags({output(0), output(1), output(2), output(3), output(4), output(5)}));
    f.Set(8, Flags({output(6), output(7), output(8), output(9), speaker(0), speaker(1)}));
    // The groups are split 2 and 6, not 6 and 2 as the inputs are: group 5 is the fourth flag of
    // position 10.
    f.Set(9, Flags({group(0), group(1)}));
    f.Set(10, Flags({group(2), group(3), group(4), group(5), group(6), group(7)}));
    // -1 is no sub-source ('0'); A to F go out as '1' to '6'.
    f.Set(11, DigitToChar(std::clamp<int>(image.InputBlock.Line4Select, -1, Line4SelectLast) + 1));
    return f.Bytes();
}

} // namespace payload
} // namespace kdm
