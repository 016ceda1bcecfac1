#include "model/value_ranges.h"

#include "model/machine_setup_codes.h"
#include "model/reply_check.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>

namespace kdm {
namespace {

// The highest code a character carries as '0' + code.
constexpr Integer CharacterCodeLast = 255 - '0';
// What the INPUT screen lets the user set, in dB and dBu: less than the
// device reports of a gain limit (+15) and of a LINE 3 or LINE 4 trim (+5).
constexpr ValueRange GainLimitEntry{-10, 10};
constexpr ValueRange LineInputTrimEntry{-10, 0};

struct BytePlace {
    CheckRecordNumber Record;
    std::size_t At;
};

// The values the bytes at the places bring: each byte the reply check admits
// there (within the record's bounds, and passing its rules with the reply's
// other bytes at their lowest), decoded; a byte that decodes to nothing
// brings none. The widest over the places.
template <class Decode>
ValueRange Admitted(std::initializer_list<BytePlace> places, Decode decode)
{
    int lowest = std::numeric_limits<int>::max();
    int highest = std::numeric_limits<int>::min();
    for (const BytePlace& place : places) {
        const ReplyCheckRecord& record = ReplyCheckTable[place.Record];
        std::array<std::uint8_t, ReplyCheckMaxLength> reply = record.Min;
        const auto data = std::span(reply).first(static_cast<std::size_t>(record.Length));
        for (int byte = record.Min[place.At]; byte <= record.Max[place.At]; ++byte) {
            reply[place.At] = static_cast<std::uint8_t>(byte);
            if (CheckReplyRecord(place.Record, data) != ReplyVerdict::Valid)
                continue;
            if (const std::optional<Integer> value = decode(static_cast<std::uint8_t>(byte))) {
                lowest = std::min<int>(lowest, *value);
                highest = std::max<int>(highest, *value);
            }
        }
    }
    return {static_cast<Integer>(lowest), static_cast<Integer>(highest)};
}

// The values that travel as '0' + (value - base).
ValueRange Digits(std::initializer_list<BytePlace> places, int base)
{
    return Admitted(places, [base](std::uint8_t byte) -> std::optional<Integer> {
        return static_cast<Integer>(byte - '0' + base);
    });
}

// A value held as the byte itself.
ValueRange Bytes(CheckRecordNumber record, std::size_t at)
{
    return Digits({{record, at}}, '0');
}

HeldRanges ReadOffTheReplyCheck()
{
    HeldRanges r;
    r.MicSensitivity = Digits({{RecInputMic, 8}}, MicSensitivityBase);
    r.LineSensitivity = Digits({{RecInputMic, 8}, {RecInputLine3, 8}, {RecInputLine4, 48}, {RecInputLine4, 49},
                                {RecInputLine4, 50}, {RecInputLine4, 51}, {RecInputLine4, 52}, {RecInputLine4, 53}},
                               LineSensitivityBase);
    r.GainLimit = Digits({{RecInputMic, 38}, {RecInputLine3, 16}, {RecInputLine4, 61}}, LevelTrimBase);
    r.GainLimitEntry = GainLimitEntry;
    r.LineInputTrimEntry = LineInputTrimEntry;
    r.Comp = Digits({{RecInputMic, 37}}, 0);
    // '0' no source, '1' to '6' sources A to F.
    r.Line4Select = Digits({{RecMutes, 6}}, -1);
    r.OutputTrim = Digits({{RecOutputWide, 44}, {RecOutputNarrow, 23}}, LevelTrimBase);
    r.RefLevel = Digits({{RecOutputWide, 8}, {RecOutputNarrow, 8}, {RecOutputRef, 8}}, RefLevelBase);
    r.SpeakerSelector = Digits({{RecSpeaker, 9}, {RecSpeaker, 19}}, 0);
    r.PowerOnSetting = Digits({{RecInfoText, 0}}, 0);
    r.SceneRecallKey = {0, 255};
    r.MachineType = Digits({{RecMachinePorts, 0}, {RecMachinePorts, 2}, {RecMachinePorts, 4}, {RecMachinePorts, 6},
                            {RecMachinePorts, 8}, {RecMachinePorts, 10}, {RecMachinePorts, 12}},
                           0);
    r.MachineConnection = Admitted({{RecMachinePorts, 1}, {RecMachinePorts, 3}, {RecMachinePorts, 5},
                                    {RecMachinePorts, 7}, {RecMachinePorts, 9}, {RecMachinePorts, 11},
                                    {RecMachinePorts, 13}},
                                   [](std::uint8_t byte) { return std::optional(CharToControlSChannel(byte)); });
    // No reply carries the CONTROL TEST: the device is only told of it.
    r.ControlTestTarget = {0, 7};
    r.ControlTestButton = {-1, 6};
    r.ProjectorCode = Digits({{RecMachinePorts, 22}}, 0);
    // A file's unknown model is kept and shown as long as a character can carry its code.
    r.KeptProjectorCode = {NoProjectorCode, CharacterCodeLast};
    r.ProjectorInterface = Admitted({{RecMachinePorts, 15}},
                                    [](std::uint8_t byte) { return std::optional(CharToInterface(byte)); });
    r.ProjectorSignal = Admitted({{RecMachinePorts, 16}, {RecMachinePorts, 17}, {RecMachinePorts, 18},
                                  {RecMachinePorts, 19}, {RecMachinePorts, 20}, {RecMachinePorts, 21}},
                                 CharToSignal);
    r.ProtocolSpeed = Bytes(RecProjectorFormat, 8);
    r.ProtocolParity = Bytes(RecProjectorFormat, 9);
    r.ProtocolWait = Digits({{RecProjectorFormat, 10}, {RecProjectorFormat, 11}, {RecProjectorFormat, 12},
                             {RecProjectorFormat, 13}},
                            '0');
    for (std::size_t w = 0; w < r.AutoMixWords.size(); ++w)
        r.AutoMixWords[w] = Bytes(RecAutoMixParams, w);
    return r;
}

} // namespace

const HeldRanges& Ranges()
{
    static const HeldRanges ranges = ReadOffTheReplyCheck();
    return ranges;
}

ValueRange SensitivityRange(int ch, bool lineUse)
{
    const bool doubles = ch == MIC5 || ch == MIC6;
    if (ch < MIC5 || (doubles && !lineUse))
        return Ranges().MicSensitivity;
    return Ranges().LineSensitivity;
}

ValueRange SensitivityEntryRange(int ch, bool lineUse)
{
    return ch >= LINE3 ? Ranges().LineInputTrimEntry : SensitivityRange(ch, lineUse);
}

bool MoveSensitivityIntoUse(int ch, bool lineUse, Integer& sensitivity)
{
    if ((ch != MIC5 && ch != MIC6) || !SensitivityRange(ch, !lineUse).Holds(sensitivity))
        return false;
    sensitivity = static_cast<Integer>(sensitivity + (lineUse ? LineModeShift : -LineModeShift));
    return true;
}

} // namespace kdm
