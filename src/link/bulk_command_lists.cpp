/*
 * Holds the ordered command lists that the whole-image transfers feed to BulkLink's command loop.
 * A row stands for one command kind sent with the subs 0 up to its highest, so a highest sub of 0
 * means a single command. The scene and user-definition lists are fixed at compile time and handed
 * out as spans, while the two everything lists vary with the firmware and are built anew on each
 * call. Row order is sending order, so moving a row changes what goes out when.
 */
#include "link/bulk_command_lists.h"

#include "link/read_commands.h"
#include "link/write_commands.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace kdm {

namespace {

namespace W = WriteKind;
namespace R = ReadKind;

// Subs start at 0, so a count of 12 gives a highest sub of 11.
constexpr auto Highest = [](int count) { return static_cast<Integer>(count - 1); };

constexpr Integer LastInputStrip = LINE4A; // one CIL4 carries all six LINE 4 sources
constexpr Integer LastRoutingRow = Highest(RoutingRowCount);
constexpr Integer LastOutput = Highest(OutputChannelCount);
constexpr Integer LastGroup = Highest(FaderGroupCount);
constexpr Integer LastUserCommand = Highest(UserCommandCount);
constexpr Integer LastMute = Highest(MuteNumberCount);

// Every list opens with the channel settings, in this wire order.
constexpr std::array<CommandRow, 5> WrittenChannels{{
    {W::InputChannel, LastInputStrip},
    {W::AutoMixSwitch, 0},
    {W::RoutingRow, LastRoutingRow},
    {W::OutputChannel, LastOutput},
    {W::Speakers, 0},
}};

constexpr std::array<CommandRow, 5> ReadChannels{{
    {R::InputChannel, LastInputStrip},
    {R::AutoMixSwitch, 0},
    {R::RoutingRow, LastRoutingRow},
    {R::OutputChannel, LastOutput},
    {R::Speakers, 0},
}};

// Appends one list to another at compile time; the sizes add up in the type, so 5 channel rows and
// 2 more make an array of 7.
template <std::size_t HeadSize, std::size_t TailSize>
constexpr std::array<CommandRow, HeadSize + TailSize> Joined(const std::array<CommandRow, HeadSize>& head,
                                                             const std::array<CommandRow, TailSize>& tail)
{
    std::array<CommandRow, HeadSize + TailSize> rows{};
    // The inner copy returns the position just behind the head, which is where the tail has to
    // start.
    std::ranges::copy(tail, std::ranges::copy(head, rows.begin()).out);
    return rows;
}

constexpr auto SceneBlockSet = Joined(WrittenChannels, std::array<CommandRow, 2>{{
    {W::FaderGroup, LastGroup},
    {W::AllMutes, 0},
}});

// A scene memory is written as the scene-block set closed by its store command.
constexpr auto SceneWrite = Joined(SceneBlockSet, std::array<CommandRow, 1>{{{W::SceneStore, 0}}});

constexpr auto SceneRead = Joined(ReadChannels, std::array<CommandRow, 4>{{
    {R::FaderGroup, LastGroup},
    {R::SceneFilters, 0},
    {R::SceneName, 0}, // scene 1's name, whichever scene is read
    {R::Mutes, 0},
}});

constexpr std::array<CommandRow, 2> UserDefineSet{{
    {W::UserFormat, 0},
    {W::UserCommand, LastUserCommand},
}};

} // namespace

std::vector<CommandRow> WriteEverythingRows(FirmwareGeneration generation, Integer selector)
{
    std::vector<CommandRow> rows(WrittenChannels.begin(), WrittenChannels.end());
    rows.insert(rows.end(), {
        {W::RemotePorts, 0},
        {W::MachineProjector, 0},
        {W::FaderGroup, LastGroup},
        {W::InfoText, 0},
        {W::Lock, 0},
        {W::Line4Select, 0}, // its sub is the LINE 4 selection when it is sent
    });
    // The mutes go in one of two forms: a single combined command here for a scene memory, or one
    // command per mute as the last row when the selector is 0.
    if (selector != 0)
        rows.push_back({W::AllMutes, 0});
    rows.push_back({W::RecallAssign, 0});
    // Both later generations pass this test, so 1.2 gets this set and the automix parameters too:
    // 1 format and 12 commands bring 44 to 57, and the parameters make 58.
    if (generation != FirmwareGeneration::Before11)
        rows.insert(rows.end(), UserDefineSet.begin(), UserDefineSet.end());
    if (generation == FirmwareGeneration::From12)
        rows.push_back({W::AutoMixParams, 0});
    // No channel, speaker or group write carries a mute: without these the
    // device would keep its own, and its status would put them over the editor's.
    if (selector == 0)
        rows.push_back({W::Mute, LastMute});
    return rows;
}

std::vector<CommandRow> ReadEverythingRows(FirmwareGeneration generation)
{
    std::vector<CommandRow> rows(ReadChannels.begin(), ReadChannels.end());
    rows.insert(rows.end(), {
        {R::RemotePorts, 0},
        {R::MachinePorts, 0},
        {R::FaderGroup, LastGroup},
        {R::InfoText, 0},
        {R::SceneFilters, 0},
        {R::SceneName, Highest(SceneCount)},
        {R::SceneRecall, 0},
        {R::Version, 0},
        {R::Mutes, 0},
    });
    if (generation != FirmwareGeneration::Before11) {
        rows.push_back({R::ProjectorFormat, 0});
        rows.push_back({R::UserCommand, LastUserCommand});
    }
    // Appended last, so the rows that 1.1 also reads keep the same order for 1.2.
    if (generation == FirmwareGeneration::From12)
        rows.push_back({R::AutoMixParams, 0});
    return rows;
}

// The spans point at arrays that live as long as the program, so callers may keep them without
// owning anything.
std::span<const CommandRow> SceneBlockSetRows() { return SceneBlockSet; }
std::span<const CommandRow> SceneWriteRows() { return SceneWrite; }
std::span<const CommandRow> SceneReadRows() { return SceneRead; }
std::span<const CommandRow> UserDefineSetRows() { return UserDefineSet; }

int CommandCount(std::span<const CommandRow> rows)
{
    // Counts commands, not rows: the user-defined set has 2 rows but yields (0 + 1) + (11 + 1) =
    // 13. An empty list gives 0.
    return std::accumulate(rows.begin(), rows.end(), 0,
                           [](int sum, const CommandRow& row) { return sum + row.HighestSub + 1; });
}

} // namespace kdm
