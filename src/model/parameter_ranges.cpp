/*
 * Tests the values of a parameter image, or of one scene block, against their ranges, tables and
 * flag values, and returns a text naming the first one that fails, or nothing. A single
 * FirstOutOfRange object is handed down through the Check functions, which pass it each value
 * together with a callable that can make its name. The callers set the place before each part, so
 * the message says where the value was found. The order of the calls decides which of several bad
 * values is reported. Nothing in the image is changed.
 */
#include "model/parameter_ranges.h"

#include "model/delay_steps.h"
#include "model/reply_check.h"
#include "model/routing_codes.h"
#include "model/value_codes.h"
#include "model/value_ranges.h"
#include "model/value_tables.h"

#include <algorithm>
#include <span>

namespace kdm {

namespace {

constexpr int SpeakerModeLast = 1;               // Lo Imp., 70V LINE
constexpr int ConnectionTypeLast = 1;            // a CONTROL S channel: not used, used

// The bands each channel shows and sends: MIC 1 to 6 three, LINE 3 and LINE 4
// two; OUTPUT 1 and 2 eleven, OUTPUT 3 to 8 four, RECOUT none.
constexpr std::size_t MicBands = 3;
constexpr std::size_t LineBands = 2;
constexpr std::size_t WideOutputBands = 11;
constexpr int WideOutputs = 2;
constexpr std::size_t OutputBands = 4;
constexpr int StripCount = 8;  // the INPUT screen's strips, LINE 4's path held in LINE 4A
constexpr int OutputStrips = 8; // OUTPUT 1 to 8; RECOUT shows only its REF LEVEL and MUTING

// Indexed by input channel number, so the order must follow MIC1 to LINE4F. There are thirteen
// names; a loop using them has to end at LINE4F.
const char* const InputNames[] = {"MIC 1/WL 1", "MIC 2/WL 2", "MIC 3",   "MIC 4",   "MIC 5/LINE 1",
                                  "MIC 6/LINE 2", "LINE 3",   "LINE 4A", "LINE 4B", "LINE 4C",
                                  "LINE 4D",    "LINE 4E",    "LINE 4F"};
// Also names the routing rows and, by its first eight entries, the output members of the fader
// groups.
const char* const OutputNames[] = {"OUTPUT 1", "OUTPUT 2", "OUTPUT 3", "OUTPUT 4", "OUTPUT 5",
                                   "OUTPUT 6", "OUTPUT 7", "OUTPUT 8", "RECOUT 1", "RECOUT 2"};
// One name per routing column, in column order; a new column needs a name here at the same index.
const char* const RoutingColumnNames[] = {
    "MIC 1",     "MIC 2",     "MIC 3",     "MIC 4",          "MIC 5",     "MIC 6",
    "LINE 3 L",  "LINE 3 R",  "LINE 4 L",  "LINE 4 R",       "LINE 4 L (6ch)",
    "LINE 4 C",  "LINE 4 R (6ch)",         "LINE 4 SW",      "LINE 4 LS", "LINE 4 RS"};
const char* const GroupNames[] = {"MASTER A", "MASTER B", "REMOTE 1", "REMOTE 2",
                                  "REMOTE 3", "REMOTE 4", "REMOTE 5", "REMOTE 6"};
const char* const MemberStripNames[] = {"MIC 1", "MIC 2", "MIC 3", "MIC 4", "MIC 5", "MIC 6", "LINE 3", "LINE 4"};
const char* const MachinePortNames[] = {"LINE3", "LINE4A", "LINE4B", "LINE4C", "LINE4D", "LINE4E", "LINE4F"};
// In the order of the automix words, so word 0 is THRESHOLD 1 and word 13 the last group of OUT
// switches.
const char* const AutoMixWordNames[] = {"THRESHOLD 1", "RATIO",  "TIME 1",   "TIME 2",    "THRESHOLD 2",
                                        "TIME 3",      "TIME 4", "THRESHOLD 3", "TIME 5", "TIME 6",
                                        "IN switches", "MIC switches", "OUT switches 1 to 6",
                                        "OUT switches 7 to 10"};
// Indexed by the delay unit code: 0 ms, 1 metres, 2 feet.
const char* const DelayNames[] = {"delay (ms)", "delay (m)", "delay (ft)"};
const char* const WaitNames[] = {"wait after power on", "wait after standby", "WAIT 1", "WAIT 2"};

QString Latin(const char* text) { return QString::fromLatin1(text); }

// The strip a field of an input channel shows on: LINE 4A's record holds LINE 4's path.
QString StripName(int ch) { return ch == LINE4A ? QStringLiteral("LINE 4") : Latin(InputNames[ch]); }

// Walks values in order and keeps the first one out of range. A value's name
// is made only for the one found.
class FirstOutOfRange {
public:
    // Starts with the place of the first part to be walked; SetPlace moves on to the next.
    explicit FirstOutOfRange(QString place) : place_(std::move(place)) {}

