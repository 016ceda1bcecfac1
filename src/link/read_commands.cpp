/*
 * Turns a read kind and sub into the bytes to send and the reply length to expect. SetReadCommand
 * asks LayoutOf for the code, the need for a selector and the count, then assembles the command.
 * The kinds with several codes keep them in one string that CodeOfSub cuts by position, so the
 * order of the codes is the order of the subs. An unknown kind or sub yields nothing, and no
 * command is placed.
 */
#include "link/read_commands.h"

#include "model/system_records.h"

#include <string_view>

namespace kdm {
namespace {

// The codes of a kind with several subs, four letters per sub.
constexpr std::string_view InputCodes = "RIM1RIM2RIM3RIM4RIM5RIM6RIL3RIL4RIL4RIL4RIL4RIL4RIL4";
constexpr std::string_view RoutingCodes = "RRL1RRL2RRL3RRL4RRL5RRL6RRL7RRL8RRR1RRR2";
constexpr std::string_view OutputCodes = "ROL1ROL2ROL3ROL4ROL5ROL6ROL7ROL8ROR1ROR2";
constexpr std::string_view GroupCodes = "RGFARGFBRGF1RGF2RGF3RGF4RGF5RGF6";
constexpr std::string_view UserCodes = "RUONRUSTRUV1RUV2RUS1RUS2RUR1RUR2RUC1RUC2RUL1RUL2";

constexpr int CodeLength = 4;

// What LayoutOf tells of a command. An empty Code marks a sub its kind lacks; the views point into
// string constants and stay valid.
struct Layout {
    std::string_view Code;
    bool Selector = false;
    int ReplyCount = 0;
};

// The code of one sub cut from a kind's text; empty for a sub beyond it.
std::string_view CodeOfSub(std::string_view codes, int sub)
{
    // The length gives the number of subs: 40 letters of OutputCodes make 10 codes, so sub 9 gives
    // "ROR2" and sub 10 nothing.
    if (sub < 0 || static_cast<std::size_t>(sub) >= codes.size() / CodeLength)
        return {};
    return codes.substr(static_cast<std::size_t>(sub) * CodeLength, CodeLength);
}

// The sub is not checked here. One out of range still gets a count, but its empty code makes
// SetReadCommand drop the layout.
int InputReplyCount(int sub)
{
    if (sub <= 5)
        return 41;
    return sub == 6 ? 19 : 64; // LINE 3; every LINE 4 sub reads the whole LINE 4 block
}

int OutputReplyCount(int sub)
{
    if (sub <= 1)
        return 47;
    // Subs 2 to 7 are OUTPUT 3 to 8; the shorter reply belongs to RECOUT 1 and 2, subs 8 and 9.
    return sub <= 7 ? 26 : 10;
}

std::optional<Layout> LayoutOf(int kind, int sub)
{
    switch (kind) {
    case ReadKind::Status: return Layout{"RAST", false, 75};
    case ReadKind::InputChannel: return Layout{CodeOfSub(InputCodes, sub), true, InputReplyCount(sub)};
    case ReadKind::AutoMixSwitch: return Layout{"RAMX", false, 6};
    case ReadKind::RoutingRow: return Layout{CodeOfSub(RoutingCodes, sub), true, 20};
    case ReadKind::OutputChannel: return Layout{CodeOfSub(OutputCodes, sub), true, OutputReplyCount(sub)};
    case ReadKind::Speakers: return Layout{"ROSP", true, 22};
    case ReadKind::RemotePorts: return Layout{"RPIO", false, 45};
    case ReadKind::MachinePorts: return Layout{"RSIO", false, 25};
    case ReadKind::FaderGroup: return Layout{CodeOfSub(GroupCodes, sub), true, 13};
    case ReadKind::InfoText: return Layout{"RINF", false, 130};
    case ReadKind::SceneFilters: return Layout{"RSTR", false, 41};
    case ReadKind::SceneName:
        // Scene names share one code, so CodeOfSub cannot catch a bad sub and the range is checked
        // here.
        if (sub < 0 || sub >= SceneCount)
            return std::nullopt;
        // Selector stays false because SetReadCommand appends the scene number itself: sub 0 sends
        // '1', sub 9 sends ':' and sub 19 sends 'D'.
        return Layout{"RSCI", false, 9};
    case ReadKind::SceneRecall: return Layout{"RRSA", false, 5};
    case ReadKind::Version: return Layout{"RVER", false, 9};
    case ReadKind::Mutes: return Layout{"RMTS", true, 8};
    case ReadKind::ProjectorFormat: return Layout{"RUDF", false, 16};
    case ReadKind::UserCommand: return Layout{CodeOfSub(UserCodes, sub), false, 49};
    case ReadKind::AutoMixParams: return Layout{"RAMP", false, 15};
    case ReadKind::MachineTypeLimit: return Layout{"RCSB", false, 2};
    default: return std::nullopt;
    }
}

} // namespace

std::optional<ReadCommand> SetReadCommand(int kind, int sub, std::uint8_t selector)
{
    const std::optional<Layout> layout = LayoutOf(kind, sub);
    // Both refusals meet here: no layout for the kind, or an empty code for the sub.
    if (!layout || layout->Code.empty())
        return std::nullopt;
    ReadCommand command;
    for (int i = 0; i < CodeLength; ++i)
        command.Bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(layout->Code[static_cast<std::size_t>(i)]);
    command.Length = CodeLength;
    if (kind == ReadKind::SceneName) {
        // The scene name is addressed by scene number, not by memory selector.
        command.Bytes[CodeLength] = static_cast<std::uint8_t>('1' + sub);
        command.Length = CodeLength + 1;
    } else if (layout->Selector) {
        command.Bytes[CodeLength] = selector;
        command.Length = CodeLength + 1;
    }
    // The count includes the carriage return, so a status reply of 75 bytes carries 74 bytes of
    // data.
    command.ReplyCount = static_cast<Integer>(layout->ReplyCount);
    return command;
}

} // namespace kdm
