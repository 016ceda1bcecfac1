#include "model/value_ranges.h"

#include "model/reply_check.h"

#include <algorithm>
#include <initializer_list>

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

// The values the bytes at the places may carry, '0' + (value - base): the
// widest that any of the replies carrying the value admits.
ValueRange Digits(std::initializer_list<BytePlace> places, int base)
{
    int lowest = 255;
    int highest = 0;
    for (const BytePlace& place : places) {
        const ReplyCheckRecord& record = ReplyCheckTable[place.Record];
        lowest = std::min<int>(lowest, record.Min[place.At]);
        highest = std::max<int>(highest, record.Max[place.At]);
    }
    return {static_cast<Integer>(lowest - '0' + base), static_cast<Integer>(highest - '0' + base)};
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
    // The connection travels in the low three bits, and the reply's own rule
    // admits no more than 4 there.
    r.MachineConnection = {0, 4};
    r.ProjectorCode = Digits({{RecMachinePorts, 22}}, 0);
    // A file's unknown model is kept and shown as long as a character can carry its code.
    r.KeptProjectorCode = {NoProjectorCode, CharacterCodeLast};
    r.ProjectorInterface = {0, 2}; // RS-232C, CONTROL S, and the third a reply may bring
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