    // Affects values found from now on. A text already kept has its place written into it and
    // stays as it is.
    void SetPlace(QString place) { place_ = std::move(place); }
    std::optional<QString> Result() const { return found_; }

    // value is out of range unless inRange; shown is how the message gives it.
    template <class Name>
    void Require(bool inRange, double shown, Name&& name)
    {
        // The first failure wins and later ones are ignored. Calling name() here, and not storing
        // it, lets callers capture their local strings by reference. A MUTING of 5 on MIC 3 in
        // memory 4 gives "MIC 3 MUTING 5 in scene 4".
        if (!inRange && !found_)
            found_ = QStringLiteral("%1 %2 in %3").arg(name(), QString::number(shown), place_);
    }

    template <class Name>
    void Within(int value, int lowest, int highest, Name&& name)
    {
        // Both ends belong to the range.
        Require(value >= lowest && value <= highest, value, name);
    }

    template <class Name>
    void Within(int value, ValueRange range, Name&& name)
    {
        Within(value, range.Lowest, range.Highest, name);
    }

    // A value snapped to a table is one of its entries exactly.
    template <class Name, std::size_t N>
    void Entry(Single value, const std::array<Single, N>& table, Name&& name)
    {
        // Compares for equality with no tolerance: a value between two entries fails, and so does
        // not-a-number, which equals no entry.
        Require(std::ranges::find(table, value) != table.end(), value, name);
    }

    // True is -1 and False 0; no other value is stored.
    template <class Name>
    void Flag(Boolean value, Name&& name)
    {
        Require(value == True || value == False, value, name);
    }

    template <class Name>
    void Band(const EqBand& band, Name&& name)
    {
        // The three parts are tested in this order, so a band with a bad frequency and a bad gain
        // is reported for its frequency. The band's own name is made inside the inner callable,
        // again only on failure.
        Entry(band.Freq, FreqTable, [&] { return name() + QStringLiteral(" frequency"); });
        Entry(band.Q, QTable, [&] { return name() + QStringLiteral(" Q"); });
        Entry(band.Gain, GainTable, [&] { return name() + QStringLiteral(" gain"); });
    }

