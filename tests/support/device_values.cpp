/*
 * Sets the editor's values beside the raw blocks read from the device and returns one text line
 * for each difference found, so an empty list means that everything compared agrees. The two
 * functions at the end choose the blocks. Each comparing function fetches a block through Block by
 * key and expected length, reads bytes at fixed positions, turns the codes into values by the
 * tests' own tables and arithmetic, and hands both sides to Value, Flag or Text. They all append
 * to one list, so the order of calls is the order of the lines.
 */
#include "support/device_values.h"

#include "support/device_steps.h"

#include <cmath>
#include <limits>
#include <optional>

namespace kdm::test {
namespace {

// NaN is unequal to every number, itself included, so a code without a meaning is reported
// whatever the editor holds.
constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();

// The device's codes, read as the device means them: a value table's entry
// by its index from the code's base, nothing for a byte beyond the table.
template <std::size_t N>
double Entry(const std::array<float, N>& table, std::uint8_t byte, char base)
{
    // With base ' ' (32) the byte 34 gives index 2, which is 40 Hz in the frequency table. A byte
    // below the base gives a negative index and is turned away by the same test as one past the
    // end.
    const int index = byte - base;
    return index >= 0 && index < static_cast<int>(N) ? table[static_cast<std::size_t>(index)] : NoValue;
}

// The half step a test named at the cross-point; none where it named none.
std::optional<float> NamedHalfStep(const HalfSteps& halfSteps, const QString& row, std::size_t column)
{
    // Row is compared with the whole block key, selector included, so a half step named for one
    // scene's row does not apply to the same row elsewhere. The first match wins.
    for (const HalfStep& step : halfSteps)
        if (step.Row == row && step.Column == static_cast<int>(column))
            return step.Level;
    return std::nullopt;
}

// The level the device is to hold at a cross-point: the half step the test
// put there while the editor holds the whole dB that step is held as;
// otherwise the first level step not below the whole dB the editor holds.
double ExpectedCrossPointLevel(Integer att, std::optional<float> halfStep)
{
    // std::round goes away from zero on a half: 0.5 is held as 1 and -4.5 as -5. If the editor's
    // value has since moved to another whole dB, the named half step no longer counts.
    if (halfStep && std::round(*halfStep) == att)
        return *halfStep;
    // The table rises, so the first hit is the nearest step at or above the value: -42 is not a
    // step and gives -40, while -5 gives itself. Above 20 there is no step and the result is
    // NoValue.
    for (const float level : DeviceLevels)
        if (level >= att)
            return level;
    return NoValue;
}

// Codes run on past '9' in character order: ':' is 10, or 0 with base -10. Unlike Entry this has
// no range check, so an odd byte becomes an odd number and shows up as a difference that way.
double Digit(std::uint8_t byte, int base = 0) { return byte - '0' + base; }
bool Bit(std::uint8_t byte, int bit) { return (byte >> bit) & 1; }

// The wire order of the six-channel LINE 4 columns, L R LS RS C SW, as columns of the row.
constexpr std::array<std::size_t, 6> SixChannelColumns{10, 12, 14, 15, 11, 13};

// One block of the device set beside the editor's values; each difference
// becomes a line.
class Block {
public:
    // A key that is not in the map yields an empty array, so a missing block is reported as
    // holding 0 bytes. On a wrong length the data is dropped, which makes Held() false; callers
    // ask it before At(), since the positions they read are valid only for the expected length.
    Block(QStringList& out, const QMap<QString, QByteArray>& held, const QString& key, qsizetype length)
        : out_(out), key_(key), data_(held.value(key))
    {
        if (data_.size() != length) {
            out_ << QStringLiteral("%1: the device holds %2 bytes, not %3").arg(key).arg(data_.size()).arg(length);
            data_.clear();
        }
    }

    bool Held() const { return !data_.isEmpty(); }
    // The cast keeps bytes from 128 up positive where char is signed.
    std::uint8_t At(std::size_t at) const { return static_cast<std::uint8_t>(data_.at(static_cast<qsizetype>(at))); }

