// Feeds arbitrary replies of every read kind through the reply check and the
// decoder, as the link does, and the same bytes through the decoder alone:
// whatever arrives, nothing may read outside a table or the reply. A reply
// the check admits, decoded into the factory settings, must leave settings
// that the program's own file takes back: every value within the ranges a
// file is checked against (the file's record codec has a fuzz target of its
// own, which holds that whatever loads saves and loads again alike).
//
// Input: byte 0 the kind, byte 1 the sub, byte 2 the state to decode into,
// the rest the reply data. When bit 0 of byte 2 is set the data is first fitted
// byte by byte into the bounds of the kind's check record, so that most
// inputs reach the decoder instead of failing the range check.

#include "link/read_commands.h"
#include "link/reply_decoder.h"
#include "model/default_image.h"
#include "model/parameter_ranges.h"
#include "model/reply_check.h"
#include "model/scene_sections.h"

#include <cstdlib>
#include <vector>

namespace {

using kdm::ReplyCheckTable;

// The check record of a kind and sub; nullptr for the kinds without one.
const kdm::ReplyCheckRecord* RecordOf(int kind, int sub)
{
    constexpr int none = -1;
    int record = none;
    switch (kind) {
    case 1: record = 13; break;
    case 3: record = sub <= 5 ? 0 : sub == 6 ? 1 : 2; break;
    case 4: record = 3; break;
    case 5: record = 4; break;
    case 6: record = sub <= 1 ? 5 : sub <= 7 ? 6 : 7; break;
    case 7: record = 8; break;
    case 8: record = 9; break;
    case 9: record = 10; break;
    case 10: record = 11; break;
    case 11: record = 15; break;
    case 12: record = 12; break;
    case 13: record = 14; break;
    case 15: record = 16; break;
    case 16: record = 17; break;
    case 17: record = 18; break;
    case 18: record = 19; break;
    case 19: record = 20; break;
    case 20: record = 21; break;
    default: break;
    }
    return record == none ? nullptr : &ReplyCheckTable[static_cast<std::size_t>(record)];
}

std::vector<std::uint8_t> FitToRecord(const kdm::ReplyCheckRecord& record, const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> fitted(static_cast<std::size_t>(record.Length));
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        const int span = record.Max[i] - record.Min[i] + 1;
        const int raw = i < size ? data[i] : 0;
        fitted[i] = static_cast<std::uint8_t>(record.Min[i] + raw % span);
    }
    return fitted;
}

// The factory settings with a few of their values set from one byte: the
// line-mode and start-up conditions of the sensitivity shift, pending edits,
// empty scenes.
struct Targets {
    explicit Targets(std::uint8_t mode)
    {
        kdm::SetProjectorTable(tables.ProjectorTable);
        kdm::InitMachineTypeTable(tables.MachineTypeTable);
        static const kdm::ParameterImage factory = kdm::DefaultImage();
        store.Image = factory;
        state.StartupPending = kdm::toBoolean(mode & 2);
        link.DirtyFlags[static_cast<std::size_t>(mode >> 3) % link.DirtyFlags.size()] = kdm::toBoolean(mode & 4);
        store.Image.InputBlock.Channel[kdm::MIC5].State[kdm::LineMode] = kdm::toBoolean(mode & 8);
        // Either end of the microphone and of the line range.
        constexpr std::array<kdm::Integer, 8> Sensitivities{-60, -59, -46, -45, -10, -9, 4, 5};
        store.Image.InputBlock.Channel[kdm::MIC6].Sensitivity = Sensitivities[(mode >> 4) & 7];
        store.Image.SceneEmpty.fill(kdm::toBoolean(mode & 0x80));
    }

    kdm::ImageStore store;
    kdm::EquipmentTables tables;
    kdm::ReplyState state;
    kdm::LinkState link;
    int refreshes = 0;
    kdm::ReplyTargets targets{store, tables, state, link, [this](int) { ++refreshes; }, {}};
};

// The settings as Save keeps them: the current settings in block 0.
bool FileTakesBack(kdm::ParameterImage& image)
{
    for (int section = kdm::SectionInputFunction; section <= kdm::SectionAutoMix; ++section)
        kdm::StoreSceneSection(image, section, 0);
    return !kdm::FirstFileValueOutOfRange(image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const int kind = data[0] % 22; // 0-20 and one kind that is never read
    const int sub = static_cast<std::int8_t>(data[1]);
    const std::uint8_t mode = data[2];
    const std::uint8_t* body = data + 3;
    const std::size_t bodySize = size - 3;

    const kdm::ReplyCheckRecord* record = RecordOf(kind, sub);
    const std::vector<std::uint8_t> reply = (mode & 1) && record ? FitToRecord(*record, body, bodySize)
                                                                 : std::vector<std::uint8_t>(body, body + bodySize);

    Targets checked(mode);
    if (kdm::CheckReply(kind, sub, reply) == kdm::ReplyVerdict::Valid) {
        const bool stored = kdm::StoreReply(kind, sub, reply, checked.targets);
        // A reply the decoder refuses must leave everything as it was.
        if (!stored && checked.refreshes != 0)
            std::abort();
        if (!FileTakesBack(checked.store.Image))
            std::abort();
    }

    Targets unchecked(mode);
    const kdm::ImageStore before = unchecked.store;
    if (!kdm::StoreReply(kind, sub, reply, unchecked.targets)
        && (unchecked.store.Image != before.Image || unchecked.store.DeviceShadow != before.DeviceShadow))
        std::abort();
    return 0;
}
