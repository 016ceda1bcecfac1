#pragma once

// Validation of a device reply before it is decoded: its data length and every
// data byte against a per-kind table of bounds, plus a few rules of their own.

#include "model/primitives.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kdm {

// The longest reply that has a check record (the information text and its flag).
inline constexpr std::size_t ReplyCheckMaxLength = 129;
inline constexpr std::size_t ReplyCheckRecordCount = 22;

// Expected data length and the lowest and highest value of each data byte.
struct ReplyCheckRecord {
    Integer Length = 0;
    std::array<std::uint8_t, ReplyCheckMaxLength> Min{};
    std::array<std::uint8_t, ReplyCheckMaxLength> Max{};
};

using ReplyCheckRecords = std::array<ReplyCheckRecord, ReplyCheckRecordCount>;

// The records, in table order, named by the replies they check.
enum CheckRecordNumber : std::size_t {
    RecInputMic, RecInputLine3, RecInputLine4, RecAutoMixSwitch, RecRoutingRow,
    RecOutputWide, RecOutputNarrow, RecOutputRef, RecSpeaker, RecRemotePorts,
    RecMachinePorts, RecFaderGroup, RecSceneTitles, RecStatus, RecSceneInfo,
    RecInfoText, RecVersion, RecMutes, RecProjectorFormat, RecUserCommand,
    RecAutoMixParams, RecSceneBank,
};

// Built at compile time; constant for the whole run.
extern const ReplyCheckRecords ReplyCheckTable;

// Highest sub-parameter character allowed with each remote-port function (the
// function's low four bits index them). 0 lets no sub-parameter pass.
inline constexpr std::array<std::uint8_t, 11> InPortSubMax{'0', '6', 'G', 'G', 'G', 'G', 'C', '9', '9', '0', 0};
inline constexpr std::array<std::uint8_t, 7> OutPortSubMax{'0', '6', 'A', 'A', 'C', '1', 0};

enum class ReplyVerdict {
    Valid,
    WrongLength,  // dropped silently
    RuleFailed,   // a kind's own rule failed: dropped silently
    BelowRange,   // a byte under its minimum: the link is taken as broken
    AboveRange,   // a byte over its maximum: the link is taken as broken
};

// Length and per-byte range check of data against one record.
ReplyVerdict CheckReplyRange(const ReplyCheckRecord& record, std::span<const std::uint8_t> data);

// The whole check of a reply that record checks: the range check, then the
// rules of the reply's own (a port's sub-parameter within its function's
// limit, a CTRL S OUTPUT CH no higher than 4, ...).
ReplyVerdict CheckReplyRecord(CheckRecordNumber record, std::span<const std::uint8_t> data);

// kind is the read kind of the command answered (0 for a write), sub its
// sub-number, data the reply without its acknowledgement and carriage return.
ReplyVerdict CheckReply(int kind, int sub, std::span<const std::uint8_t> data);

// A range failure means the link is broken: the caller logs ReplyErrorText
// and goes off line. Every other failure only drops the reply.
constexpr bool BreaksLink(ReplyVerdict verdict)
{
    return verdict == ReplyVerdict::BelowRange || verdict == ReplyVerdict::AboveRange;
}

// The communication-log line of a range failure: "SMALL ERROR" or "BIG ERROR";
// empty for every other verdict.
constexpr std::string_view ReplyErrorText(ReplyVerdict verdict)
{
    switch (verdict) {
    case ReplyVerdict::BelowRange: return "SMALL ERROR";
    case ReplyVerdict::AboveRange: return "BIG ERROR";
    default: return {};
    }
}

} // namespace kdm
