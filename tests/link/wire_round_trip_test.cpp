// What the device reports goes back to it as it was: for every reply kind
// whose values a write command carries, every byte the reply check admits at
// every position (one position at a time, the rest at a valid base) is
// decoded into the image and the command that carries the value is built;
// the byte it carries must be the byte that came. Where it cannot be, the
// case's limits name the bytes and the reason.

#include "link/read_commands.h"
#include "link/reply_decoder.h"
#include "link/write_commands.h"
#include "model/projector_tables.h"
#include "model/reply_check.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace kdm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Where a reply byte travels back: a write command and the byte's position in it.
struct Place {
    Integer Kind = 0;
    Integer Selector = 0;
    Integer Sub = 0;
    // Counted from 0 at the start of the command, its leading bytes included: byte 0 of an input
    // channel reply stands at position 5.
    int Position = 0;
};

// Bytes at reply positions First..Last that cannot travel back, and why.
struct Limit {
    std::size_t First;
    std::size_t Last;
    // True for the bytes that cannot travel. The test holds an entry to this both ways: a listed
    // byte that does travel is a fault, and so is an entry that no byte meets.
    std::function<bool(std::uint8_t)> Holds;
    const char* Reason;
};

// One reply layout with the subs to try, the check record that gives the range at each position,
// and the way back into a command. A new case needs Base only where the record's lowest bytes
// would be refused or would shut out bytes worth testing.
struct WireCase {
    const char* Name;
    int Kind;
    std::vector<int> Subs;
    std::optional<CheckRecordNumber> Record; // none: no check guards the reply
    // This many bytes are copied from the check record's Min, so it must not exceed the size of
    // that array.
    std::size_t Length;
    // Where reply byte `at` of sub goes back; nothing for a byte no command carries.
    std::function<std::optional<Place>(int sub, std::size_t at)> Back;
    std::vector<Limit> Limits{};
    // Changes to the check's lowest bytes that let more bytes pass the kind's own rule.
    std::function<void(Bytes&)> Base{};
    bool LineUse = false; // MIC 5 and MIC 6 work as line inputs
};

void PrintTo(const WireCase& c, std::ostream* os) { *os << c.Name; }

// Reply byte `at` at position offset + at of the write command of the same sub.
std::function<std::optional<Place>(int, std::size_t)> Shifted(Integer kind, int offset, std::size_t carried = 1000)
{
    // The lambda captures by copy because it outlives this call inside the case. The default of
    // 1000 is longer than any reply in the table, so each byte has a way back; the projector
    // format passes 14 for its 15 bytes, which leaves its last one out.
    return [=](int sub, std::size_t at) -> std::optional<Place> {
        if (at >= carried)
            return std::nullopt;
        return Place{kind, 0, static_cast<Integer>(sub), offset + static_cast<int>(at)};
    };
}

bool Is(std::uint8_t byte, std::initializer_list<int> set) { return std::ranges::find(set, byte) != set.end(); }

const auto CarriageReturn = [](std::uint8_t b) { return b == 13; };
const char* const CarriageReturnReason = "a carriage return ends a frame on the wire: a text carries a blank there";
const auto NoQ = [](std::uint8_t b) { return b == '.' || b == '/'; };
const char* const NoQReason = "'.' and '/' name no Q: read as the first Q, 0.15";
const auto NoLevel = [](std::uint8_t b) { return b == 'w'; };
const char* const NoLevelReason = "'w' names no level, one past +20 dB ('v'): read as +20 dB";

// The Q bytes of count bands from reply position first on.
std::vector<Limit> BandQs(std::size_t first, std::size_t count)
{
    // A band takes three bytes with the Q in the middle: for first = 10 and three bands the Qs are
    // bytes 11, 14 and 17.
    std::vector<Limit> limits;
    for (std::size_t band = 0; band < count; ++band)
        limits.push_back({first + 3 * band + 1, first + 3 * band + 1, NoQ, NoQReason});
    return limits;
}

// The five notches of a microphone input, from reply position 22 on.
std::vector<Limit> NotchQs()
{
    // The notch Qs are bytes 23, 26, 29, 32 and 35. Whatever byte came, the command carries 'F',
    // so 'F' is the single value that travels here.
    std::vector<Limit> limits;
    for (std::size_t notch = 0; notch < 5; ++notch)
        limits.push_back({23 + 3 * notch, 23 + 3 * notch, [](std::uint8_t b) { return b != 'F'; },
                          "the device runs every notch at Q 10: the channel command carries 'F' for each"});
    return limits;
}

