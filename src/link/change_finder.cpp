/*
 * Compares the editor's image with the shadow of what the device holds and names one command that
 * carries the first difference found. CategoryCommand does this for a single category; once the
 * command is sent, CopySentFields brings the fields it carried into the shadow, so the next
 * comparison moves on. Comparing and copying must therefore agree: a field compared but not copied
 * would be reported again and again. Categories that stand for an action return their command
 * without comparing, and CategoryCompares tells them apart.
 */
#include "link/change_finder.h"

#include "link/device_projector_code.h"
#include "link/mute_numbers.h"
#include "link/write_commands.h"

#include <algorithm>
#include <cmath>

namespace kdm {

namespace {

// Exact equality, except that a NaN equals a NaN: a copied field must always
// compare equal afterwards, or the judgment would resend it for ever.
bool Same(Single a, Single b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Needed for arrays because std::array's own == compares the elements plainly and would find two
// NaNs different.
template <std::size_t N>
bool Same(const std::array<Single, N>& a, const std::array<Single, N>& b)
{
    return std::ranges::equal(a, b, [](Single x, Single y) { return Same(x, y); });
}

bool SameBand(const EqBand& a, const EqBand& b)
{
    return Same(a.Freq, b.Freq) && Same(a.Q, b.Q) && Same(a.Gain, b.Gain);
}

// The device runs every notch at its own Q; only frequency and gain travel.
bool SameNotch(const EqBand& a, const EqBand& b)
{
    return Same(a.Freq, b.Freq) && Same(a.Gain, b.Gain);
}

// Looks at the first count bands only, so leftovers in bands the command does not carry raise no
// difference. The count must not exceed N.
template <std::size_t N>
bool SameBands(const std::array<EqBand, N>& a, const std::array<EqBand, N>& b, std::size_t count)
{
    return std::equal(a.begin(), a.begin() + count, b.begin(), SameBand);
}

// Bands from count on keep their old values in the target, matching what SameBands ignores.
template <std::size_t N>
void CopyBands(const std::array<EqBand, N>& from, std::array<EqBand, N>& to, std::size_t count)
{
    std::copy_n(from.begin(), count, to.begin());
}

// What an input channel's command carries of its record.
enum class InputPath {
    Mic,         // MIC 1 to MIC 6: everything but the MUTING
    Line3,       // LINE 3: the PEQ switch, two bands, sensitivity, trim, fader
    Line4,       // LINE 4A: LINE 3's fields for the whole of LINE 4
    Line4Source, // LINE 4B to 4F: name and sensitivity only
};

InputPath PathOf(int channel)
{
    if (channel <= MIC6)
        return InputPath::Mic;
    if (channel == LINE3)
        return InputPath::Line3;
    return channel == LINE4A ? InputPath::Line4 : InputPath::Line4Source;
}

std::size_t InputBands(InputPath path)
{
    return path == InputPath::Mic ? 3 : 2;
}

// Tells whether the strip part of a channel's command has changed. Names and bands are left to
// other categories, although the same command carries them.
bool StripDiffers(const InputChannel& a, const InputChannel& b, int channel)
{
    const InputPath path = PathOf(channel);
    if (a.Sensitivity != b.Sensitivity)
        return true;
    if (path == InputPath::Line4Source)
        return false;
    if (a.Switch[SwPEQ] != b.Switch[SwPEQ] || a.Trim != b.Trim || !Same(a.Fader, b.Fader))
        return true;
    return path == InputPath::Mic
        && (a.Switch[SwLCF] != b.Switch[SwLCF] || a.Switch[SwFR] != b.Switch[SwFR] || a.Comp != b.Comp);
}

// The PEQ, LCF and FR switches are compared here and in StripDiffers. Whichever category finds a
// change first leads to the same input command, and copying after it settles both.
bool InputEqDiffers(const InputChannel& a, const InputChannel& b, int channel)
{
    const InputPath path = PathOf(channel);
    if (path == InputPath::Line4Source)
        return false;
    if (a.Switch[SwPEQ] != b.Switch[SwPEQ] || !SameBands(a.Peq, b.Peq, InputBands(path)))
        return true;
    return path == InputPath::Mic
        && (a.Switch[SwLCF] != b.Switch[SwLCF] || a.Switch[SwFR] != b.Switch[SwFR]
            || !std::ranges::equal(a.Notch, b.Notch, SameNotch));
}

// Has to copy at least what StripDiffers, InputEqDiffers and the name comparison look at for this
// path. Fields the command does not carry, such as the muting, stay as the target had them.
void CopyInputChannel(const InputChannel& from, InputChannel& to, InputPath path)
{
    to.Name = from.Name;
    to.Sensitivity = from.Sensitivity;
    if (path == InputPath::Line4Source)
        return;
    to.Switch[SwPEQ] = from.Switch[SwPEQ];
    to.Trim = from.Trim;
    to.Fader = from.Fader;
    CopyBands(from.Peq, to.Peq, InputBands(path));
    if (path != InputPath::Mic)
        return;
    to.Switch[SwLCF] = from.Switch[SwLCF];
    to.Switch[SwFR] = from.Switch[SwFR];
    to.Comp = from.Comp;
    for (std::size_t k = 0; k < from.Notch.size(); ++k) {
        // The notch's Q is left alone, in step with SameNotch.
        to.Notch[k].Freq = from.Notch[k].Freq;
        to.Notch[k].Gain = from.Notch[k].Gain;
    }
}

void CopyInput(const InputBlock& from, InputBlock& to, int sub)
{
    // A sub outside the input records copies nothing, which also guards the array access below.
    if (sub < 0 || sub > LINE4F)
        return;
    if (sub <= LINE3) {
        CopyInputChannel(from.Channel[sub], to.Channel[sub], PathOf(sub));
        return;
    }
    // Any LINE 4 sub builds the one LINE 4 command, which carries all six sources.
    for (int ch = LINE4A; ch <= LINE4F; ++ch)
        CopyInputChannel(from.Channel[ch], to.Channel[ch], PathOf(ch));
}

// What an output channel's command carries: RECOUT 1 and 2 only their name
// and reference level; OUTPUT 1 and 2 eleven bands, OUTPUT 3 to 8 four.
std::size_t OutputBands(int channel)
{
    // Indices start at 0: 1 is OUTPUT 2 with 11 bands, 7 is OUTPUT 8 with 4, and 8 gives 0. The
    // functions below take 0 bands as the sign of a RECOUT channel.
    return channel <= 1 ? 11 : channel <= 7 ? 4 : 0;
}

bool SameOutputSwitches(const OutputChannel& a, const OutputChannel& b)
{
    return a.Switch[SwHCF] == b.Switch[SwHCF] && a.Switch[SwOutPEQ] == b.Switch[SwOutPEQ]
        && a.Switch[SwDelay] == b.Switch[SwDelay];
}

// The reference level is checked before the RECOUT test because those channels carry it too; the
// rest applies to OUTPUT 1 to 8 only.
bool OutputDiffers(const OutputChannel& a, const OutputChannel& b, int channel)
{
    if (a.RefLevel != b.RefLevel)
        return true;
    if (OutputBands(channel) == 0)
        return false;
    return !SameOutputSwitches(a, b) || !Same(a.Delay, b.Delay) || a.Trim != b.Trim || !Same(a.Fader, b.Fader);
}

// Repeats the switch comparison of OutputDiffers, so a switch change is found from either output
// category. RECOUT channels never differ here.
bool OutputEqDiffers(const OutputChannel& a, const OutputChannel& b, int channel)
{
    const std::size_t bands = OutputBands(channel);
    return bands > 0 && (!SameOutputSwitches(a, b) || !SameBands(a.Peq, b.Peq, bands));
}

void CopyOutput(const OutputBlock& from, OutputBlock& to, int sub)
{
    if (sub < 0 || sub >= OutputChannelCount)
        return;
    const OutputChannel& f = from.Channel[sub];
    OutputChannel& t = to.Channel[sub];
    t.Name = f.Name;
    t.RefLevel = f.RefLevel;
    const std::size_t bands = OutputBands(sub);
    // A RECOUT channel is complete after its name and reference level.
    if (bands == 0)
        return;
    for (const int sw : {SwHCF, SwOutPEQ, SwDelay})
        t.Switch[sw] = f.Switch[sw];
    t.Delay = f.Delay; // one delay in three units
    t.Trim = f.Trim;
    t.Fader = f.Fader;
    CopyBands(f.Peq, t.Peq, bands);
}

// Leaves out the speaker names, which are compared with the other names, though CopySpeakers
// copies them because the same command carries them.
bool SpeakerSettingsDiffer(const OutputBlock& a, const OutputBlock& b)
{
    if (a.SpeakerMode != b.SpeakerMode)
        return true;
    return std::ranges::any_of(std::array{0, 1}, [&](int s) {
        return a.Speaker[s].Selector != b.Speaker[s].Selector || !Same(a.Speaker[s].Att, b.Speaker[s].Att);
    });
}

void CopySpeakers(const OutputBlock& from, OutputBlock& to)
{
    to.SpeakerMode = from.SpeakerMode;
    for (int s = 0; s < 2; ++s) {
        to.Speaker[s].Name = from.Speaker[s].Name;
        to.Speaker[s].Selector = from.Speaker[s].Selector;
        to.Speaker[s].Att = from.Speaker[s].Att;
    }
}

template <std::size_t N>
bool PortFunctionsDiffer(const std::array<PortRecord, N>& a, const std::array<PortRecord, N>& b)
{
    // OnOff is not compared: an output's state has commands of its own, and a change in it must
    // not resend the port functions.
    return !std::ranges::equal(a, b, [](const PortRecord& x, const PortRecord& y) {
        return x.Function == y.Function && x.Sub == y.Sub;
    });
}

template <std::size_t N>
void CopyPortFunctions(const std::array<PortRecord, N>& from, std::array<PortRecord, N>& to)
{
    for (std::size_t i = 0; i < N; ++i) {
        to[i].Function = from[i].Function;
        to[i].Sub = from[i].Sub;
    }
}

// The projector set-up as its command leaves it on the device: a code the
// device cannot take goes as the device's own.
ProjectorSetup ProjectorSent(const ProjectorSetup& image, const ProjectorSetup& device)
{
    ProjectorSetup sent = image;
    // No value means that neither code can be sent. The device's own then stands in, so the code
    // by itself never counts as a difference.
    sent.Code = ProjectorCodeSent(image.Code, device.Code).value_or(device.Code);
    return sent;
}

// Returns the first difference in a fixed order. A set-up that cannot be built stays different
// after each attempt, so if it were returned earlier it would keep the test button and the outputs
// from ever being reached.
std::optional<WriteTarget> RemoteCommand(const RemoteSetup& image, const DeviceShadowRecords& device)
{
    const RemoteSetup& shadow = device.RemoteSetup;
    if (PortFunctionsDiffer(image.InPort, shadow.InPort) || PortFunctionsDiffer(image.OutPort, shadow.OutPort))
        return WriteTarget{WriteKind::RemotePorts};
    const bool machineDiffers = MachineSetupDiffers(image, shadow);
    if (machineDiffers && MachineSetupCarried(image, device))
        return WriteTarget{WriteKind::MachineProjector};
    // The tested port alone is no command: it goes out with the next button.
    if (image.Machine.TestButton != shadow.Machine.TestButton)
        return WriteTarget{WriteKind::ControlTest, 0, image.Machine.TestTarget};
    // One output per call, the lowest first: if OutPort[2] is on in the image and off in the
    // shadow, the result is OutputOn with sub 2.
    for (int k = 0; k < ControlOutputCount; ++k) {
        if (image.OutPort[k].OnOff != shadow.OutPort[k].OnOff)
            return WriteTarget{isTrue(image.OutPort[k].OnOff) ? WriteKind::OutputOn : WriteKind::OutputOff, 0,
                               static_cast<Integer>(k)};
    }
    // Neither the held projector code nor the device's is one the device
    // takes: the set-up cannot be built, and waits behind what can be.
    if (machineDiffers)
        return WriteTarget{WriteKind::MachineProjector};
    return std::nullopt;
}

// Returns the lowest index that differs, with the index as the sub. If 3 and 7 differ, 3 comes
// first, and 7 follows once the fields of 3 have been copied to the shadow.
template <class Differs>
std::optional<WriteTarget> FirstChannel(Integer kind, int count, Differs differs)
{
    for (int ch = 0; ch < count; ++ch) {
        if (differs(ch))
            return WriteTarget{kind, 0, static_cast<Integer>(ch)};
    }
    return std::nullopt;
}

// The spare input record 13 has no command, so it is never compared.
constexpr int SentInputCount = LINE4F + 1;

// The editor and the shadow hold the mixing records alike.
template <class Records>
bool CopyMixingFields(const WriteTarget& target, const ParameterImage& image, Records& to)
{
    const int sub = target.Sub;
    // The return value tells whether the kind belongs to the mixing records, not whether anything
    // was copied: a routing row out of range copies nothing and still gives true, which keeps
    // CopySentFields from searching further.
    switch (target.Kind) {
    case WriteKind::InputChannel:
        CopyInput(image.InputBlock, to.InputBlock, sub);
        return true;
    case WriteKind::RoutingRow:
        if (sub >= 0 && sub < RoutingRowCount)
            to.RoutingMatrix[sub] = image.RoutingMatrix[sub];
        return true;
    case WriteKind::OutputChannel:
        CopyOutput(image.OutputBlock, to.OutputBlock, sub);
        return true;
    case WriteKind::Speakers:
        CopySpeakers(image.OutputBlock, to.OutputBlock);
        return true;
    case WriteKind::FaderGroup:
        if (sub >= 0 && sub < FaderGroupCount) {
            to.GroupTable[sub].Name = image.GroupTable[sub].Name;
            to.GroupTable[sub].MemberStore = image.GroupTable[sub].MemberStore;
        }
        return true;
    case WriteKind::Line4Select:
        to.InputBlock.Line4Select = image.InputBlock.Line4Select;
        return true;
    case WriteKind::Mute:
        // A number without a mute field gives a null pointer and copies nothing. Only the target
        // is tested; the image is then read at the same number.
        if (auto* mute = MuteField(to, sub))
            *mute = *MuteField(image, sub);
        return true;
    case WriteKind::AllMutes:
        // No null test here: the loop relies on every number below MuteNumberCount having a field
        // in both records.
        for (int n = 0; n < MuteNumberCount; ++n)
            *MuteField(to, n) = *MuteField(image, n);
        to.InputBlock.Line4Select = image.InputBlock.Line4Select;
        return true;
    default:
        return false;
    }
}

} // namespace

// Copies into the shadow what a mixing command carries; for other kinds it returns false and
// changes nothing.
bool CopyRecordFields(const WriteTarget& record, const ParameterImage& from, DeviceShadowRecords& to)
{
    return CopyMixingFields(record, from, to);
}

// The same copy from one image to another, so both overloads follow one set of fields.
bool CopyRecordFields(const WriteTarget& record, const ParameterImage& from, ParameterImage& to)
{
    return CopyMixingFields(record, from, to);
}

// The two sides are not interchangeable: b is the device's. If a holds a code that goes as the
// device's own, that code makes no difference, but a change in the port, CtrlSOut or another
// projector field still does.
bool MachineSetupDiffers(const RemoteSetup& a, const RemoteSetup& b)
{
    return a.Machine.Port != b.Machine.Port || a.Machine.CtrlSOut != b.Machine.CtrlSOut
        || ProjectorSent(a.Projector, b.Projector) != b.Projector;
}

// Tells whether the set-up command can be built at all. RemoteCommand uses it to choose the order,
// CopySentFields to avoid recording a command that never went out.
bool MachineSetupCarried(const RemoteSetup& image, const DeviceShadowRecords& shadow)
{
    return ProjectorCodeSent(image.Projector.Code, DeviceProjectorCode(shadow)).has_value();
}

// Must stay in step with CategoryCommand: the categories listed here are those that return a
// command there without looking at the shadow. Negative values and those from DirtyUnused on give
// false as well.
bool CategoryCompares(Integer category)
{
    switch (category) {
    case DirtyAutoMixOn:
    case DirtyLock:
    case DirtyFeedbackSetup:
    case DirtySceneRecall:
    case DirtySceneStore:
    case DirtySceneClear:
    case DirtyReset:
    case DirtyUserTest:
        return false;
    default:
        return category >= 0 && category < DirtyUnused;
    }
}

// Names at most one command and changes nothing itself. Until the fields of that command are
// copied into the shadow, a comparing category returns the same one again; an empty result means
// it has nothing left to send.
std::optional<WriteTarget> CategoryCommand(Integer category, const ParameterImage& image,
                                           const DeviceShadowRecords& shadow, const EditContext& context,
                                           const ClickedMutes& clicked)
{
    const auto& in = image.InputBlock.Channel;
    const auto& inSent = shadow.InputBlock.Channel;
    const auto& out = image.OutputBlock.Channel;
    const auto& outSent = shadow.OutputBlock.Channel;
    const SceneHeader& header = image.SceneHeader;
    switch (category) {
    case DirtyNames:
        if (auto t = FirstChannel(WriteKind::InputChannel, SentInputCount, [&](int c) { return in[c].Name != inSent[c].Name; }))
            return t;
        if (auto t = FirstChannel(WriteKind::OutputChannel, OutputChannelCount, [&](int c) { return out[c].Name != outSent[c].Name; }))
            return t;
        for (int s = 0; s < 2; ++s) {
            if (image.OutputBlock.Speaker[s].Name != shadow.OutputBlock.Speaker[s].Name)
                return WriteTarget{WriteKind::Speakers};
        }
        return std::nullopt;
    case DirtyInputStrip:
        if (auto t = FirstChannel(WriteKind::InputChannel, SentInputCount, [&](int c) { return StripDiffers(in[c], inSent[c], c); }))
            return t;
        if (image.InputBlock.Line4Select != shadow.InputBlock.Line4Select) {
            // The selection runs from -1 to 5 and is sent one higher: -1 becomes 0, 0 becomes 1
            // and 5 becomes 6. A value of 9 is held at 5 and also gives 6.
            const int select = std::clamp<int>(image.InputBlock.Line4Select, -1, LINE4F - LINE4A);
            return WriteTarget{WriteKind::Line4Select, 0, static_cast<Integer>(select + 1)};
        }
        return std::nullopt;
    // Leads to the same command kind as the strip category, so it also carries pending strip
    // changes of that channel.
    case DirtyInputEq:
        return FirstChannel(WriteKind::InputChannel, SentInputCount, [&](int c) { return InputEqDiffers(in[c], inSent[c], c); });
    case DirtyAutoMixOn:
        return WriteTarget{WriteKind::AutoMixSwitch};
    case DirtyRouting:
        return FirstChannel(WriteKind::RoutingRow, RoutingRowCount,
                            [&](int r) { return image.RoutingMatrix[r] != shadow.RoutingMatrix[r]; });
    case DirtyOutput:
        // Channels come before speakers; a speaker change waits until no output channel differs.
        if (auto t = FirstChannel(WriteKind::OutputChannel, OutputChannelCount, [&](int c) { return OutputDiffers(out[c], outSent[c], c); }))
            return t;
        if (SpeakerSettingsDiffer(image.OutputBlock, shadow.OutputBlock))
            return WriteTarget{WriteKind::Speakers};
        return std::nullopt;
    case DirtyOutputEq:
        return FirstChannel(WriteKind::OutputChannel, OutputChannelCount,
                            [&](int c) { return OutputEqDiffers(out[c], outSent[c], c); });
    case DirtyRemote:
        return RemoteCommand(image.RemoteSetup, shadow);
    case DirtyFaderGroups:
        return FirstChannel(WriteKind::FaderGroup, FaderGroupCount, [&](int g) {
            const FaderGroup& a = image.GroupTable[g];
            const FaderGroup& b = shadow.GroupTable[g];
            return a.MemberStore != b.MemberStore || a.Name != b.Name;
        });
    case DirtyInfo:
        // Text and power-on setting share one command, so either change sends both.
        if (header.InfoText != shadow.SceneHeader.InfoText || header.PowerOnSetting != shadow.SceneHeader.PowerOnSetting)
            return WriteTarget{WriteKind::InfoText};
        return std::nullopt;
    case DirtyLock:
        return WriteTarget{WriteKind::Lock};
    case DirtyFeedbackSetup:
        // The set-up mode travels as the sub, taken from the image at the time of the call.
        return WriteTarget{WriteKind::FeedbackSetup, 0, image.SystemStatus.FbrSetupMode};
    case DirtySceneRecall:
        // The scene number goes in the selector, not in the sub; CopySentFields reads it back from
        // there.
        return WriteTarget{WriteKind::SceneRecall, header.CurrentScene};
    case DirtySceneStore:
    // Clearing uses the store command too, so for the device both are a store to the current
    // scene.
    case DirtySceneClear:
        return WriteTarget{WriteKind::SceneStore, header.CurrentScene};
    case DirtyMute:
        // The mute to send is chosen by ClickedMutes instead of by a scan over all mute numbers,
        // unlike the other comparing categories.
        if (const auto mute = clicked.FirstDiffering(image, shadow))
            return WriteTarget{WriteKind::Mute, 0, *mute};
        return std::nullopt;
    case DirtyRecallKeys:
        if (header.SceneRecall != shadow.SceneHeader.SceneRecall)
            return WriteTarget{WriteKind::RecallAssign};
        return std::nullopt;
    case DirtyReset:
        return WriteTarget{WriteKind::Reset};
    case DirtyUserFormat:
        if (image.defPJ_Format != shadow.defPJ_Format)
            return WriteTarget{WriteKind::UserFormat};
        return std::nullopt;
    case DirtyUserCommands:
        return FirstChannel(WriteKind::UserCommand, UserCommandCount,
                            [&](int k) { return image.UserCommands[k] != shadow.UserCommands[k]; });
    case DirtyUserTest:
        // The code comes from the edit context because it is no part of the image.
        return WriteTarget{WriteKind::UserTest, 0, context.UserTestCode};
    case DirtyAutoMixParams:
        if (image.AutoMixData != shadow.AutoMixData)
            return WriteTarget{WriteKind::AutoMixParams};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Expects the image to hold what the command was built from: values edited in between would be
// recorded as sent and then never be found as a difference.
void CopySentFields(const WriteTarget& target, const ParameterImage& image, DeviceShadowRecords& shadow)
{
    if (CopyRecordFields(target, image, shadow))
        return;
    const int sub = target.Sub;
    RemoteSetup& remote = shadow.RemoteSetup;
    SceneHeader& header = shadow.SceneHeader;
    switch (target.Kind) {
    case WriteKind::AutoMixSwitch:
        shadow.AmxRecord.AutoMixOn = image.AmxRecord.AutoMixOn;
        break;
    case WriteKind::RemotePorts:
        // Copies the functions but not OnOff, so an output waiting to be switched is still found
        // by RemoteCommand.
        CopyPortFunctions(image.RemoteSetup.InPort, remote.InPort);
        CopyPortFunctions(image.RemoteSetup.OutPort, remote.OutPort);
        break;
    case WriteKind::MachineProjector:
        // Not built, the command left the device as it was.
        if (!MachineSetupCarried(image.RemoteSetup, shadow))
            break;
        remote.Machine.Port = image.RemoteSetup.Machine.Port;
        remote.Machine.CtrlSOut = image.RemoteSetup.Machine.CtrlSOut;
        // Reads the shadow's projector as the device's side before replacing it. If the image's
        // code went as the device's own, the shadow keeps its code while the other projector
        // fields follow the image, and MachineSetupDiffers then finds nothing.
        remote.Projector = ProjectorSent(image.RemoteSetup.Projector, remote.Projector);
        // The device took the code it carried.
        shadow.ProjectorCodeKnown = true;
        break;
    case WriteKind::InfoText:
        header.InfoText = image.SceneHeader.InfoText;
        header.PowerOnSetting = image.SceneHeader.PowerOnSetting;
        break;
    case WriteKind::SceneRecall:
        // Taken from the target, which holds the scene number the command was made with, even if
        // the image has moved to another scene since.
        header.CurrentScene = target.Selector;
        break;
    case WriteKind::SceneStore:
        header.CurrentScene = target.Selector;
        // Scenes count from 1 and the table from 0, so scene 1 is SceneTable[0]. A selector
        // outside the range updates the current scene but no table entry.
        if (target.Selector >= 1 && target.Selector <= SceneCount) {
            const SceneRecord& stored = image.SceneHeader.SceneTable[target.Selector - 1];
            // Only the name and the recall filter of the stored scene are kept in the shadow's
            // table here.
            header.SceneTable[target.Selector - 1].Name = stored.Name;
            header.SceneTable[target.Selector - 1].RecallFilter = stored.RecallFilter;
        }
        break;
    case WriteKind::ControlTest:
        // The target went out as the sub along with the button, so both are recorded.
        remote.Machine.TestButton = image.RemoteSetup.Machine.TestButton;
        remote.Machine.TestTarget = image.RemoteSetup.Machine.TestTarget;
        break;
    case WriteKind::OutputOn:
    // On and off share this step because the state is read from the image and not derived from the
    // kind.
    case WriteKind::OutputOff:
        if (sub >= 0 && sub < ControlOutputCount)
            remote.OutPort[sub].OnOff = image.RemoteSetup.OutPort[sub].OnOff;
        break;
    case WriteKind::RecallAssign:
        header.SceneRecall = image.SceneHeader.SceneRecall;
        break;
    case WriteKind::UserFormat:
        shadow.defPJ_Format = image.defPJ_Format;
        break;
    case WriteKind::UserCommand:
        // The range test guards the array; a sub outside it changes nothing.
        if (sub >= 0 && sub < UserCommandCount)
            shadow.UserCommands[sub] = image.UserCommands[sub];
        break;
    case WriteKind::AutoMixParams:
        shadow.AutoMixData = image.AutoMixData;
        break;
    default:
        break; // the lock, reset, feedback-reducer and test commands change no record
    }
}

} // namespace kdm