    // Lets a long walk stop early. Going on after a failure costs time but does not change the
    // result.
    bool Done() const { return found_.has_value(); }

private:
    QString place_;
    // Empty until a value fails, then kept unchanged to the end of the walk.
    std::optional<QString> found_;
};

// Tests the values of one strip, ch being 0 to 7. The comparisons with MIC2, MIC4 and MIC6 rely on
// the channel numbers running from the microphone inputs to the line inputs.
void CheckInputStrip(FirstOutOfRange& check, const InputChannel& in, int ch)
{
    const QString strip = StripName(ch);
    // Works in two stages: named("COMP") returns a callable, and the text is put together when
    // that is called. The reference to strip holds because the callable is used up within this
    // function.
    const auto named = [&strip](const char* field) { return [&strip, field] { return strip + u' ' + Latin(field); }; };
    if (ch <= MIC6) {
        check.Within(in.Comp, Ranges().Comp, named("COMP"));
        check.Flag(in.Switch[SwLCF], named("LCF"));
        check.Flag(in.Switch[SwFR], named("FR"));
    }
    check.Flag(in.Switch[SwPEQ], named("PEQ"));
    check.Flag(in.Switch[SwMuting], named("MUTING"));
    check.Within(in.Trim, Ranges().GainLimit, named("gain limit"));
    check.Entry(in.Fader, FaderLevelTable, named("fader"));
    if (ch <= MIC4)
        check.Flag(in.State[InStateLampRed], named("+48V lamp"));
    if (ch <= MIC2)
        check.Flag(in.State[InStateLampGreen], named("RF lamp"));
    if (ch == MIC5 || ch == MIC6)
        check.Flag(in.State[LineMode], named("LINE lamp"));
    check.Flag(in.State[LevelAboveTrim], named("OVER GAIN lamp"));
    check.Flag(in.State[ChannelOff], named("-oo lamp"));

    const std::size_t bands = ch <= MIC6 ? MicBands : LineBands;
    for (std::size_t b = 0; b < bands; ++b)
        check.Band(in.Peq[b], [&strip, b] { return strip + QStringLiteral(" EQ band %1").arg(b + 1); });
    // The device sets the notches' frequencies and gains; their Q is its own.
    if (ch <= MIC6) {
        // Notches are counted from 1 in the message, as in "MIC 3 notch 1 gain".
        for (std::size_t n = 0; n < in.Notch.size(); ++n) {
            const auto notch = [&strip, n](const char* field) {
                return [&strip, n, field] { return strip + QStringLiteral(" notch %1 ").arg(n + 1) + Latin(field); };
            };
            check.Entry(in.Notch[n].Freq, FreqTable, notch("frequency"));
            check.Entry(in.Notch[n].Gain, GainTable, notch("gain"));
        }
    }
}

void CheckInputSensitivity(FirstOutOfRange& check, Integer sensitivity, int ch)
{
    const auto name = [ch] { return Latin(InputNames[ch]) + QStringLiteral(" input trim"); };
    // MIC 5 and MIC 6 may hold either range whatever their LINE lamp says:
    // the INPUT screen moves the value into the range of the use in force.
    const bool lineRange = !SensitivityRange(ch, false).Holds(sensitivity);
    // The value passes if either range holds it: the second range is chosen just when the first
    // does not hold the value. A value in neither is therefore reported against the second range.
    check.Within(sensitivity, SensitivityRange(ch, lineRange), name);
}

void CheckInputs(FirstOutOfRange& check, const InputBlock& block)
{
    check.Within(block.Line4Select, Ranges().Line4Select, [] { return QStringLiteral("LINE 4 source"); });
    for (int ch = MIC1; ch <= LINE4F; ++ch)
        CheckInputSensitivity(check, block.Channel[static_cast<std::size_t>(ch)].Sensitivity, ch);
    for (int ch = 0; ch < StripCount; ++ch)
        CheckInputStrip(check, block.Channel[static_cast<std::size_t>(ch)], ch);
}

void CheckRouting(FirstOutOfRange& check, const RoutingMatrixRows& rows)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < RoutingColumnCount; ++c) {
            const auto point = [r, c](const char* field) {
                return [r, c, field] {
                    return QStringLiteral("routing %1 from %2 ").arg(Latin(OutputNames[r]), Latin(RoutingColumnNames[c]))
                           + Latin(field);
                };
            };
            check.Flag(rows[r].On[c], point("ON"));
            // The attenuation is tested whether or not the cross-point is on, since switching it
            // on later would bring the stored value into use.
            check.Require(IsRoutingAtt(rows[r].Att[c]), rows[r].Att[c], point("attenuation"));
        }
    }
}

void CheckOutputChannel(FirstOutOfRange& check, const OutputChannel& out, int ch, Integer delayUnit)
{
    const QString name = Latin(OutputNames[ch]);
    const auto named = [&name](const char* field) { return [&name, field] { return name + u' ' + Latin(field); }; };
    // REF LEVEL and MUTING come before the early return because RECOUT 1 and 2 have them too; what
    // follows is for OUTPUT 1 to 8.
    check.Within(out.RefLevel, Ranges().RefLevel, named("REF LEVEL"));
    check.Flag(out.Switch[SwOutMuting], named("MUTING"));
    if (ch >= OutputStrips)
        return;
    check.Flag(out.Switch[SwHCF], named("HCF"));
    check.Flag(out.Switch[SwOutPEQ], named("EQ"));
    check.Flag(out.Switch[SwDelay], named("DELAY switch"));
    check.Flag(out.State[OutLevelAboveTrim], named("OVER GAIN lamp"));
    check.Flag(out.State[OutChannelOff], named("-oo lamp"));
    check.Within(out.Trim, Ranges().OutputTrim, named("trim"));
    check.Entry(out.Fader, FaderLevelTable, named("fader"));
    // The delay counts in its block's unit and is taken to the step at or
    // below it (the other two units follow that step); one below no delay or
    // beyond the longest step has none. A block in no unit is refused for that.
    if (delayUnit >= DelayMs && delayUnit <= DelayFeet) {
        // The condition above also keeps the index inside Delay and DelayNames. In a block set to
        // metres, element 1 is tested and the ms and feet values are not.
        const Single delay = out.Delay[static_cast<std::size_t>(delayUnit)];
        check.Require(DelayStepAtOrBelow(delayUnit, delay).has_value(), delay, named(DelayNames[delayUnit]));
    }
    // Channel numbers start at 0, so 0 and 1 are the wide outputs; OUTPUT 3, number 2, is tested
    // on its first four bands.
    const std::size_t bands = ch < WideOutputs ? WideOutputBands : OutputBands;
    for (std::size_t b = 0; b < bands; ++b)
        check.Band(out.Peq[b], [&name, b] { return name + QStringLiteral(" EQ band %1").arg(b + 1); });
}

