#include "model/reply_check.h"

#include "model/machine_setup_codes.h"

#include <initializer_list>
#include <stdexcept>

namespace kdm {
namespace {

// A bound string is written as runs of text, so that long name fields read as
// "48 x !" instead of a wall of marks.
struct Run {
    std::string_view Text;
    int Times = 1;
};
using BoundText = std::initializer_list<Run>;

constexpr std::uint8_t NameMark = '!';
constexpr std::uint8_t HighMark = '#';
constexpr int NameWindow = 8;

struct RawBounds {
    int Length = 0;
    std::array<std::uint8_t, ReplyCheckMaxLength> Bytes{};
};

constexpr RawBounds Spell(BoundText text)
{
    RawBounds raw;
    for (const Run& run : text) {
        for (int t = 0; t < run.Times; ++t) {
            for (char c : run.Text) {
                if (raw.Length == static_cast<int>(ReplyCheckMaxLength))
                    throw std::logic_error("bound string too long");
                raw.Bytes[raw.Length++] = static_cast<std::uint8_t>(c);
            }
        }
    }
    return raw;
}

// Each "!" clears a window of eight bytes, whatever those bytes were, to the
// unchecked value (0 for a minimum, 255 for a maximum); every "#" left is 127.
// A window that starts on a lone mark covers the real bounds after it too.
constexpr void Expand(RawBounds& raw, std::uint8_t unchecked)
{
    for (int i = 0; i < raw.Length; ++i) {
        if (raw.Bytes[i] != NameMark)
            continue;
        for (int k = i; k < i + NameWindow && k < raw.Length; ++k)
            raw.Bytes[k] = unchecked;
    }
    for (int i = 0; i < raw.Length; ++i) {
        if (raw.Bytes[i] == HighMark)
            raw.Bytes[i] = 127;
    }
}

constexpr ReplyCheckRecord Record(BoundText min, BoundText max)
{
    RawBounds low = Spell(min);
    RawBounds high = Spell(max);
    if (low.Length != high.Length)
        throw std::logic_error("bound strings differ in length");
    Expand(low, 0);
    Expand(high, 255);
    ReplyCheckRecord record;
    record.Length = static_cast<Integer>(low.Length);
    record.Min = low.Bytes;
    record.Max = high.Bytes;
    return record;
}

} // namespace

constinit const ReplyCheckRecords ReplyCheckTable{
    // RIM1-RIM6
    Record({{"!", 8}, {"0@"}, {" .0", 3}, {"&/0"}, {" .0", 5}, {"000"}},
           {{"!", 8}, {"?O"}, {"~Jl", 3}, {"&/0"}, {"~Jl", 5}, {"3Iw"}}),
    // RIL3
    Record({{"!", 8}, {"0@"}, {" .0", 2}, {"00"}},
           {{"!", 8}, {"?\\"}, {"~Jl", 2}, {"Iw"}}),
    // RIL4
    Record({{"!", 48}, {"000000@"}, {" .0", 2}, {"00"}},
           {{"!", 48}, {"??????\\"}, {"~Jl", 2}, {"Iw"}}),
    // RAMX
    Record({{"0", 5}}, {{"#", 5}}),
    // RRL1-RRL8, RRR1, RRR2
    Record({{"0", 19}}, {{"Y", 16}, {"#O#"}}),
    // ROL1, ROL2
    Record({{"!", 8}, {"0@"}, {" .0", 11}, {"000"}},
           {{"!", 8}, {"?K"}, {"~Jl", 11}, {"dIw"}}),
    // ROL3-ROL8
    Record({{"!", 8}, {"0@"}, {" .0", 4}, {"000"}},
           {{"!", 8}, {"?K"}, {"~Jl", 4}, {"dIw"}}),
    // ROR1, ROR2
    Record({{"!", 8}, {"0"}}, {{"!", 8}, {"?"}}),
    // ROSP
    Record({{"@"}, {"!", 8}, {"00"}, {"!", 8}, {"00"}},
           {{"G"}, {"!", 8}, {"9Y"}, {"!", 8}, {"9Y"}}),
    // RPIO
    Record({{"0", 44}}, {{";G", 12}, {"6C", 10}}),
    // RSIO
    Record({{"0@", 7}, {"@@"}, {"0", 8}},
           {{"!O", 7}, {"!K"}, {"777777z0"}}),
    // RGFA, RGFB, RGF1-RGF6
    Record({{"!", 8}, {"@@@@"}}, {{"!", 8}, {"#C#G"}}),
    // RSTR
    Record({{"@", 40}}, {{"!_", 20}}),
    // RAST
    Record({{"0", 24}, {"@", 16}, {"0", 24}, {"@@@@@@00@0"}},
           {{"@", 24}, {"#C#C#C#O#OG####O"}, {"v", 24}, {"#C##C#6D#@"}}),
    // RSCI
    Record({{"!", 8}}, {{"!", 8}}),
    // RINF
    Record({{"0"}, {"!", 128}}, {{"2"}, {"!", 128}}),
    // RVER
    Record({{"!", 8}}, {{"!", 8}}),
    // RMTS
    Record({{"@@@@@@0"}}, {{"#C##C#6"}}),
    // RUDF
    Record({{"!", 8}, {"0000000"}}, {{"!", 8}, {"22CCCCz"}}),
    // RUON to RUL2
    Record({{"!", 48}}, {{"!", 48}}),
    // RAMP
    Record({{" 000 00 00@@@@"}}, {{"p=LLpLLpLLO##O"}}),
    // RCSB
    Record({{"0"}}, {{"#"}}),
};

ReplyVerdict CheckReplyRange(const ReplyCheckRecord& record, std::span<const std::uint8_t> data)
{
    if (data.size() != static_cast<std::size_t>(record.Length))
        return ReplyVerdict::WrongLength;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] < record.Min[i])
            return ReplyVerdict::BelowRange;
        if (data[i] > record.Max[i])
            return ReplyVerdict::AboveRange;
    }
    return ReplyVerdict::Valid;
}

