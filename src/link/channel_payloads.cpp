// Kinds 1, 4 and 5: the input channels, the output channels and the two
// speaker outputs.

#include "link/write_commands.h"
#include "link/write_payloads.h"
#include "model/value_codes.h"
#include "model/value_ranges.h"

namespace kdm::payload {

namespace {

// A whole-number value as the device reports it: '0' + (value - base), within
// the values its replies carry.
std::uint8_t Code(int value, int base, ValueRange range)
{
    return DigitToChar(range.Clamp(value) - base);
}

std::uint8_t MicSensitivityCode(int sensitivity)
{
    return Code(sensitivity, MicSensitivityBase, Ranges().MicSensitivity);
}

std::uint8_t LineSensitivityCode(int sensitivity)
{
    return Code(sensitivity, LineSensitivityBase, Ranges().LineSensitivity);
}

// MIC 5 and MIC 6 work as microphones or as line inputs; each range has its
// own base. A value between the two ranges goes to the nearer range's end.
std::uint8_t MicOrLineSensitivityCode(int sensitivity)
{
    const int micTop = Ranges().MicSensitivity.Highest;
    const int lineBottom = Ranges().LineSensitivity.Lowest;
    if (sensitivity <= micTop)
        return MicSensitivityCode(sensitivity);
    if (sensitivity >= lineBottom)
        return LineSensitivityCode(sensitivity);
    return sensitivity - micTop <= lineBottom - sensitivity ? MicSensitivityCode(micTop) : LineSensitivityCode(lineBottom);
}

std::uint8_t GainLimitCode(int trim)
{
    return Code(trim, LevelTrimBase, Ranges().GainLimit);
}

std::uint8_t SwitchFlags(std::initializer_list<Boolean> flags)
{
    return FlagSetToChar(std::span<const Boolean>(flags.begin(), flags.size()));
}

QByteArray InputMic(const InputChannel& ch, QByteArrayView code, std::uint8_t selector, int index)
{
    Frame f(code, 45);
    f.Set(4, selector);
    f.SetText(5, ch.Name);
    f.Set(13, index >= MIC5 ? MicOrLineSensitivityCode(ch.Sensitivity) : MicSensitivityCode(ch.Sensitivity));
    // Bit 3 (MUTING) is reported by the read but written only with CMUT.
    f.Set(14, SwitchFlags({ch.Switch[SwLCF], ch.Switch[SwFR], ch.Switch[SwPEQ]}));
    f.SetBands(15, ch.Peq);
    f.Set(24, '&');
    f.Set(25, '/');
    f.Set(26, '0');
    f.SetBands(27, ch.Notch);
    // The device runs every notch at Q 10.
    for (int q = 28; q <= 40; q += 3)
        f.Set(q, QToChar(10));
    f.Set(42, Code(ch.Comp, 0, Ranges().Comp));
    f.Set(43, GainLimitCode(ch.Trim));
    f.Set(44, LevelToChar(ch.Fader));
    return f.Bytes();
}

QByteArray InputLine3(const InputChannel& ch, QByteArrayView code, std::uint8_t selector)
{
    Frame f(code, 23);
    f.Set(4, selector);
    f.SetText(5, ch.Name);
    f.Set(13, LineSensitivityCode(ch.Sensitivity));
    f.Set(14, SwitchFlags({False, False, ch.Switch[SwPEQ]}));
    f.SetBands(15, std::span(ch.Peq).first(2));
    f.Set(21, GainLimitCode(ch.Trim));
    f.Set(22, LevelToChar(ch.Fader));
    return f.Bytes();
}

// LINE 4's six sub-sources have their own names and sensitivities; its one
// processing path is held in LINE 4A's record.
QByteArray InputLine4(const InputBlock& block, QByteArrayView code, std::uint8_t selector)
{
    Frame f(code, 68);
    f.Set(4, selector);
    for (int k = 0; k <= LINE4F - LINE4A; ++k) {
        const InputChannel& source = block.Channel[LINE4A + k];
        f.SetText(5 + 8 * k, source.Name);
        f.Set(53 + k, LineSensitivityCode(source.Sensitivity));
    }
    const InputChannel& path = block.Channel[LINE4A];
    f.Set(59, SwitchFlags({False, False, path.Switch[SwPEQ]}));
    f.SetBands(60, std::span(path.Peq).first(2));
    f.Set(66, GainLimitCode(path.Trim));
    f.Set(67, LevelToChar(path.Fader));
    return f.Bytes();
}

std::uint8_t DelayCode(const OutputChannel& ch, int unit)
{
    // Milliseconds always hold the delay; they stand in for a unit of no meaning.
    return DelayCodec::Encode(unit >= 0 && unit <= 2 ? unit : 0, ch.Delay);
}

} // namespace

QByteArray BuildInputChannel(const ParameterImage& image, int selector, int sub)
{
    const QByteArray code = WriteCommandCode(WriteKind::InputChannel, static_cast<Integer>(sub));
    const auto memory = MemorySelector(selector);
    if (code.isEmpty() || !memory)
        return {};
    const InputBlock& block = image.InputBlock;
    if (sub <= MIC6)
        return InputMic(block.Channel[sub], code, *memory, sub);
    if (sub == LINE3)
        return InputLine3(block.Channel[sub], code, *memory);
    return InputLine4(block, code, *memory);
}

QByteArray BuildOutputChannel(const ParameterImage& image, int selector, int sub)
{
    const QByteArray code = WriteCommandCode(WriteKind::OutputChannel, static_cast<Integer>(sub));
    const auto memory = MemorySelector(selector);
    if (code.isEmpty() || !memory)
        return {};
    const OutputBlock& block = image.OutputBlock;
    const OutputChannel& ch = block.Channel[sub];
    // RECOUT 1 and 2 carry only their name and reference level; OUTPUT 1 and
    // 2 have eleven bands, OUTPUT 3 to 8 four.
    const int bands = sub <= 1 ? 11 : sub <= 7 ? 4 : 0;
    Frame f(code, bands == 0 ? 14 : 18 + 3 * bands);
    f.Set(4, *memory);
    f.SetText(5, ch.Name);
    f.Set(13, Code(ch.RefLevel, RefLevelBase, Ranges().RefLevel));
    if (bands > 0) {
        // MUTING (Switch 3) is written only with CMUT.
        f.Set(14, SwitchFlags({ch.Switch[SwDelay], ch.Switch[SwOutPEQ], ch.Switch[SwHCF]}));
        f.SetBands(15, std::span(ch.Peq).first(static_cast<std::size_t>(bands)));
        const int tail = 15 + 3 * bands;
        f.Set(tail, DelayCode(ch, block.DelayUnit));
        f.Set(tail + 1, Code(ch.Trim, LevelTrimBase, Ranges().OutputTrim));
        f.Set(tail + 2, LevelToChar(ch.Fader));
    }
    return f.Bytes();
}

QByteArray BuildSpeakers(const ParameterImage& image, int selector)
{
    const auto memory = MemorySelector(selector);
    if (!memory)
        return {};
    const OutputBlock& block = image.OutputBlock;
    Frame f("COSP", 26);
    f.Set(4, *memory);
    f.Set(5, SwitchFlags({toBoolean(block.SpeakerMode == 1)}));
    for (int s = 0; s < 2; ++s) {
        const SpeakerOut& speaker = block.Speaker[s];
        const int at = 6 + 10 * s;
        f.SetText(at, speaker.Name);
        f.Set(at + 8, Code(speaker.Selector, 0, Ranges().SpeakerSelector));
        // 99 is infinite attenuation, the table's first step.
        f.Set(at + 9, StepToChar(speaker.Att));
    }
    return f.Bytes();
}

} // namespace kdm::payload
