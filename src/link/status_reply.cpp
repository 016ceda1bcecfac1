/*
 * Spreads the characters of one status reply over three places: the parameter image, the device
 * shadow and the reply state. DecodeStatus tests the length once and then runs a decoder for each
 * stretch of bytes; these index fixed positions and rely on that test. Values that the next steps
 * compare with the old ones are saved or compared before they are overwritten. StatusReplyHeld is
 * a separate question that DecodeStatus does not ask, so its caller has to.
 */
#include "link/status_reply.h"

#include "link/dirty_categories.h"
#include "model/value_ranges.h"

#include <algorithm>

namespace kdm {
namespace {

// The edits a status reply could undo before they reach the device: what it
// reports, and what a recall it reports copies into the shadow (a name would
// count as sent) or sets (the scene a clear or store addresses). The others
// carry nothing either touches.
constexpr std::array<DirtyCategory, 16> HoldingCategories{
    DirtyNames, DirtyInputStrip, DirtyInputEq, DirtyAutoMixOn, DirtyRouting, DirtyOutput, DirtyOutputEq,
    DirtyRemote, DirtyFaderGroups, DirtyInfo, DirtyLock, DirtySceneRecall, DirtySceneStore, DirtySceneClear,
    DirtyMute, DirtyRecallKeys,
};

constexpr std::size_t ScenePosition = 71;

// The scene a reply reports; one outside 0-20 leaves the scene as it was.
Integer ReportedScene(ReplyBytes data, Integer scene)
{
    // The scene comes in by value and serves as both fallback and target, so a digit out of range
    // hands the old number back.
    ReadIndexDigit(data, ScenePosition, 0, 0, SceneCount, scene);
    return scene;
}

// Bytes 0-5 are the first six inputs, 6-7 the two meters of LINE3, 8-13 the six of LINE4A, and the
// outputs start at 14. The lamp flags begin at byte 24, so more than ten output channels would
// read flags as meters.
void DecodeMeters(ReplyBytes data, InputBlock& in, OutputBlock& out)
{
    for (std::size_t k = 0; k < 6; ++k)
        in.Channel[k].Meter[0] = CharToMeter(data[k]);
    in.Channel[LINE3].Meter[0] = CharToMeter(data[6]);
    in.Channel[LINE3].Meter[1] = CharToMeter(data[7]);
    for (std::size_t k = 0; k < 6; ++k)
        in.Channel[LINE4A].Meter[k] = CharToMeter(data[8 + k]);
    for (std::size_t k = 0; k < OutputChannelCount; ++k)
        out.Channel[k].Meter = CharToMeter(data[14 + k]);
}

// Channels first..first+count-1 take bits 0..count-1 of one flag byte.
template <typename Field>
void ReadFlagRun(ReplyBytes data, std::size_t at, int first, int count, Field field)
{
    // The flag is assigned through what field returns, so field must return a reference; a copy
    // would lose it. With byte 37, first 6 and count 6, bits 0-5 land in ports 6-11.
    for (int k = 0; k < count; ++k)
        field(first + k) = ReadFlag(data, at, k);
}

// MIC 5 and MIC 6 switched between microphone and line use on the device: a
// sensitivity left in the range of the other use moves by 50 dB into the new
// one, in the image and in the shadow, so that no command sends it back.
void ApplyLineMode(int ch, Boolean lineMode, InputChannel& live, InputChannel& device, ReplyState& state)
{
    live.State[LineMode] = lineMode;
    // The image has taken the flag by now; only the shift is skipped. The comparison is with the
    // shadow's LineMode, which this function leaves as it is.
    if (lineMode == device.State[LineMode] || isTrue(state.StartupPending))
        return;
    if (!MoveSensitivityIntoUse(ch, isTrue(lineMode), live.Sensitivity))
        return;
    device.Sensitivity = live.Sensitivity;
    // Index 0 is MIC5 and 1 is MIC6. The mark lasts until the next accepted reply clears it.
    state.SensitivityShifted[static_cast<std::size_t>(ch - MIC5)] = true;
}

// Apart from byte 35, bytes 24-39 hold flags, at most six to a byte, so longer runs go on in the
// next byte: output ports 0-5 come from byte 38 and 6-9 from byte 39.
void DecodeLamps(ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow, ReplyState& state)
{
    auto& in = image.InputBlock.Channel;
    auto& out = image.OutputBlock.Channel;
    // The inner lambda outlives the call that makes it, so it copies s; a reference to s would
    // dangle once ReadFlagRun uses it.
    const auto inState = [&](int s) { return [&in, s](int ch) -> Boolean& { return in[static_cast<std::size_t>(ch)].State[static_cast<std::size_t>(s)]; }; };
    const auto outState = [&](int s) { return [&out, s](int ch) -> Boolean& { return out[static_cast<std::size_t>(ch)].State[static_cast<std::size_t>(s)]; }; };

    ReadFlagRun(data, 24, 0, 4, inState(InStateLampRed));
    // Byte 24 is shared: bits 0-3 are lamps, bits 4 and 5 the line use of MIC5 and MIC6. These two
    // skip the plain run because a switch may also have to move the sensitivity.
    for (int ch = MIC5; ch <= MIC6; ++ch)
        ApplyLineMode(ch, ReadFlag(data, 24, 4 + ch - MIC5), in[static_cast<std::size_t>(ch)],
                      shadow.InputBlock.Channel[static_cast<std::size_t>(ch)], state);
    ReadFlagRun(data, 25, 0, 2, inState(InStateLampGreen));
    ReadFlagRun(data, 26, 0, 6, inState(LevelAboveTrim));
    ReadFlagRun(data, 27, 6, 2, inState(LevelAboveTrim));
    ReadFlagRun(data, 28, 0, 6, inState(ChannelOff));
    ReadFlagRun(data, 29, 6, 2, inState(ChannelOff));
    ReadFlagRun(data, 30, 0, 6, outState(OutLevelAboveTrim));
    ReadFlagRun(data, 31, 6, 2, outState(OutLevelAboveTrim));
    ReadFlagRun(data, 32, 0, 6, outState(OutChannelOff));
    ReadFlagRun(data, 33, 6, 2, outState(OutChannelOff));

    OutputBlock& block = image.OutputBlock;
    block.Speaker[0].State[0] = ReadFlag(data, 34, 0);
    block.Speaker[1].State[0] = ReadFlag(data, 34, 1);
    block.State = ReadFlag(data, 34, 2);
    state.AutoMixActivity = data[35];

    auto& ports = image.RemoteSetup;
    ReadFlagRun(data, 36, 0, 6, [&](int p) -> Boolean& { return ports.InPort[static_cast<std::size_t>(p)].State; });
    ReadFlagRun(data, 37, 6, 6, [&](int p) -> Boolean& { return ports.InPort[static_cast<std::size_t>(p)].State; });
    ReadFlagRun(data, 38, 0, 6, [&](int p) -> Boolean& { return ports.OutPort[static_cast<std::size_t>(p)].OnOff; });
    ReadFlagRun(data, 39, 6, 4, [&](int p) -> Boolean& { return ports.OutPort[static_cast<std::size_t>(p)].OnOff; });
}

void DecodeLevels(ReplyBytes data, ParameterImage& image, ReplyState& state)
{
    for (std::size_t k = 0; k < 8; ++k) {
        // Present input and output levels stay apart in the reply state and do not touch the
        // image's channels; the group levels go straight into the image.
        state.PresentLevelIn[k] = CharToLevel(data[40 + k]);
        state.PresentLevelOut[k] = CharToLevel(data[48 + k]);
        image.GroupTable[k].Level = CharToLevel(data[56 + k]);
    }
}

void DecodeMutes(ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow)
{
    auto& in = shadow.InputBlock.Channel;
    auto& out = shadow.OutputBlock.Channel;
    const auto inMute = [&in](int ch) -> Boolean& { return in[static_cast<std::size_t>(ch)].Switch[SwMuting]; };
    const auto outMute = [&out](int ch) -> Boolean& { return out[static_cast<std::size_t>(ch)].Switch[SwOutMuting]; };
    ReadFlagRun(data, 64, 0, 6, inMute);
    ReadFlagRun(data, 65, 6, 2, inMute);
    ReadFlagRun(data, 66, 0, 6, outMute);
    ReadFlagRun(data, 67, 6, 4, outMute);
    // Bits 0-3 of byte 67 finish the output channels, 6 to 9; bits 4 and 5 are the two speakers.
    shadow.OutputBlock.Speaker[0].Muting[0] = ReadFlag(data, 67, 4);
    shadow.OutputBlock.Speaker[1].Muting[0] = ReadFlag(data, 67, 5);
    // The group mutes have no screen-side takeover: they go live at once.
    const auto groupMute = [&image](int g) -> Boolean& { return image.GroupTable[static_cast<std::size_t>(g)].Muting[0]; };
    // The split is the reverse of the channel runs: two groups in the first byte, six in the
    // second, so bit 0 of byte 69 is group 2.
    ReadFlagRun(data, 68, 0, 2, groupMute);
    ReadFlagRun(data, 69, 2, 6, groupMute);
}

void DecodeSystem(ReplyBytes data, ParameterImage& image, ReplyState& state)
{
    ReadIndexDigit(data, 70, 1, -1, LINE4F - LINE4A, image.InputBlock.Line4Select);
    SystemStatus& system = image.SystemStatus;
    // Must be saved before the next line overwrites it, since a scene change shows only as a
    // difference between the two numbers.
    state.PrevSceneNo = system.SceneNo;
    system.SceneNo = ReportedScene(data, system.SceneNo);
    system.FaderMode = isTrue(ReadFlag(data, 72, 0)) ? 1 : 0;
    const Boolean locked = ReadFlag(data, 72, 1);
    // Compared before the flag is replaced, so it is true for the one reply that brings the change
    // and false again at the next equal one.
    state.PanelLockChanged = locked != system.PanelLockFlag;
    system.PanelLockFlag = locked;
    system.FbrProgress = ReadDigit(data, 73);
}

} // namespace

bool StatusReplyHeld(const LinkState& link, const ReplyState& state)
{
    const bool editWaiting = std::any_of(HoldingCategories.begin(), HoldingCategories.end(), [&](DirtyCategory category) {
        return isTrue(link.DirtyFlags[static_cast<std::size_t>(category)]);
    });
    // EditorSetUnsent covers the gaps between the transfers of TransmitAll, when BulkBusy is clear
    // but the device does not yet hold the editor's settings.
    return editWaiting || isTrue(link.BulkBusy) || isTrue(state.PresetBusy) || isTrue(state.CopyBusy)
           || isTrue(state.EditorSetUnsent);
}

bool DecodeStatus(ReplyBytes data, ParameterImage& image, DeviceShadowRecords& shadow, ReplyState& state)
{
    if (data.size() != StatusReplyLength)
        return false;
    // Cleared after the length test, so a refused reply leaves the earlier marks standing and an
    // accepted one reports its own shifts alone.
    state.SensitivityShifted = {};
    DecodeMeters(data, image.InputBlock, image.OutputBlock);
    DecodeLamps(data, image, shadow, state);
    DecodeLevels(data, image, state);
    DecodeMutes(data, image, shadow);
    DecodeSystem(data, image, state);
    return true;
}

} // namespace kdm
