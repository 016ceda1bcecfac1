#include "link/reply_decoder.h"

#include "link/channel_replies.h"
#include "link/read_back_reply.h"
#include "link/read_commands.h"
#include "link/status_reply.h"
#include "link/system_replies.h"

#include <algorithm>

namespace kdm {
namespace {

// Decodes a record the editor and the shadow both hold: into the shadow alone
// when the read only learns what the device holds, else into the editor's,
// which the shadow then takes.
template <class Record, class Decoder>
bool DecodeRecord(const LinkState& link, Record& edited, Record& device, Decoder decode)
{
    if (link.AnswerInto == ReplyInto::ShadowOnly)
        return decode(device);
    if (!decode(edited))
        return false;
    device = edited;
    return true;
}

bool Decode(int kind, int sub, ReplyBytes data, ReplyTargets& to)
{
    ParameterImage& image = to.Store.Image;
    DeviceShadowRecords& shadow = to.Store.DeviceShadow;
    ReplyState& state = to.State;
    switch (kind) {
    case ReadKind::WriteAck:
        if (!data.empty())
            return false;
        to.Link.WriteAckWait = False;
        return true;
    case ReadKind::Status: return DecodeStatus(data, image, shadow, state);
    case ReadKind::InputChannel: return DecodeInputChannel(sub, data, image, shadow);
    case ReadKind::AutoMixSwitch: return DecodeAutoMixSwitch(data, image);
    case ReadKind::RoutingRow: return DecodeRoutingRow(sub, data, image, shadow);
    case ReadKind::OutputChannel: return DecodeOutputChannel(sub, data, image, shadow);
    case ReadKind::Speakers: return DecodeSpeakers(data, image, shadow);
    case ReadKind::RemotePorts: return DecodeRemotePorts(data, image, shadow);
    case ReadKind::MachinePorts:
        if (!DecodeRecord(to.Link, image.RemoteSetup, shadow.RemoteSetup, [&](RemoteSetup& setup) {
                return DecodeMachinePorts(data, setup, to.Tables, state.DeviceVersion);
            }))
            return false;
        shadow.ProjectorCodeKnown = true;
        return true;
    case ReadKind::FaderGroup: return DecodeFaderGroup(sub, data, image, shadow);
    case ReadKind::InfoText: return DecodeInfoText(data, image, shadow);
    case ReadKind::SceneFilters: return DecodeSceneFilters(data, image, state);
    case ReadKind::SceneName: return DecodeSceneName(sub, data, image);
    case ReadKind::SceneRecall: return DecodeSceneRecall(data, image, shadow);
    case ReadKind::Version: return DecodeVersion(data, state);
    case ReadKind::Mutes: return DecodeMutes(data, image);
    case ReadKind::ProjectorFormat:
        return DecodeRecord(to.Link, image.defPJ_Format, shadow.defPJ_Format,
                            [&](defPJ_Format& format) { return DecodeProjectorFormat(data, format, state); });
    case ReadKind::UserCommand: return DecodeUserCommand(sub, data, image, shadow);
    case ReadKind::AutoMixParams: return DecodeAutoMixParams(data, image, shadow);
    case ReadKind::MachineTypeLimit: return DecodeMachineTypeLimit(data, state);
    default: return false;
    }
}

} // namespace

bool StoreReply(int kind, int sub, ReplyBytes data, ReplyTargets& to)
{
    // A held-back status reply is consumed without effect, and the screens
    // keep what they show.
    if (kind == ReadKind::Status && StatusReplyHeld(to.Link, to.State))
        return true;
    if (kind != ReadKind::WriteAck && to.Link.AnswerInto == ReplyInto::ReadBack) {
        const ReadBackAnswer taken = TakeReadBack(kind, sub, data, to.Store, to.Link);
        if (taken == ReadBackAnswer::LastTaken && to.RedrawAfterReadBack)
            to.RedrawAfterReadBack();
        return taken != ReadBackAnswer::NotTaken;
    }
    if (!Decode(kind, sub, data, to))
        return false;
    RecallReadBack& readBack = to.Link.ReadBack;
    // The first status reply of a connection, or after the editor's settings
    // went as a whole, reports the scene the device stood at before them.
    if (kind == ReadKind::Status && !readBack.SceneNumberKnown())
        to.State.PrevSceneNo = to.Store.Image.SystemStatus.SceneNo;
    if (to.RefreshFromStatus)
        to.RefreshFromStatus(kind);
    // Its refresh has applied the recall it reported, if any.
    if (kind == ReadKind::Status)
        readBack.StatusApplied();
    return true;
}

ReplyBytes ReceivedReply(const LinkState& link)
{
    const auto length = std::clamp<std::size_t>(static_cast<std::size_t>(std::max<Integer>(link.Reply().Length, 0)), 0, link.RxBuf.size());
    return ReplyBytes(link.RxBuf).first(length);
}

} // namespace kdm