std::vector<Limit> Joined(std::initializer_list<std::vector<Limit>> parts)
{
    std::vector<Limit> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<Limit> MicLimits()
{
    return Joined({{{0, 7, CarriageReturn, CarriageReturnReason},
                    {9, 9, [](std::uint8_t b) { return (b & 0x08) != 0; },
                     "MUTING travels in the mute commands, not in the channel's: the channel command's bit 3 is 0"},
                    {39, 39, NoLevel, NoLevelReason}},
                   BandQs(10, 3), NotchQs()});
}

std::vector<Limit> Line3Limits()
{
    // The mask spares bits 6 and 2: '@' (PEQ off) and 'D' (PEQ on) travel, while a byte with
    // another bit set comes back without it.
    return Joined({{{0, 7, CarriageReturn, CarriageReturnReason},
                    {9, 9, [](std::uint8_t b) { return (b & ~0x44) != 0; },
                     "only PEQ (bit 2) is read from LINE 3's flags; MUTING travels in the mute commands, and "
                     "bit 4 names no switch"},
                    {17, 17, NoLevel, NoLevelReason}},
                   BandQs(10, 2)});
}

std::vector<Limit> Line4Limits()
{
    return Joined({{{0, 47, CarriageReturn, CarriageReturnReason},
                    {54, 54, [](std::uint8_t b) { return (b & ~0x44) != 0; },
                     "only PEQ (bit 2) is read from LINE 4's flags; MUTING travels in the mute commands, and "
                     "the other bits name no switch"},
                    {62, 62, NoLevel, NoLevelReason}},
                   BandQs(55, 2)});
}

std::vector<Limit> OutputLimits(std::size_t bands)
{
    // This is the last byte of the reply: 10 + 33 + 2 = 45 of 46 bytes with eleven bands, 10 + 12
    // + 2 = 24 of 25 with four.
    const std::size_t fader = 10 + 3 * bands + 2;
    return Joined({{{0, 7, CarriageReturn, CarriageReturnReason},
                    {9, 9, [](std::uint8_t b) { return (b & 0x08) != 0; },
                     "only DELAY, PEQ and HCF (bits 0 to 2) are read from an output's flags"},
                    {fader, fader, NoLevel, NoLevelReason}},
                   BandQs(10, bands)});
}

// The connection byte of each of the seven machine ports.
std::vector<Limit> ConnectionLimits()
{
    std::vector<Limit> limits;
    for (std::size_t m = 0; m < MachinePortCount; ++m)
        limits.push_back({2 * m + 1, 2 * m + 1, [](std::uint8_t b) { return b > 'D'; },
                          "a machine port's connection is read from the low three bits: the bits above name nothing"});
    return limits;
}

// RSTR: scene s's two filter bytes travel back in its store command.
std::optional<Place> SceneFilterPlace(int, std::size_t at)
{
    // Store commands number the scenes from 1 and carry one scene each, so two reply bytes share a
    // Selector: byte 39 gives 39 / 2 + 1 = 20 and position 13 + 1 = 14.
    return Place{WriteKind::SceneStore, static_cast<Integer>(at / 2 + 1), 0, 13 + static_cast<int>(at % 2)};
}

std::vector<Limit> SceneFilterLimits()
{
    std::vector<Limit> limits;
    for (std::size_t s = 0; s < SceneCount; ++s) {
        limits.push_back({2 * s, 2 * s, [](std::uint8_t b) { return (b & 0xC0) != 0x40; },
                          "bits 6 and 7 of the first filter byte name nothing"});
        // 0x60, an empty scene without groups, is left out because it goes back as it came; 0x61
        // to 0x7F lose their groups.
        limits.push_back({2 * s, 2 * s, [](std::uint8_t b) { return (b & 0xE0) == 0x60 && b != 0x60; },
                          "an empty scene keeps no recall filter: its filters are read as none"});
        limits.push_back({2 * s + 1, 2 * s + 1, [](std::uint8_t b) { return (b & 0xE0) != 0x40; },
                          "the second filter byte carries five groups: the bits above them name nothing"});
    }
    return limits;
}

const std::vector<WireCase>& Cases()
{
    // A case has one Length and one check record, so a kind with several layouts needs several
    // cases: the input channels take 40, 18 or 63 bytes depending on the sub.
    static const std::vector<WireCase> cases{
        {"MicInputs", ReadKind::InputChannel, {MIC1, MIC2, MIC3, MIC4, MIC5, MIC6}, RecInputMic, 40,
         Shifted(WriteKind::InputChannel, 5), MicLimits()},
        {"Mic5And6InLineUse", ReadKind::InputChannel, {MIC5, MIC6}, RecInputMic, 40,
         Shifted(WriteKind::InputChannel, 5), MicLimits(), {}, true},
        {"Line3", ReadKind::InputChannel, {LINE3}, RecInputLine3, 18, Shifted(WriteKind::InputChannel, 5),
         Line3Limits()},
        {"Line4", ReadKind::InputChannel, {LINE4A}, RecInputLine4, 63, Shifted(WriteKind::InputChannel, 5),
         Line4Limits()},
        {"AutomixSwitch", ReadKind::AutoMixSwitch, {0}, RecAutoMixSwitch, 5, Shifted(WriteKind::AutoMixSwitch, 4),
         {{0, 0, [](std::uint8_t b) { return b != ';'; }, "the automix level is not sent: the command carries ';'"},
          {1, 1, [](std::uint8_t b) { return b != '3'; }, "the automix value is not sent: the command carries '3'"},
          {2, 2, [](std::uint8_t b) { return b != '1'; }, "the automix value is not sent: the command carries '1'"},
          {3, 3, [](std::uint8_t b) { return !Is(b, {'C', '@'}); }, "only the switch travels: on is 'C', off '@'"},
          {4, 4, [](std::uint8_t b) { return !Is(b, {127, '@'}); }, "only the switch travels: on is 127, off '@'"}},
         // The automix on, so that its bytes travel as they came.
         [](Bytes& data) {
             data[3] = 'C';
             data[4] = 127;
         }},
        {"RoutingRows", ReadKind::RoutingRow, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, RecRoutingRow, 19,
         Shifted(WriteKind::RoutingRow, 5),
         {{16, 18, [](std::uint8_t b) { return b < '@'; },
           "a flag set counts from '@': a byte below it, which the check lets pass, is read by its low bits and "
           "goes back counted from '@'"}}},
        {"Outputs1And2", ReadKind::OutputChannel, {0, 1}, RecOutputWide, 46, Shifted(WriteKind::OutputChannel, 5),
         OutputLimits(11)},
        {"Outputs3To8", ReadKind::OutputChannel, {2, 3, 4, 5, 6, 7}, RecOutputNarrow, 25,
         Shifted(WriteKind::OutputChannel, 5), OutputLimits(4)},
        {"Recouts", ReadKind::OutputChannel, {8, 9}, RecOutputRef, 9, Shifted(WriteKind::OutputChannel, 5),
         {{0, 7, CarriageReturn, CarriageReturnReason}}},
        {"SpeakerOutputs", ReadKind::Speakers, {0}, RecSpeaker, 21, Shifted(WriteKind::Speakers, 5),
         {{0, 0, [](std::uint8_t b) { return b > 'A'; }, "only the speaker mode (bit 0) is read from the first byte"},
          {1, 8, CarriageReturn, CarriageReturnReason},
          {11, 18, CarriageReturn, CarriageReturnReason}}},
        {"ControlPorts", ReadKind::RemotePorts, {0}, RecRemotePorts, 44, Shifted(WriteKind::RemotePorts, 4), {},
         // Functions whose parameters reach the check's highest: LVL+ on the
         // inputs, the fourth output function on the outputs.
         [](Bytes& data) {
             // The highest sub the check lets pass depends on the function beside it. With a
             // function of a lower limit the upper sub bytes would be refused and never compared,
             // so the functions are raised while the subs keep their lowest byte.
             for (std::size_t p = 0; p < 12; ++p)
                 data[2 * p] = '2';
             for (std::size_t p = 0; p < 10; ++p)
                 data[24 + 2 * p] = '4';
         }},
        {"MachineAndProjector", ReadKind::MachinePorts, {0}, RecMachinePorts, 24,
         Shifted(WriteKind::MachineProjector, 4),
         Joined({ConnectionLimits(),
                 {{14, 14, [](std::uint8_t b) { return (b & 0xF0) != 0x40; },
           "only the four CONTROL S outputs (bits 0 to 3) are read"},
          {15, 15, [](std::uint8_t b) { return !Is(b, {'@', 'A', 'B', 'C', 'I', 'K'}); },
           "the interface travels as bit 0 (CONTROL S) or bits 0 and 3, the option as bit 1: other bits name nothing"},
          {16, 18, [](std::uint8_t b) { return !Is(b, {'0', '1', '4'}); },
           "inputs A to C list VIDEO, S VIDEO and LAN: another type has no entry, and the choice stays"},
          {19, 21, [](std::uint8_t b) { return !Is(b, {'2', '3', '4'}); },
           "inputs D to F list RGB and COMPONENT: another type has no entry, and the choice stays"}}})},
        {"FaderGroups", ReadKind::FaderGroup, {0, 1, 2, 3, 4, 5, 6, 7}, RecFaderGroup, 12,
         Shifted(WriteKind::FaderGroup, 5),
         {{0, 7, CarriageReturn, CarriageReturnReason},
          {11, 11, [](std::uint8_t b) { return b > 'C'; }, "OUTPUT 7 and 8 are the last members: bit 2 names none"}}},
        {"InfoText", ReadKind::InfoText, {0}, RecInfoText, 129, Shifted(WriteKind::InfoText, 4),
         {{1, 128, CarriageReturn, CarriageReturnReason}}},
        {"SceneFilters", ReadKind::SceneFilters, {0}, RecSceneTitles, 40, SceneFilterPlace, SceneFilterLimits()},
        {"SceneNames", ReadKind::SceneName, {0, SceneCount - 1}, RecSceneInfo, 8,
         [](int sub, std::size_t at) -> std::optional<Place> {
             // Subs count from 0 and the command's scenes from 1, so the last sub goes to selector
             // SceneCount. The eight characters land on positions 5 to 12, right before the filter
             // bytes that SceneFilterPlace puts at 13 and 14.
             return Place{WriteKind::SceneStore, static_cast<Integer>(sub + 1), 0, 5 + static_cast<int>(at)};
         },
         {{0, 7, [](std::uint8_t b) { return b == 0; }, "a scene name carries blanks, never a NUL"},
          {0, 7, CarriageReturn, CarriageReturnReason}}},
        {"SceneRecallKeys", ReadKind::SceneRecall, {0}, std::nullopt, 4, Shifted(WriteKind::RecallAssign, 4), {}},
        {"Mutes", ReadKind::Mutes, {0}, RecMutes, 7, Shifted(WriteKind::AllMutes, 5), {}},
        // The last byte, the highest protocol the device knows, is a report no command carries.
        {"ProjectorFormat", ReadKind::ProjectorFormat, {0}, RecProjectorFormat, 15,
         Shifted(WriteKind::UserFormat, 4, 14), {{0, 7, CarriageReturn, CarriageReturnReason}}},
        {"ProjectorCommands", ReadKind::UserCommand, {0, UserCommandCount - 1}, RecUserCommand, 48,
         Shifted(WriteKind::UserCommand, 4), {{0, 47, CarriageReturn, CarriageReturnReason}}},
        {"AutomixParameters", ReadKind::AutoMixParams, {0}, RecAutoMixParams, 14,
         Shifted(WriteKind::AutoMixParams, 4), {}},
    };
    return cases;
}

class WireRoundTrip : public ::testing::TestWithParam<WireCase> {
protected:
    void SetUp() override
    {
        // Decoding machine types and projector codes works with these tables, so they are filled
        // before the first reply is stored.
        SetProjectorTable(tables.ProjectorTable);
        InitMachineTypeTable(tables.MachineTypeTable);
        state.DeviceVersion = {'1', '.', '3', '0', ' ', ' ', ' ', ' '};
        InitShadowFromImage(store.Image, store.DeviceShadow);
        // This comes after the shadow is set up from the image, and it works in both directions: a
        // case without LineUse switches line mode off, whatever the image started with.
        for (const int ch : {MIC5, MIC6})
            store.Image.InputBlock.Channel[static_cast<std::size_t>(ch)].State[LineMode] = toBoolean(GetParam().LineUse);
    }

    // Starts from the lowest byte the check admits at each position, or from zeros where there is
    // no record. The case's Base comes last, so that the copy does not overwrite its changes.
    Bytes BaseReply() const
    {
        const WireCase& c = GetParam();
        Bytes data(c.Length, 0);
        if (c.Record) {
            const ReplyCheckRecord& record = ReplyCheckTable[*c.Record];
            std::copy_n(record.Min.begin(), c.Length, data.begin());
        }
        if (c.Base)
            c.Base(data);
        return data;
    }

    std::pair<int, int> Bounds(std::size_t at) const
    {
        // Both ends are included. Without a record nothing bounds the byte, so the full range from
        // 0 to 255 is tried.
        const WireCase& c = GetParam();
        if (!c.Record)
            return {0, 255};
        const ReplyCheckRecord& record = ReplyCheckTable[*c.Record];
        return {record.Min[at], record.Max[at]};
    }

    const Limit* LimitFor(std::size_t at, std::uint8_t byte) const
    {
        // The first match wins, so an entry overlapped by an earlier one may not be reached. The
        // pointer leads into the parameter's own list, which lets the test turn it into an index.
        for (const Limit& limit : GetParam().Limits)
            if (at >= limit.First && at <= limit.Last && limit.Holds(byte))
                return &limit;
        return nullptr;
    }

    // The byte at place of the command built from what data decodes to.
    std::optional<std::uint8_t> Travelled(int sub, const Bytes& data, const Place& place)
    {
        ReplyTargets to{store, tables, state, link, {}, {}};
        // The base first: a byte that keeps an earlier choice keeps the base's.
        const Bytes base = BaseReply();
        // The store still holds what the previous byte decoded to. An input type without an entry
        // keeps the choice already there, so without the base first the result would depend on the
        // last byte tried. If either reply is refused, nothing travelled.
        if (!StoreReply(GetParam().Kind, sub, base, to) || !StoreReply(GetParam().Kind, sub, data, to))
            return std::nullopt;
        const QByteArray command = SetWriteCommand(store.Image, store.DeviceShadow, place.Kind, place.Selector, place.Sub);
        // A command too short to reach this position carries no such byte; indexing it anyway
        // would read past its end.
        if (place.Position >= command.size())
            return std::nullopt;
        return static_cast<std::uint8_t>(command[place.Position]);
    }

    ImageStore store;
    EquipmentTables tables;
    ReplyState state;
    LinkState link;
};

TEST_P(WireRoundTrip, EveryByteTheCheckAdmitsGoesBackAsItCame)
{
    const WireCase& c = GetParam();
    QStringList faults;
    std::vector<bool> limitSeen(c.Limits.size(), false);
    int travelled = 0;
    for (const int sub : c.Subs) {
        const Bytes base = BaseReply();
        // Were the base itself refused, the bytes built on it could be skipped as refused too and
        // the loop would prove little, so the case stops here.
        ASSERT_EQ(CheckReply(c.Kind, sub, base), ReplyVerdict::Valid) << "the base of sub " << sub;
        for (std::size_t at = 0; at < c.Length; ++at) {
            const std::optional<Place> place = c.Back(sub, at);
            if (!place)
                continue;
            const auto [lowest, highest] = Bounds(at);
            // The counter is an int because highest can be 255: an eight-bit counter would wrap to
            // 0 and never pass it.
            for (int b = lowest; b <= highest; ++b) {
                const auto byte = static_cast<std::uint8_t>(b);
                Bytes data = base;
                data[at] = byte;
                // Bounds looks at one position alone, while a rule may tie bytes together, as the
                // sub of a control port to its function, so the whole reply is checked again.
                if (CheckReply(c.Kind, sub, data) != ReplyVerdict::Valid)
                    continue; // the kind's own rule refuses it
                const std::optional<std::uint8_t> back = Travelled(sub, data, *place);
                const Limit* limit = LimitFor(at, byte);
                // An empty result equals no byte, so a refused reply or a command that is too
                // short goes on to the limit test below.
                if (back == byte) {
                    ++travelled;
                    if (limit)
                        faults << QStringLiteral("sub %1 byte %2: %3 travels, though listed as a limit (%4)")
                                      .arg(sub).arg(at).arg(b).arg(QLatin1String(limit->Reason));
                    continue;
                }
                if (limit) {
                    // GetParam returns the same object throughout a case, so limit and c.Limits
                    // point into one array and their difference is the entry's index.
                    limitSeen[static_cast<std::size_t>(limit - c.Limits.data())] = true;
                    continue;
                }
                faults << QStringLiteral("sub %1 byte %2: %3 ('%4') goes back as %5")
                              .arg(sub).arg(at).arg(b).arg(QChar(b > 32 && b < 127 ? b : '?'))
                              .arg(back ? QString::number(*back) : QStringLiteral("nothing"));
            }
        }
    }
    // Catches a case that compared nothing, for want of places or because the check refused each
    // byte; its list of faults would be empty as well.
    EXPECT_GT(travelled, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " bytes:\n" << faults.mid(0, 40).join(u'\n').toStdString();
    // An entry counts as met once a byte it names has failed to come back. This keeps the table
    // honest when the decoder or a command learns to carry more.
    for (std::size_t k = 0; k < c.Limits.size(); ++k)
        EXPECT_TRUE(limitSeen[k]) << "a limit no byte meets: " << c.Limits[k].Reason;
}

// The name becomes part of the test's name, and GoogleTest requires these to be unique and made of
// letters and digits, so a new case needs a Name of its own.
INSTANTIATE_TEST_SUITE_P(EveryReplyKind, WireRoundTrip, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<WireCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
