/*
 * Unpacks fixed-layout device replies into the live image. A byte sits five positions earlier here
 * than in the matching write frame, because the four-character code and the memory selector are
 * not part of the data. Each public decoder checks the length before its first store, so the fixed
 * offsets after the check stay in range and a refused reply leaves no half-filled record. The
 * decoders that are given the shadow then copy the whole block or table they touched, so the image
 * has to be filled first.
 */
#include "link/channel_replies.h"

#include "model/routing_codes.h"
#include "model/value_ranges.h"
#include "model/value_tables.h"


namespace kdm {
namespace {

constexpr std::size_t MicReplyLength = 40;
constexpr std::size_t Line3ReplyLength = 18;
constexpr std::size_t Line4ReplyLength = 63;
constexpr int Line4SubSources = LINE4F - LINE4A + 1;

// Expects the length to be checked already, as do the other two input helpers; only
// DecodeInputChannel calls them.
void DecodeMic(int ch, ReplyBytes data, InputChannel& in)
{
    ReadText(data, 0, in.Name);
    // MIC 5 and MIC 6 double as line inputs; the device reports the digit
    // against the range of the use the channel is in.
    const bool lineUse = (ch == MIC5 || ch == MIC6) && isTrue(in.State[LineMode]);
    // The reply does not carry the use of the channel, so LineMode must be up to date before this
    // runs, or the digit is read against the wrong base.
    in.Sensitivity = ReadDigit(data, 8, lineUse ? LineSensitivityBase : MicSensitivityBase);
    // The switch index doubles as the bit number in byte 9. MUTING is taken here too, although the
    // channel's write command leaves it out.
    for (int sw = SwLCF; sw <= SwMuting; ++sw)
        in.Switch[static_cast<std::size_t>(sw)] = ReadFlag(data, 9, sw);
    // A band takes three bytes: three PEQ bands fill 10-18 and five notches fill 22-36, which puts
    // Comp at 37.
    EqBandCodec::Decode(data, 10, in.Peq);
    // Positions 19-21 are fixed bytes of the device.
    EqBandCodec::Decode(data, 22, in.Notch);
    in.Comp = ReadDigit(data, 37);
    in.Trim = ReadDigit(data, 38, LevelTrimBase);
    in.Fader = CharToLevel(data[39]);
}

void DecodeLine3(ReplyBytes data, InputChannel& in)
{
    ReadText(data, 0, in.Name);
    in.Sensitivity = ReadDigit(data, 8, LineSensitivityBase);
    // The switches this reply does not carry keep their values; MUTING arrives through
    // DecodeMutes.
    in.Switch[SwPEQ] = ReadFlag(data, 9, SwPEQ);
    EqBandCodec::Decode(data, 10, std::span(in.Peq).first(2));
    in.Trim = ReadDigit(data, 16, LevelTrimBase);
    in.Fader = CharToLevel(data[17]);
}

// The six sub-sources have their own names and sensitivities; the processing
// path they share is held in LINE 4A.
void DecodeLine4(ReplyBytes data, InputBlock& block)
{
    for (int k = 0; k < Line4SubSources; ++k) {
        InputChannel& source = block.Channel[static_cast<std::size_t>(LINE4A + k)];
        ReadText(data, static_cast<std::size_t>(8 * k), source.Name);
        source.Sensitivity = ReadDigit(data, static_cast<std::size_t>(48 + k), LineSensitivityBase);
    }
    InputChannel& path = block.Channel[LINE4A];
    path.Switch[SwPEQ] = ReadFlag(data, 54, SwPEQ);
    EqBandCodec::Decode(data, 55, std::span(path.Peq).first(2));
    path.Trim = ReadDigit(data, 61, LevelTrimBase);
    path.Fader = CharToLevel(data[62]);
}

// The six-channel LINE 4 columns travel as L, R, LS, RS, C, SW; the row holds
// them as L, C, R, SW, LS, RS.
constexpr std::array<int, 6> SixChannelColumnOfWire{10, 12, 14, 15, 11, 13};

// The result counts only for subs 0-7; the caller ignores it for the RECOUTs, which have no bands.
std::size_t WideOutputBands(int sub) { return sub <= 1 ? 11 : 4; }

} // namespace

bool DecodeInputChannel(int sub, ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow)
{
    InputBlock& block = image.InputBlock;
    if (sub >= MIC1 && sub <= MIC6 && data.size() == MicReplyLength)
        DecodeMic(sub, data, block.Channel[static_cast<std::size_t>(sub)]);
    else if (sub == LINE3 && data.size() == Line3ReplyLength)
        DecodeLine3(data, block.Channel[LINE3]);
    else if (sub == LINE4A && data.size() == Line4ReplyLength)
        DecodeLine4(data, block);
    else
        return false;
    shadow.InputBlock = block;
    return true;
}

bool DecodeAutoMixSwitch(ReplyBytes data, ParameterImage& image)
{
    if (data.size() != 5)
        return false;
    AmxRecord& amx = image.AmxRecord;
    amx.Level = CharToLevel(data[0]);
    // The digit counts half steps starting at 0.5, so 0 gives 0.5 and 3 gives 2.0.
    amx.Value1 = static_cast<Single>(ReadDigit(data, 1) + 1) * 0.5f;
    amx.Value2 = static_cast<Single>(ReadDigit(data, 2) + 1) * 0.5f;
    amx.Code1 = data[3];
    amx.Code2 = data[4];
    // Both bytes must match for automix to count as on; any other pair reads as off, and the raw
    // codes stay in the record.
    amx.AutoMixOn = toBoolean(amx.Code2 == 127 && amx.Code1 == 'C');
    // The automix switch is always sent when edited, so the shadow keeps no copy.
    return true;
}

bool DecodeRoutingRow(int sub, ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow)
{
    if (sub < 0 || sub >= RoutingRowCount || data.size() != 19)
        return false;
    RoutingRow& row = image.RoutingMatrix[static_cast<std::size_t>(sub)];
    for (std::size_t c = 0; c < 10; ++c)
        SetCrossPointFromCode(row, c, data[c]);
    for (std::size_t w = 0; w < SixChannelColumnOfWire.size(); ++w)
        SetCrossPointFromCode(row, static_cast<std::size_t>(SixChannelColumnOfWire[w]), data[10 + w]);
    // The on flags use column order directly, without the table: byte 16 holds columns 0-5, byte
    // 17 columns 6-9 and byte 18 columns 10-15.
    for (int k = 0; k < 6; ++k) {
        row.On[static_cast<std::size_t>(k)] = ReadFlag(data, 16, k);
        row.On[static_cast<std::size_t>(10 + k)] = ReadFlag(data, 18, k);
    }
    for (int k = 0; k < 4; ++k)
        row.On[static_cast<std::size_t>(6 + k)] = ReadFlag(data, 17, k);
    shadow.RoutingMatrix = image.RoutingMatrix;
    return true;
}

bool DecodeOutputChannel(int sub, ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow)
{
    if (sub < 0 || sub >= OutputChannelCount)
        return false;
    const bool withPath = sub <= 7; // RECOUT 1 and 2 carry only name and reference level
    const std::size_t bands = WideOutputBands(sub);
    // Name, reference level and switches take 10 bytes, the tail 3: OUTPUT 1 gives 10 + 33 + 3 =
    // 46, OUTPUT 3 gives 25.
    const std::size_t expected = withPath ? 10 + 3 * bands + 3 : 9;
    if (data.size() != expected)
        return false;

    OutputChannel& out = image.OutputBlock.Channel[static_cast<std::size_t>(sub)];
    ReadText(data, 0, out.Name);
    out.RefLevel = ReadDigit(data, 8, RefLevelBase);
    if (withPath) {
        // Output muting is not taken from this byte; DecodeMutes sets it.
        out.Switch[SwDelay] = ReadFlag(data, 9, 0);
        out.Switch[SwOutPEQ] = ReadFlag(data, 9, 1);
        out.Switch[SwHCF] = ReadFlag(data, 9, 2);
        EqBandCodec::Decode(data, 10, std::span(out.Peq).first(bands));
        // Delay, trim and fader follow the last band, at 43-45 with eleven bands and at 22-24 with
        // four.
        const std::size_t tail = 10 + 3 * bands;
        // The same delay in all three units, whichever unit is shown.
        for (int unit = 0; unit < 3; ++unit)
            DelayCodec::Decode(unit, data[tail], out.Delay);
        out.Trim = ReadDigit(data, tail + 1, LevelTrimBase);
        out.Fader = CharToLevel(data[tail + 2]);
    }
    shadow.OutputBlock = image.OutputBlock;
    return true;
}

bool DecodeSpeakers(ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow)
{
    if (data.size() != 21)
        return false;
    OutputBlock& block = image.OutputBlock;
    block.SpeakerMode = isTrue(ReadFlag(data, 0, 0)) ? 1 : 0;
    // Each speaker takes ten bytes after the mode byte: the second has its name at 11, its
    // selector at 19 and its attenuation at 20. The attenuation is a table step, not a fader
    // level.
    for (std::size_t s = 0; s < block.Speaker.size(); ++s) {
        SpeakerOut& speaker = block.Speaker[s];
        ReadText(data, 10 * s + 1, speaker.Name);
        speaker.Selector = ReadDigit(data, 10 * s + 9);
        speaker.Att = CharToStep(data[10 * s + 10]);
    }
    shadow.OutputBlock = block;
    return true;
}

bool DecodeFaderGroup(int sub, ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow)
{
    if (sub < 0 || sub >= FaderGroupCount || data.size() != 12)
        return false;
    FaderGroup& group = image.GroupTable[static_cast<std::size_t>(sub)];
    ReadText(data, 0, group.Name);
    // Each side has two bytes, six members in the first and two in the second, so side 1 reads
    // bytes 10 and 11.
    for (int side = 0; side < 2; ++side) {
        const std::size_t at = 8 + 2 * static_cast<std::size_t>(side);
        for (int k = 0; k < 6; ++k)
            group.Member(side, k) = ReadFlag(data, at, k);
        for (int k = 0; k < 2; ++k)
            group.Member(side, 6 + k) = ReadFlag(data, at + 1, k);
    }
    shadow.GroupTable = image.GroupTable;
    return true;
}

bool DecodeMutes(ReplyBytes data, ParameterImage& image)
{
    if (data.size() != 7)
        return false;
    InputBlock& in = image.InputBlock;
    OutputBlock& out = image.OutputBlock;
    // A byte carries at most six flags, so longer runs are split. Inputs and outputs put their
    // first six in the earlier byte, but the groups put their first two in byte 4 and the other
    // six in byte 5.
    for (int k = 0; k < 6; ++k) {
        in.Channel[static_cast<std::size_t>(k)].Switch[SwMuting] = ReadFlag(data, 0, k);
        out.Channel[static_cast<std::size_t>(k)].Switch[SwOutMuting] = ReadFlag(data, 2, k);
        image.GroupTable[static_cast<std::size_t>(2 + k)].Muting[0] = ReadFlag(data, 5, k);
    }
    for (int k = 0; k < 2; ++k) {
        in.Channel[static_cast<std::size_t>(6 + k)].Switch[SwMuting] = ReadFlag(data, 1, k);
        out.Speaker[static_cast<std::size_t>(k)].Muting[0] = ReadFlag(data, 3, 4 + k);
        image.GroupTable[static_cast<std::size_t>(k)].Muting[0] = ReadFlag(data, 4, k);
    }
    for (int k = 0; k < 4; ++k)
        out.Channel[static_cast<std::size_t>(6 + k)].Switch[SwOutMuting] = ReadFlag(data, 3, k);
    // '0' is no sub-source, '1' to '6' sub-sources A to F.
    ReadIndexDigit(data, 6, 1, -1, Line4SubSources - 1, in.Line4Select);
    // The shadow's mutes follow the status reply, not this one.
    return true;
}

} // namespace kdm