void CheckOutputs(FirstOutOfRange& check, const OutputBlock& block)
{
    check.Flag(block.State, [] { return QStringLiteral("output lamp"); });
    // Tested ahead of the channels, which skip their delay test when the unit is not one of the
    // three. A bad unit is thus already the reported value by then.
    check.Within(block.DelayUnit, DelayMs, DelayFeet, [] { return QStringLiteral("DELAY UNIT"); });
    check.Within(block.SpeakerMode, 0, SpeakerModeLast, [] { return QStringLiteral("speaker MODE"); });
    // The unit belongs to the block, not to the channel, so it is passed along for the delay test.
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        CheckOutputChannel(check, block.Channel[static_cast<std::size_t>(ch)], ch, block.DelayUnit);
    for (std::size_t s = 0; s < block.Speaker.size(); ++s) {
        const SpeakerOut& speaker = block.Speaker[s];
        const auto named = [s](const char* field) {
            return [s, field] { return QStringLiteral("speaker output %1 ").arg(s + 1) + Latin(field); };
        };
        check.Flag(speaker.State[0], named("lamp"));
        check.Flag(speaker.Muting[0], named("MUTING"));
        check.Within(speaker.Selector, Ranges().SpeakerSelector, named("SELECTOR"));
        // The speaker attenuation has to equal a table entry, unlike the SELECTOR above, which
        // needs to lie between two limits.
        check.Entry(speaker.Att, AttStepTable, named("attenuation"));
    }
}

void CheckGroups(FirstOutOfRange& check, const GroupTableRows& groups)
{
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const FaderGroup& group = groups[g];
        check.Flag(group.Muting[0], [g] { return Latin(GroupNames[g]) + QStringLiteral(" MUTING"); });
        // One loop serves both sides because there are eight input strips and eight outputs that
        // can be members: Member(0, k) is input strip k, Member(1, k) is output k. RECOUT 1 and 2
        // are not reached.
        for (int k = 0; k < StripCount; ++k) {
            check.Flag(group.Member(0, k), [g, k] {
                return QStringLiteral("%1 member %2").arg(Latin(GroupNames[g]), Latin(MemberStripNames[k]));
            });
            check.Flag(group.Member(1, k), [g, k] {
                return QStringLiteral("%1 member %2").arg(Latin(GroupNames[g]), Latin(OutputNames[k]));
            });
        }
    }
}

void CheckRecallFilter(FirstOutOfRange& check, const SceneRecord& record, const QString& whose)
{
    // Element 0 is the ALL flag and the others are numbered by their index, so element 3 is
    // "recall filter 3". The callable holds whose by reference, which is enough because a
    // temporary passed in lives until this call returns.
    for (std::size_t k = 0; k < record.RecallFilter.size(); ++k)
        check.Flag(record.RecallFilter[k], [&whose, k] {
            return k == 0 ? whose + QStringLiteral(" recall filter ALL")
                          : whose + QStringLiteral(" recall filter %1").arg(k);
        });
}

// Tests one scene block, taking its parts in a fixed order from inputs to recall filter. Names and
// meter readings are not looked at, and of AmxRecord just the AUTOMIX switch is.
void CheckBlock(FirstOutOfRange& check, const SceneBlock& block)
{
    CheckInputs(check, block.InputBlock);
    check.Flag(block.AmxRecord.AutoMixOn, [] { return QStringLiteral("AUTOMIX switch"); });
    CheckRouting(check, block.RoutingMatrix);
    CheckOutputs(check, block.OutputBlock);
    CheckGroups(check, block.GroupTable);
    CheckRecallFilter(check, block.SceneRecord, QStringLiteral("scene record"));
}