    void Value(const QString& field, double editor, double device)
    {
        // The comparison is exact, with no tolerance. The device side therefore has to be rounded
        // as the editor's value is: the step tables hold floats, and a computed value may need a
        // cast to float before it comes here.
        if (editor != device)
            out_ << QStringLiteral("%1 %2: editor %3, device %4").arg(key_, field).arg(editor).arg(device);
    }
    void Flag(const QString& field, Boolean editor, std::size_t at, int bit)
    {
        Value(field, isTrue(editor) ? 1 : 0, Bit(At(at), bit) ? 1 : 0);
    }
    // A text the device keeps as its bytes; a scene's store command carries
    // blanks for the characters never set.
    template <std::size_t N>
    void Text(const QString& field, const FixedText<N>& editor, std::size_t at, bool blankForNul = false)
    {
        // All N bytes are compared, NULs and trailing blanks included, so two names that look
        // alike but are padded differently count as a difference. The blanks are put into the
        // editor's side only.
        QByteArray mine(reinterpret_cast<const char*>(editor.data()), static_cast<qsizetype>(N));
        if (blankForNul)
            mine.replace('\0', ' ');
        const QByteArray device = data_.mid(static_cast<qsizetype>(at), static_cast<qsizetype>(N));
        if (mine != device)
            out_ << QStringLiteral("%1 %2: editor \"%3\", device \"%4\"")
                        .arg(key_, field, QString::fromLatin1(mine), QString::fromLatin1(device));
    }
    void Band(const QString& field, const EqBand& editor, std::size_t at, bool withQ = true)
    {
        // A band takes three bytes: frequency, Q, gain. Without Q its byte is skipped but keeps
        // its place, so the gain is at the third byte either way.
        Value(field + QStringLiteral(" frequency"), editor.Freq, Entry(DeviceFrequencies, At(at), ' '));
        if (withQ)
            Value(field + QStringLiteral(" Q"), editor.Q, Entry(DeviceQs, At(at + 1), '0'));
        Value(field + QStringLiteral(" gain"), editor.Gain, Entry(DeviceGains, At(at + 2), '0'));
    }
    void Level(const QString& field, double editor, std::size_t at)
    {
        Value(field, editor, Entry(DeviceLevels, At(at), '0'));
    }

private:
    QStringList& out_;
    QString key_;
    QByteArray data_;
};

// Builds the map's key, such as "IM1 0". The selector is '0' for the present setting, '0' plus the
// number for a scene, and '-' for blocks that exist once.
QString Key(const char* stem, char selector) { return QLatin1String(stem) + QLatin1Char(' ') + QLatin1Char(selector); }
QString Key(const QByteArray& stem, char selector) { return QString::fromLatin1(stem) + QLatin1Char(' ') + QLatin1Char(selector); }
QString Numbered(const char* what, int n) { return QLatin1String(what) + QString::number(n); }

void CompareMic(QStringList& out, const QMap<QString, QByteArray>& held, char selector, const InputBlock& block, int ch)
{
    // Channels count from 0 and stems from 1. The 40 bytes are the name from 0, sensitivity at 8,
    // switches at 9, four... bands from 10, five notches from 22, then COMP, gain limit and fader
    // at 37 to 39; the last notch ends at 22 + 3 * 4 + 2 = 36.
    Block b(out, held, Key(QByteArray("IM") + QByteArray::number(ch + 1), selector), 40);
    if (!b.Held())
        return;
    const InputChannel& in = block.Channel[static_cast<std::size_t>(ch)];
    b.Text(QStringLiteral("name"), in.Name, 0);
    // MIC 5 and MIC 6 carry one digit for either use, which the device reads
    // in the use it is in; the use is taken from the editor's value.
    const bool lineUse = (ch == MIC5 || ch == MIC6) && in.Sensitivity >= -10;
    // The digit '5' means -5 in line use and -55 in microphone use.
    b.Value(QStringLiteral("sensitivity"), in.Sensitivity, Digit(b.At(8), lineUse ? -10 : -60));
    b.Flag(QStringLiteral("LCF"), in.Switch[SwLCF], 9, 0);
    b.Flag(QStringLiteral("FR"), in.Switch[SwFR], 9, 1);
    b.Flag(QStringLiteral("PEQ"), in.Switch[SwPEQ], 9, 2);
    for (std::size_t k = 0; k < 3; ++k)
        b.Band(Numbered("band ", static_cast<int>(k + 1)), in.Peq[k], 10 + 3 * k);
    // The device runs every notch at its own Q.
    for (std::size_t k = 0; k < 5; ++k)
        b.Band(Numbered("notch ", static_cast<int>(k + 1)), in.Notch[k], 22 + 3 * k, false);
    b.Value(QStringLiteral("COMP"), in.Comp, Digit(b.At(37)));
    b.Value(QStringLiteral("gain limit"), in.Trim, Digit(b.At(38), -10));
    b.Level(QStringLiteral("fader"), in.Fader, 39);
}

void CompareLine3(QStringList& out, const QMap<QString, QByteArray>& held, char selector, const InputBlock& block)
{
    // The switch byte and the bands lie as in a microphone block, but there are only two bands, so
    // the gain limit follows at 10 + 3 * 2 = 16.
    Block b(out, held, Key("IL3", selector), 18);
    if (!b.Held())
        return;
    const InputChannel& in = block.Channel[LINE3];
    b.Text(QStringLiteral("name"), in.Name, 0);
    b.Value(QStringLiteral("sensitivity"), in.Sensitivity, Digit(b.At(8), -10));
    b.Flag(QStringLiteral("PEQ"), in.Switch[SwPEQ], 9, 2);
    for (std::size_t k = 0; k < 2; ++k)
        b.Band(Numbered("band ", static_cast<int>(k + 1)), in.Peq[k], 10 + 3 * k);
    b.Value(QStringLiteral("gain limit"), in.Trim, Digit(b.At(16), -10));
    b.Level(QStringLiteral("fader"), in.Fader, 17);
}

void CompareLine4(QStringList& out, const QMap<QString, QByteArray>& held, char selector, const InputBlock& block)
{
    Block b(out, held, Key("IL4", selector), 63);
    if (!b.Held())
        return;
    // The six sources have a name and a sensitivity each: names in eight-byte fields from 0 to 47,
    // then one sensitivity byte per source from 48 to 53.
    for (std::size_t k = 0; k < 6; ++k) {
        const InputChannel& source = block.Channel[LINE4A + k];
        const QString name = QStringLiteral("LINE 4%1").arg(QChar(char('A' + k)));
        b.Text(name + QStringLiteral(" name"), source.Name, 8 * k);
        b.Value(name + QStringLiteral(" sensitivity"), source.Sensitivity, Digit(b.At(48 + k), -10));
    }
    const InputChannel& path = block.Channel[LINE4A];
    b.Flag(QStringLiteral("PEQ"), path.Switch[SwPEQ], 54, 2);
    for (std::size_t k = 0; k < 2; ++k)
        b.Band(Numbered("band ", static_cast<int>(k + 1)), path.Peq[k], 55 + 3 * k);
    b.Value(QStringLiteral("gain limit"), path.Trim, Digit(b.At(61), -10));
    b.Level(QStringLiteral("fader"), path.Fader, 62);
}

void CompareInputs(QStringList& out, const QMap<QString, QByteArray>& held, char selector, const InputBlock& block)
{
    for (int ch = MIC1; ch <= MIC6; ++ch)
        CompareMic(out, held, selector, block, ch);
    CompareLine3(out, held, selector, block);
    CompareLine4(out, held, selector, block);
}

void CompareRouting(QStringList& out, const QMap<QString, QByteArray>& held, char selector,
                    const RoutingMatrixRows& rows, const HalfSteps& halfSteps)
{
    for (int r = 0; r < RoutingRowCount; ++r) {
        // Rows 0 to 7 are RL1 to RL8, and the rows from 8 on start again at RR1.
        const QByteArray stem = r < 8 ? "RL" + QByteArray::number(r + 1) : "RR" + QByteArray::number(r - 7);
        const QString key = Key(stem, selector);
        Block b(out, held, key, 19);
        if (!b.Held())
            continue;
        const RoutingRow& row = rows[static_cast<std::size_t>(r)];
        for (std::size_t at = 0; at < 16; ++at) {
            // The first ten levels lie in column order, the last six in wire order: byte 11
            // belongs to column 12 and byte 14 to column 11.
            const std::size_t column = at < 10 ? at : SixChannelColumns[at - 10];
            b.Level(Numbered("column ", static_cast<int>(column)) + QStringLiteral(" level"),
                    ExpectedCrossPointLevel(row.Att[column], NamedHalfStep(halfSteps, key, column)), at);
        }
        // The switches do not follow the wire order of the levels: bit k of byte 18 is column 10 +
        // k. Columns 0 to 5 are in byte 16 and 6 to 9 in byte 17.
        for (int k = 0; k < 6; ++k) {
            b.Flag(Numbered("column ", k) + QStringLiteral(" on"), row.On[static_cast<std::size_t>(k)], 16, k);
            b.Flag(Numbered("column ", 10 + k) + QStringLiteral(" on"), row.On[static_cast<std::size_t>(10 + k)], 18, k);
        }
        for (int k = 0; k < 4; ++k)
            b.Flag(Numbered("column ", 6 + k) + QStringLiteral(" on"), row.On[static_cast<std::size_t>(6 + k)], 17, k);
    }
}

void CompareOutputs(QStringList& out, const QMap<QString, QByteArray>& held, char selector, const OutputBlock& block)
{
    for (int o = 0; o < OutputChannelCount; ++o) {
        const bool recout = o >= 8;
        // The number of bands sets the length and all positions behind them: the first two outputs
        // have 10 + 33 + 3 = 46 bytes, the other speaker rows 10 + 12 + 3 = 25. From index 8 on a
        // block is just name and reference level, 9 bytes.
        const std::size_t bands = o <= 1 ? 11 : 4;
        const QByteArray stem = recout ? "OR" + QByteArray::number(o - 7) : "OL" + QByteArray::number(o + 1);
        Block b(out, held, Key(stem, selector), recout ? 9 : static_cast<qsizetype>(10 + 3 * bands + 3));
        if (!b.Held())
            continue;
        const OutputChannel& channel = block.Channel[static_cast<std::size_t>(o)];
        b.Text(QStringLiteral("name"), channel.Name, 0);
        b.Value(QStringLiteral("REF LEVEL"), channel.RefLevel, Digit(b.At(8), -10));
        if (recout)
            continue;
        b.Flag(QStringLiteral("DELAY"), channel.Switch[SwDelay], 9, 0);
        b.Flag(QStringLiteral("PEQ"), channel.Switch[SwOutPEQ], 9, 1);
        b.Flag(QStringLiteral("HCF"), channel.Switch[SwHCF], 9, 2);
        for (std::size_t k = 0; k < bands; ++k)
            b.Band(Numbered("band ", static_cast<int>(k + 1)), channel.Peq[k], 10 + 3 * k);
        const std::size_t tail = 10 + 3 * bands;
        // One code stands for the delay in all three units, and the editor's three values are each
        // checked against it. Step 3 is 8.7 ms, 3 m and 10 ft. A code outside the table makes all
        // three differ.
        const int step = b.At(tail) - '0';
        const bool known = step >= 0 && step < static_cast<int>(DeviceFeet.size());
        // The product is computed in double and cut to float, because Value compares exactly and
        // 2.9 has no exact binary form.
        b.Value(QStringLiteral("delay ms"), channel.Delay[0],
                known ? static_cast<float>(step * DeviceDelayMsStep) : NoValue);
        b.Value(QStringLiteral("delay m"), channel.Delay[1], known ? step : NoValue);
        b.Value(QStringLiteral("delay ft"), channel.Delay[2], known ? DeviceFeet[static_cast<std::size_t>(step)] : NoValue);
        b.Value(QStringLiteral("trim"), channel.Trim, Digit(b.At(tail + 1), -10));
        b.Level(QStringLiteral("fader"), channel.Fader, tail + 2);
    }
    Block b(out, held, Key("OSP", selector), 21);
    if (!b.Held())
        return;
    b.Value(QStringLiteral("speaker mode"), block.SpeakerMode, Bit(b.At(0), 0) ? 1 : 0);
    // Byte 0 holds the mode; then come two records of ten bytes. The first has its name at 1,
    // source at 9 and attenuation at 10, the second at 11, 19 and 20.
    for (std::size_t s = 0; s < 2; ++s) {
        const SpeakerOut& speaker = block.Speaker[s];
        const QString name = Numbered("speaker output ", static_cast<int>(s + 1));
        b.Text(name + QStringLiteral(" name"), speaker.Name, 1 + 10 * s);
        b.Value(name + QStringLiteral(" source"), speaker.Selector, Digit(b.At(9 + 10 * s)));
        b.Value(name + QStringLiteral(" ATT"), speaker.Att, Entry(DeviceAttenuations, b.At(10 + 10 * s), '0'));
    }
}

void CompareGroups(QStringList& out, const QMap<QString, QByteArray>& held, char selector, const GroupTableRows& groups)
{
    // The order must be that of the group table, and the list needs a stem for each of its rows,
    // as the loop runs to the table's size.
    static const char* const Stems[] = {"GFA", "GFB", "GF1", "GF2", "GF3", "GF4", "GF5", "GF6"};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        Block b(out, held, Key(Stems[g], selector), 12);
        if (!b.Held())
            continue;
        const FaderGroup& group = groups[g];
        b.Text(QStringLiteral("name"), group.Name, 0);
        for (int side = 0; side < 2; ++side) {
            const std::size_t at = 8 + 2 * static_cast<std::size_t>(side);
            const QString member = side == 0 ? QStringLiteral("input ") : QStringLiteral("output ");
            // Eight members are spread over two bytes, six in the first and two in the second.
            // Output 7 (side 1, k = 6) is thus bit 0 of byte 11.
            for (int k = 0; k < 8; ++k)
                b.Flag(member + QString::number(k + 1), group.Member(side, k), k < 6 ? at : at + 1, k < 6 ? k : k - 6);
        }
    }
}

void CompareSceneMutes(QStringList& out, const QMap<QString, QByteArray>& held, char selector, const SceneBlock& scene)
{
    // The seven bytes are laid out like bytes 64 to 70 of the status reply read in CompareStatus;
    // a change to one layout is likely to concern the other. This block is compared for stored
    // scenes, while the present mutes are checked from the status.
    Block b(out, held, Key("MTS", selector), 7);
    if (!b.Held())
        return;
    const auto& in = scene.InputBlock.Channel;
    const auto& outs = scene.OutputBlock.Channel;
    for (int k = 0; k < 6; ++k) {
        b.Flag(Numbered("input mute ", k + 1), in[static_cast<std::size_t>(k)].Switch[SwMuting], 0, k);
        b.Flag(Numbered("output mute ", k + 1), outs[static_cast<std::size_t>(k)].Switch[SwOutMuting], 2, k);
        b.Flag(Numbered("group mute ", k + 3), scene.GroupTable[static_cast<std::size_t>(2 + k)].Muting[0], 5, k);
    }
    for (int k = 0; k < 2; ++k) {
        b.Flag(Numbered("input mute ", k + 7), in[static_cast<std::size_t>(6 + k)].Switch[SwMuting], 1, k);
        // Speaker mutes share byte 3 with outputs 7 to 10: the outputs take bits 0 to 3, the
        // speakers bits 4 and 5.
        b.Flag(Numbered("speaker mute ", k + 1), scene.OutputBlock.Speaker[static_cast<std::size_t>(k)].Muting[0], 3, 4 + k);
        b.Flag(Numbered("group mute ", k + 1), scene.GroupTable[static_cast<std::size_t>(k)].Muting[0], 4, k);
    }
    for (int k = 0; k < 4; ++k)
        b.Flag(Numbered("output mute ", k + 7), outs[static_cast<std::size_t>(6 + k)].Switch[SwOutMuting], 3, k);
    // The device counts the sources from 1 and the editor from 0, so '1' is read as 0.
    b.Value(QStringLiteral("LINE 4 source"), scene.InputBlock.Line4Select, Digit(b.At(6), -1));
}

void CompareRemote(QStringList& out, const QMap<QString, QByteArray>& held, const RemoteSetup& remote)
{
    // Each control port is a pair of bytes, function then parameter. The inputs' pairs start at 0,
    // the outputs' at 24.
    Block ports(out, held, Key("PIO", '-'), 44);
    if (ports.Held()) {
        for (std::size_t p = 0; p < ControlInputCount; ++p) {
            ports.Value(Numbered("control input ", static_cast<int>(p + 1)) + QStringLiteral(" function"),
                        remote.InPort[p].Function, Digit(ports.At(2 * p)));
            ports.Value(Numbered("control input ", static_cast<int>(p + 1)) + QStringLiteral(" parameter"),
                        remote.InPort[p].Sub, Digit(ports.At(2 * p + 1)));
        }
        for (std::size_t p = 0; p < ControlOutputCount; ++p) {
            ports.Value(Numbered("control output ", static_cast<int>(p + 1)) + QStringLiteral(" function"),
                        remote.OutPort[p].Function, Digit(ports.At(24 + 2 * p)));
            ports.Value(Numbered("control output ", static_cast<int>(p + 1)) + QStringLiteral(" parameter"),
                        remote.OutPort[p].Sub, Digit(ports.At(25 + 2 * p)));
        }
    }
    Block b(out, held, Key("SIO", '-'), 24);
    if (!b.Held())
        return;
    static const char* const Ports[] = {"LINE3", "LINE4A", "LINE4B", "LINE4C", "LINE4D", "LINE4E", "LINE4F"};
    for (std::size_t m = 0; m < MachinePortCount; ++m) {
        const MachinePort& port = remote.Machine.Port[m];
        b.Value(QLatin1String(Ports[m]) + QStringLiteral(" machine type"), port.Type, Digit(b.At(2 * m)));
        // Only the low three bits carry the connection, so the upper bits of the byte are masked
        // off and not compared.
        b.Value(QLatin1String(Ports[m]) + QStringLiteral(" connection"), port.Connection, b.At(2 * m + 1) & 7);
    }
    // The editor's entry is taken as on only when it is exactly 1; any other value is compared as
    // off.
    for (int k = 0; k < 4; ++k)
        b.Value(Numbered("CONTROL S output ", k + 1), remote.Machine.CtrlSOut[static_cast<std::size_t>(k)] == 1 ? 1 : 0,
                Bit(b.At(14), k) ? 1 : 0);
    const ProjectorSetup& projector = remote.Projector;
    const std::uint8_t interfaceBits = b.At(15);
    // Bit 3 is tested first and wins if bit 0 is set as well. Bit 1 of the same byte is the option
    // flag compared below.
    b.Value(QStringLiteral("projector interface"), projector.Interface,
            Bit(interfaceBits, 3) ? 2 : Bit(interfaceBits, 0) ? 1 : 0);
    b.Flag(QStringLiteral("projector option"), projector.Option, 15, 1);
    // The inputs travel as type codes: 0 VIDEO, 1 S VIDEO, 2 RGB, 3 COMPONENT, 4 LAN.
    for (std::size_t k = 0; k < 6; ++k) {
        const std::uint8_t type = b.At(16 + k);
        // The editor holds a position in a list of three that depends on the input. For A to C,
        // '0' and '1' are positions 0 and 1; for D to F, '2' and '3' are; '4' is position 2 for
        // all six. So '3' is 1 at input D but has no position at input A and is reported.
        const double entry = type == '4' ? 2 : k < 3 ? (type <= '1' ? Digit(type) : NoValue)
                                                     : (type == '2' || type == '3' ? Digit(type, -2) : NoValue);
        b.Value(QStringLiteral("projector input %1").arg(QChar(char('A' + k))), projector.InputSelect[k], entry);
    }
    b.Value(QStringLiteral("projector code"), projector.Code, Digit(b.At(22)));
}

void CompareHeader(QStringList& out, const QMap<QString, QByteArray>& held, const ParameterImage& image)
{
    const SceneHeader& header = image.SceneHeader;
    Block info(out, held, Key("INF", '-'), 129);
    if (info.Held()) {
        info.Value(QStringLiteral("power-on setting"), header.PowerOnSetting, Digit(info.At(0)));
        info.Text(QStringLiteral("information"), header.InfoText, 1);
    }
    Block keys(out, held, Key("RSA", '-'), 4);
    if (keys.Held()) {
        // The keys are raw bytes, not digits, and so are read without Digit.
        for (std::size_t k = 0; k < 4; ++k)
            keys.Value(Numbered("scene recall key ", static_cast<int>(k + 1)), header.SceneRecall[k], keys.At(k));
    }
    for (int scene = 1; scene <= SceneCount; ++scene) {
        // Scene 10 has the selector ':' and scene 20 'D', as the codes simply run on from '0'.
        Block b(out, held, Key("STR", static_cast<char>('0' + scene)), 10);
        if (!b.Held())
            continue;
        const SceneRecord& record = header.SceneTable[static_cast<std::size_t>(scene - 1)];
        b.Text(QStringLiteral("name"), record.Name, 0, true);
        // The device has no bit of its own for "all": it is read as all ten filter bits being set,
        // five in each byte. The editor keeps it in entry 0 and the single filters in entries 1 to
        // 10.
        const bool allGroups = (b.At(8) & 0x1F) == 0x1F && (b.At(9) & 0x1F) == 0x1F;
        b.Value(QStringLiteral("all groups"), isTrue(record.RecallFilter[0]) ? 1 : 0, allGroups ? 1 : 0);
        if (allGroups)
            continue;
        for (int k = 0; k < 5; ++k) {
            b.Flag(Numbered("recall filter ", k + 1), record.RecallFilter[static_cast<std::size_t>(1 + k)], 8, k);
            b.Flag(Numbered("recall filter ", k + 6), record.RecallFilter[static_cast<std::size_t>(6 + k)], 9, k);
        }
        b.Flag(QStringLiteral("empty"), image.SceneEmpty[static_cast<std::size_t>(scene - 1)], 8, 5);
    }
}

void CompareProjectorSet(QStringList& out, const QMap<QString, QByteArray>& held, const ParameterImage& image)
{
    Block format(out, held, Key("UDF", '-'), 14);
    if (format.Held()) {
        const defPJ_Format& f = image.defPJ_Format;
        format.Text(QStringLiteral("index"), f.Index, 0);
        format.Value(QStringLiteral("speed"), f.Bps, format.At(8));
        format.Value(QStringLiteral("parity"), f.Parity, format.At(9));
        for (std::size_t k = 0; k < 4; ++k)
            format.Value(Numbered("wait ", static_cast<int>(k + 1)), f.Time[k], format.At(10 + k));
    }
    // The order must match the editor's command table, since the position alone links a command to
    // its stem.
    static const char* const Stems[] = {"UON", "UST", "UV1", "UV2", "US1", "US2", "UR1", "UR2", "UC1", "UC2", "UL1", "UL2"};
    for (std::size_t k = 0; k < UserCommandCount; ++k) {
        Block b(out, held, Key(Stems[k], '-'), 48);
        if (b.Held())
            b.Text(QStringLiteral("command"), image.UserCommands[k], 0);
    }
}

void CompareAutoMix(QStringList& out, const QMap<QString, QByteArray>& held, const ParameterImage& image)
{
    Block amx(out, held, Key("AMX", '-'), 5);
    // On means both code bytes together, 'C' followed by 127; any other pair is read as off.
    // CompareAutoMixRecord reads the same block field by field.
    if (amx.Held())
        amx.Value(QStringLiteral("automix on"), isTrue(image.AmxRecord.AutoMixOn) ? 1 : 0,
                  amx.At(3) == 'C' && amx.At(4) == 127 ? 1 : 0);
}

void CompareAutoMixParameters(QStringList& out, const QMap<QString, QByteArray>& held, const ParameterImage& image)
{
    Block b(out, held, Key("AMP", '-'), 14);
    if (!b.Held())
        return;
    // Each word is one byte on the device, so an editor value above 255 can never agree.
    for (std::size_t w = 0; w < AutoMixWordCount; ++w)
        b.Value(Numbered("word ", static_cast<int>(w + 1)), image.AutoMixData[w], b.At(w));
}

void CompareStatus(QStringList& out, const QMap<QString, QByteArray>& held, const ParameterImage& image,
                   const ReplyState& replies)
{
    Block b(out, held, Key("AST", '-'), 74);
    if (!b.Held())
        return;
    for (std::size_t k = 0; k < 8; ++k) {
        // The faders come from the reply state and the group levels from the image. Each run of
        // eight levels is one byte per channel: 40 to 47 inputs, 48 to 55 outputs, 56 to 63
        // groups.
        b.Level(Numbered("input fader ", static_cast<int>(k + 1)), replies.PresentLevelIn[k], 40 + k);
        b.Level(Numbered("output fader ", static_cast<int>(k + 1)), replies.PresentLevelOut[k], 48 + k);
        b.Level(Numbered("group level ", static_cast<int>(k + 1)), image.GroupTable[k].Level, 56 + k);
    }
    const auto& in = image.InputBlock.Channel;
    const auto& outs = image.OutputBlock.Channel;
    for (int k = 0; k < 8; ++k)
        b.Flag(Numbered("input mute ", k + 1), in[static_cast<std::size_t>(k)].Switch[SwMuting], k < 6 ? 64 : 65, k % 6);
    // Six to a byte: output 7 (k = 6) is bit 0 of byte 67 and output 10 is bit 3, which leaves
    // bits 4 and 5 to the speakers.
    for (int k = 0; k < 10; ++k)
        b.Flag(Numbered("output mute ", k + 1), outs[static_cast<std::size_t>(k)].Switch[SwOutMuting], k < 6 ? 66 : 67,
               k % 6);
    for (int k = 0; k < 2; ++k)
        b.Flag(Numbered("speaker mute ", k + 1), image.OutputBlock.Speaker[static_cast<std::size_t>(k)].Muting[0], 67,
               4 + k);
    // The first two groups have a byte to themselves, so the rest start again at bit 0 of byte 69:
    // group 3 (k = 2) is bit 0 and group 8 is bit 5.
    for (int k = 0; k < 8; ++k)
        b.Flag(Numbered("group mute ", k + 1), image.GroupTable[static_cast<std::size_t>(k)].Muting[0], k < 2 ? 68 : 69,
               k < 2 ? k : k - 2);
    b.Value(QStringLiteral("LINE 4 source"), image.InputBlock.Line4Select, Digit(b.At(70), -1));
}

void CompareAutoMixRecord(QStringList& out, const QMap<QString, QByteArray>& held, const AmxRecord& amx)
{
    Block b(out, held, Key("AMX", '-'), 5);
    if (!b.Held())
        return;
    b.Level(QStringLiteral("level"), amx.Level, 0);
    // Values count in half steps from 0.5.
    b.Value(QStringLiteral("value 1"), amx.Value1, (Digit(b.At(1)) + 1) * 0.5);
    // The digit '3' gives (3 + 1) * 0.5 = 2.
    b.Value(QStringLiteral("value 2"), amx.Value2, (Digit(b.At(2)) + 1) * 0.5);
    b.Value(QStringLiteral("code 1"), amx.Code1, b.At(3));
    b.Value(QStringLiteral("code 2"), amx.Code2, b.At(4));
}

} // namespace

