#include "link/read_back_reply.h"

#include "link/change_finder.h"
#include "link/channel_replies.h"
#include "link/dirty_categories.h"
#include "link/read_commands.h"
#include "link/write_commands.h"

namespace kdm {

namespace {

// Decodes the answer into answer, a copy of the editor's records.
bool DecodeAnswer(int kind, int sub, ReplyBytes data, ParameterImage& answer)
{
    DeviceShadowRecords unused;
    switch (kind) {
    case ReadKind::InputChannel: return DecodeInputChannel(sub, data, answer, unused);
    case ReadKind::RoutingRow: return DecodeRoutingRow(sub, data, answer, unused);
    case ReadKind::OutputChannel: return DecodeOutputChannel(sub, data, answer, unused);
    case ReadKind::Speakers: return DecodeSpeakers(data, answer, unused);
    case ReadKind::FaderGroup: return DecodeFaderGroup(sub, data, answer, unused);
    case ReadKind::Mutes: return DecodeMutes(data, answer);
    default: return false;
    }
}

// The parts of a record an edit changes one at a time: each mute and the
// LINE 4 selection, or the record whole.
std::vector<WriteTarget> Parts(const WriteTarget& record)
{
    if (record.Kind != WriteKind::AllMutes)
        return {record};
    std::vector<WriteTarget> parts;
    for (int n = 0; n < MuteNumberCount; ++n)
        parts.push_back({WriteKind::Mute, 0, static_cast<Integer>(n)});
    parts.push_back({WriteKind::Line4Select});
    return parts;
}

template <class From, class To>
void CopyNames(const WriteTarget& record, const From& from, To& to)
{
    const auto sub = static_cast<std::size_t>(record.Sub);
    switch (record.Kind) {
    case WriteKind::InputChannel:
        for (std::size_t ch = sub; ch <= (sub == LINE4A ? std::size_t{LINE4F} : sub); ++ch)
            to.InputBlock.Channel[ch].Name = from.InputBlock.Channel[ch].Name;
        break;
    case WriteKind::OutputChannel:
        to.OutputBlock.Channel[sub].Name = from.OutputBlock.Channel[sub].Name;
        break;
    case WriteKind::Speakers:
        for (std::size_t s = 0; s < to.OutputBlock.Speaker.size(); ++s)
            to.OutputBlock.Speaker[s].Name = from.OutputBlock.Speaker[s].Name;
        break;
    case WriteKind::FaderGroup:
        to.GroupTable[sub].Name = from.GroupTable[sub].Name;
        break;
    default:
        break;
    }
}

// The record's names stay the editor's; those the device holds otherwise go to it again.
void KeepNames(const WriteTarget& record, const DeviceShadowRecords& names, ImageStore& store, LinkState& link)
{
    CopyNames(record, names, store.Image);
    DeviceShadowRecords sent = store.DeviceShadow;
    CopyNames(record, store.Image, sent);
    if (sent == store.DeviceShadow)
        return;
    const DirtyCategory category = record.Kind == WriteKind::FaderGroup ? DirtyFaderGroups : DirtyNames;
    link.DirtyFlags[static_cast<std::size_t>(category)] = True;
}

} // namespace

ReadBackAnswer TakeReadBack(int kind, int sub, ReplyBytes data, ImageStore& store, LinkState& link)
{
    const RecordRead* due = link.ReadBack.DueRead(kind, sub);
    if (!due)
        return ReadBackAnswer::NotTaken;
    ParameterImage answer = store.Image;
    if (!DecodeAnswer(kind, sub, data, answer))
        return ReadBackAnswer::NotTaken;
    const RecordRead read = *due;
    DeviceShadowRecords names;
    CopyNames(read.Record, store.Image, names);
    for (const WriteTarget& part : Parts(read.Record)) {
        // The editor and the shadow agree after the recall's copy and after
        // every command: where they differ, an edit waits to be sent.
        DeviceShadowRecords edited = store.DeviceShadow;
        CopyRecordFields(part, store.Image, edited);
        const bool editWaits = edited != store.DeviceShadow;
        CopyRecordFields(part, answer, store.DeviceShadow);
        if (!editWaits)
            CopyRecordFields(part, answer, store.Image);
    }
    if (read.NamesStored)
        KeepNames(read.Record, names, store, link);
    return link.ReadBack.Answered(kind, sub) ? ReadBackAnswer::LastTaken : ReadBackAnswer::Taken;
}

} // namespace kdm