QString BlockPlace(int n)
{
    // Block 0 holds the current settings, so a block's number is also its scene number from 1 on.
    return n == 0 ? QStringLiteral("the current settings") : QStringLiteral("scene %1").arg(n);
}

// Serves control inputs and outputs alike. The number of functions follows from the length of the
// limit table: with six limits, N is 6 and the functions run from 0 to 4.
template <std::size_t N>
void CheckPorts(FirstOutOfRange& check, std::span<const PortRecord> ports, const std::array<std::uint8_t, N>& subLimits,
                const char* kind)
{
    // The last limit belongs to no function.
    constexpr int FunctionLast = static_cast<int>(N) - 2;
    for (std::size_t p = 0; p < ports.size(); ++p) {
        const PortRecord& port = ports[p];
        const auto named = [kind, p](const char* field) {
            return [kind, p, field] { return QStringLiteral("%1 %2 ").arg(Latin(kind)).arg(p + 1) + Latin(field); };
        };
        check.Within(port.Function, 0, FunctionLast, named("function"));
        // The limit is looked up by function, so a function outside the table must not get this
        // far; it has been reported just above. The limits are stored as step codes: one of
        // StepCodeBase + 4 allows parameters 0 to 4.
        if (port.Function >= 0 && port.Function <= FunctionLast)
            check.Within(port.Sub, 0, subLimits[static_cast<std::size_t>(port.Function)] - StepCodeBase,
                         named("parameter"));
    }
}

void CheckRemote(FirstOutOfRange& check, const RemoteSetup& remote)
{
    // The lamps of all control inputs are tested before the function of any; the control outputs
    // below go the same way.
    for (std::size_t p = 0; p < remote.InPort.size(); ++p)
        check.Flag(remote.InPort[p].State, [p] { return QStringLiteral("control input %1 lamp").arg(p + 1); });
    CheckPorts(check, remote.InPort, InPortSubMax, "control input");
    for (std::size_t p = 0; p < remote.OutPort.size(); ++p)
        check.Flag(remote.OutPort[p].OnOff, [p] { return QStringLiteral("control output %1 ON").arg(p + 1); });
    CheckPorts(check, remote.OutPort, OutPortSubMax, "control output");

    const MachineControl& machine = remote.Machine;
    for (std::size_t k = 0; k < machine.Port.size(); ++k) {
        const QString port = Latin(MachinePortNames[k]);
        check.Within(machine.Port[k].Type, Ranges().MachineType, [&port] { return port + QStringLiteral(" machine type"); });
        check.Within(machine.Port[k].Connection, Ranges().MachineConnection,
                     [&port] { return port + QStringLiteral(" CTRL S OUTPUT CH"); });
    }
    for (std::size_t j = 0; j < machine.CtrlSOut.size(); ++j)
        check.Within(machine.CtrlSOut[j], 0, ConnectionTypeLast,
                     [j] { return QStringLiteral("CONTROL S CH%1 connection type").arg(j + 1); });
    check.Within(machine.TestTarget, Ranges().ControlTestTarget, [] { return QStringLiteral("CONTROL TEST target"); });
    check.Within(machine.TestButton, Ranges().ControlTestButton, [] { return QStringLiteral("CONTROL TEST button"); });

    const ProjectorSetup& projector = remote.Projector;
    check.Within(projector.Code, Ranges().KeptProjectorCode, [] { return QStringLiteral("projector protocol"); });
    check.Within(projector.Interface, Ranges().ProjectorInterface, [] { return QStringLiteral("projector I/F TYPE"); });
    check.Flag(projector.Option, [] { return QStringLiteral("REMOTE POWER ENABLE"); });
    for (std::size_t j = 0; j < projector.InputSelect.size(); ++j) {
        const QChar source(static_cast<char16_t>(u'A' + j));
        check.Within(projector.InputSelect[j], Ranges().ProjectorSignal,
                     [source] { return QStringLiteral("SIGNAL DEFINE of LINE 4%1").arg(source); });
    }
}