// Compares what the device reports by itself, the status and the automix record, and leaves the
// settings and scenes to ValuesDifferingFromTheDevice.
QStringList ReportedValuesDifferingFromTheDevice(const ParameterImage& image, const ReplyState& replies,
                                                 const QMap<QString, QByteArray>& held)
{
    QStringList out;
    CompareStatus(out, held, image, replies);
    CompareAutoMixRecord(out, held, image.AmxRecord);
    return out;
}

QStringList ValuesDifferingFromTheDevice(const ParameterImage& image, const QMap<QString, QByteArray>& held,
                                         int hundredths, const HalfSteps& halfSteps)
{
    QStringList out;
    CompareInputs(out, held, '0', image.InputBlock);
    CompareAutoMix(out, held, image);
    CompareRouting(out, held, '0', image.RoutingMatrix, halfSteps);
    CompareOutputs(out, held, '0', image.OutputBlock);
    CompareGroups(out, held, '0', image.GroupTable);
    CompareRemote(out, held, image.RemoteSetup);
    CompareHeader(out, held, image);
    // Below 110, and below 120 for the automix parameters, the blocks are not even looked up,
    // because a block missing from the map would count as a difference.
    if (hundredths >= 110)
        CompareProjectorSet(out, held, image);
    if (hundredths >= 120)
        CompareAutoMixParameters(out, held, image);
    // A scene the editor marks as empty is passed over, so whatever the device holds under its
    // selector is not compared here.
    for (int scene = 1; scene <= SceneCount; ++scene) {
        if (isTrue(image.SceneEmpty[static_cast<std::size_t>(scene - 1)]))
            continue;
        // SceneMemory is indexed by the scene number itself, while SceneEmpty and the scene table
        // start at scene - 1.
        const SceneBlock& block = image.SceneMemory[static_cast<std::size_t>(scene)];
        const char selector = static_cast<char>('0' + scene);
        CompareInputs(out, held, selector, block.InputBlock);
        CompareRouting(out, held, selector, block.RoutingMatrix, halfSteps);
        CompareOutputs(out, held, selector, block.OutputBlock);
        CompareGroups(out, held, selector, block.GroupTable);
        CompareSceneMutes(out, held, selector, block);
    }
    return out;
}

} // namespace kdm::test