namespace {

constexpr std::size_t NoRecord = ReplyCheckRecordCount;

std::size_t RecordFor(int kind, int sub)
{
    switch (kind) {
    case 1: return RecStatus;
    case 3:
        if (sub >= 0 && sub <= 5)
            return RecInputMic;
        if (sub == 6)
            return RecInputLine3;
        return sub == 7 ? RecInputLine4 : NoRecord;
    case 4: return RecAutoMixSwitch;
    case 5: return RecRoutingRow;
    case 6:
        if (sub == 0 || sub == 1)
            return RecOutputWide;
        if (sub >= 2 && sub <= 7)
            return RecOutputNarrow;
        return sub == 8 || sub == 9 ? RecOutputRef : NoRecord;
    case 7: return RecSpeaker;
    case 8: return RecRemotePorts;
    case 9: return RecMachinePorts;
    case 10: return RecFaderGroup;
    case 11: return RecInfoText;
    case 12: return RecSceneTitles;
    case 13: return RecSceneInfo;
    case 15: return RecVersion;
    case 16: return RecMutes;
    case 17: return RecProjectorFormat;
    case 18: return RecUserCommand;
    case 19: return RecAutoMixParams;
    case 20: return RecSceneBank;
    default: return NoRecord; // 2 (RSTT), 14 (RRSA) and unknown kinds carry nothing to check
    }
}

// A port whose function has no limit (function 11 and up can pass the range
// check) is refused rather than looked up beyond the table.
template <std::size_t N>
bool SubWithinLimit(const std::array<std::uint8_t, N>& limits, std::uint8_t function, std::uint8_t sub)
{
    const std::size_t f = function & 15;
    return f < N && sub <= limits[f];
}

bool RemotePortsAllowed(std::span<const std::uint8_t> data)
{
    for (std::size_t i = 0; i < 12; ++i) {
        if (!SubWithinLimit(InPortSubMax, data[2 * i], data[2 * i + 1]))
            return false;
    }
    for (std::size_t i = 0; i < 10; ++i) {
        if (!SubWithinLimit(OutPortSubMax, data[24 + 2 * i], data[25 + 2 * i]))
            return false;
    }
    return true;
}

// The device has four CTRL S OUTPUT channels, 0 to 3, and 4 for none.
constexpr Integer ControlSChannelLast = 4;

bool MachinePortsAllowed(std::span<const std::uint8_t> data)
{
    for (std::size_t i = 0; i < 7; ++i) {
        if (CharToControlSChannel(data[2 * i + 1]) > ControlSChannelLast)
            return false;
    }
    return true;
}

// The rules run only after the range check passed, so data has the record's length.
bool FurtherRulesHold(CheckRecordNumber record, std::span<const std::uint8_t> data)
{
    switch (record) {
    case RecInputLine3: return (data[9] & 3) == 0;
    case RecRemotePorts: return RemotePortsAllowed(data);
    case RecMachinePorts: return MachinePortsAllowed(data);
    case RecInfoText: return data[0] == '0' || data[0] == '1' || data[0] == '2';
    default: return true;
    }
}

} // namespace

ReplyVerdict CheckReplyRecord(CheckRecordNumber record, std::span<const std::uint8_t> data)
{
    const ReplyVerdict range = CheckReplyRange(ReplyCheckTable[record], data);
    if (range != ReplyVerdict::Valid)
        return range;
    return FurtherRulesHold(record, data) ? ReplyVerdict::Valid : ReplyVerdict::RuleFailed;
}

ReplyVerdict CheckReply(int kind, int sub, std::span<const std::uint8_t> data)
{
    if (kind == 0)
        return data.empty() ? ReplyVerdict::Valid : ReplyVerdict::WrongLength;
    const std::size_t record = RecordFor(kind, sub);
    if (record == NoRecord)
        return ReplyVerdict::Valid;
    return CheckReplyRecord(static_cast<CheckRecordNumber>(record), data);
}

} // namespace kdm