void CheckHeader(FirstOutOfRange& check, const SceneHeader& header)
{
    // 0 is accepted here besides the memories 1 to SceneCount.
    check.Within(header.CurrentScene, 0, SceneCount, [] { return QStringLiteral("selected scene"); });
    check.Within(header.PowerOnSetting, Ranges().PowerOnSetting, [] { return QStringLiteral("POWER ON SETTING"); });
    // Element s belongs to scene s + 1. The place is the scene header, which tells these filters
    // from the one inside a scene block.
    for (std::size_t s = 0; s < header.SceneTable.size(); ++s)
        CheckRecallFilter(check, header.SceneTable[s], QStringLiteral("scene %1").arg(s + 1));
    // The keys hold character codes, and the message shows the number: a key holding '1' would
    // appear as 49.
    for (std::size_t k = 0; k < header.SceneRecall.size(); ++k)
        check.Within(header.SceneRecall[k], Ranges().SceneRecallKey,
                     [k] { return QStringLiteral("SCENE RECALL %1").arg(k + 1); });
}

void CheckProjectorProtocol(FirstOutOfRange& check, const defPJ_Format& format)
{
    check.Within(format.Bps, Ranges().ProtocolSpeed, [] { return QStringLiteral("speed"); });
    check.Within(format.Parity, Ranges().ProtocolParity, [] { return QStringLiteral("parity"); });
    // WaitNames has four entries, one for each wait in order; a further wait would need a name
    // there.
    for (std::size_t k = 0; k < format.Time.size(); ++k)
        check.Within(format.Time[k], Ranges().ProtocolWait, [k] { return Latin(WaitNames[k]); });
}

void CheckAutoMix(FirstOutOfRange& check, const AutoMixWords& words)
{
    // Each word has a range of its own, found by the same index as the word and its name.
    for (std::size_t w = 0; w < AutoMixWordCount; ++w)
        check.Within(words[w], Ranges().AutoMixWords[w], [w] { return Latin(AutoMixWordNames[w]); });
}

} // namespace

// The current settings are tested as SceneMemory[0]; the working copies beside it in the image,
// such as InputBlock and OutputBlock, are not walked, nor are the user command texts.
std::optional<QString> FirstFileValueOutOfRange(const ParameterImage& image)
{
    FirstOutOfRange check(QStringLiteral("the remote set-up"));
    CheckRemote(check, image.RemoteSetup);
    check.SetPlace(QStringLiteral("the scene header"));
    CheckHeader(check, image.SceneHeader);
    // Stops at the first block with a bad value, which saves walking the remaining ones. The parts
    // after the loop still run, but the text found stays.
    for (int n = 0; n < SceneBlockCount && !check.Done(); ++n) {
        check.SetPlace(BlockPlace(n));
        CheckBlock(check, image.SceneMemory[static_cast<std::size_t>(n)]);
    }
    check.SetPlace(QStringLiteral("the scene marks"));
    // An empty mark is tested as a flag and has no influence on the blocks: a scene marked empty
    // had its values tested like the others.
    for (std::size_t s = 0; s < image.SceneEmpty.size(); ++s)
        check.Flag(image.SceneEmpty[s], [s] { return QStringLiteral("scene %1 empty").arg(s + 1); });
    check.SetPlace(QStringLiteral("the user-defined projector protocol"));
    CheckProjectorProtocol(check, image.defPJ_Format);
    check.SetPlace(QStringLiteral("the automix parameters"));
    CheckAutoMix(check, image.AutoMixData);
    return check.Result();
}

// Tests one block together with its entry in the header's scene table, for a scene handled apart
// from a whole image.
std::optional<QString> FirstSceneValueOutOfRange(const SceneBlock& block, const SceneHeader& header, int blockNumber)
{
    FirstOutOfRange check(QStringLiteral("the scene header"));
    // Block 3 takes SceneTable[2]. Block 0 has no entry in the table, and the condition keeps it,
    // and any number past SceneCount, from indexing outside.
    if (blockNumber >= 1 && blockNumber <= SceneCount)
        CheckRecallFilter(check, header.SceneTable[static_cast<std::size_t>(blockNumber - 1)],
                          QStringLiteral("scene %1").arg(blockNumber));
    // Set after the header test, so a bad filter there is still placed in the scene header.
    check.SetPlace(BlockPlace(blockNumber));
    CheckBlock(check, block);
    return check.Result();
}

} // namespace kdm
