/*
 * Checks which command bytes and which expected reply size SetReadCommand produces for a record
 * kind and sub number. One table of cases drives two parameterized tests: the first compares the
 * frame and the reply count, the second looks at the byte behind a four-byte command. A separate
 * test feeds kinds and subs that have no code and expects an empty optional. The selector is
 * passed as a character, and only five-byte commands with a place for it carry it.
 */
#include "link/read_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kdm {
namespace {

struct ReadCase {
    int kind;
    int sub;
    std::string_view frame; // as placed, without the carriage return
    // Counts the data bytes plus the closing carriage return, without the leading acknowledgement:
    // a routing row has 16 levels and 3 flag bytes, so 19 + 1 = 20.
    int replyCount;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print a failing case
// by kind and sub.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << "kind " << c.kind << " sub " << c.sub; }

std::string FrameText(const ReadCommand& command)
{
    // Held in a local so that both iterators below come from the same object.
    const auto frame = command.Frame();
    return std::string(frame.begin(), frame.end());
}

class ReadCommandCase : public ::testing::TestWithParam<ReadCase> {};

// The selector '7' shows where a selector byte goes and where none does.
TEST_P(ReadCommandCase, PlacesTheCodeSelectorAndReplyCount)
{
    const ReadCase& c = GetParam();
    const std::optional<ReadCommand> command = SetReadCommand(c.kind, c.sub, '7');
    // The optional must hold a command before it is dereferenced, so a failure here ends the test.
    ASSERT_TRUE(command);
    EXPECT_EQ(FrameText(*command), c.frame);
    EXPECT_EQ(command->ReplyCount, c.replyCount);
}

TEST_P(ReadCommandCase, LeavesTheByteAfterAFourByteCommandZero)
{
    const std::optional<ReadCommand> command = SetReadCommand(GetParam().kind, GetParam().sub, 'Z');
    ASSERT_TRUE(command);
    // Runs for every case of the table but checks only the four-byte ones; in the others the fifth
    // byte belongs to the command.
    if (command->Length == 4)
        EXPECT_EQ(command->Bytes[4], 0);
}

// Subs do not map evenly. Input subs 7 and 12 both read "RIL4", fader group 0 is 'A' while group 2
// is '1', and scene names count on from '1' past the digits, so sub 19 is '1' + 19 = 'D'. Their
// fifth byte is the scene, not the selector.
INSTANTIATE_TEST_SUITE_P(Kinds, ReadCommandCase, ::testing::Values(
    ReadCase{ReadKind::Status, 0, "RAST", 75},
    ReadCase{ReadKind::InputChannel, 0, "RIM17", 41},
    ReadCase{ReadKind::InputChannel, 5, "RIM67", 41},
    ReadCase{ReadKind::InputChannel, 6, "RIL37", 19},
    ReadCase{ReadKind::InputChannel, 7, "RIL47", 64},
    ReadCase{ReadKind::InputChannel, 12, "RIL47", 64},
    ReadCase{ReadKind::AutoMixSwitch, 0, "RAMX", 6},
    ReadCase{ReadKind::RoutingRow, 0, "RRL17", 20},
    ReadCase{ReadKind::RoutingRow, 7, "RRL87", 20},
    ReadCase{ReadKind::RoutingRow, 8, "RRR17", 20},
    ReadCase{ReadKind::RoutingRow, 9, "RRR27", 20},
    ReadCase{ReadKind::OutputChannel, 1, "ROL27", 47},
    ReadCase{ReadKind::OutputChannel, 2, "ROL37", 26},
    ReadCase{ReadKind::OutputChannel, 7, "ROL87", 26},
    ReadCase{ReadKind::OutputChannel, 8, "ROR17", 10},
    ReadCase{ReadKind::Speakers, 0, "ROSP7", 22},
    ReadCase{ReadKind::RemotePorts, 0, "RPIO", 45},
    ReadCase{ReadKind::MachinePorts, 0, "RSIO", 25},
    ReadCase{ReadKind::FaderGroup, 0, "RGFA7", 13},
    ReadCase{ReadKind::FaderGroup, 2, "RGF17", 13},
    ReadCase{ReadKind::FaderGroup, 7, "RGF67", 13},
    ReadCase{ReadKind::InfoText, 0, "RINF", 130},
    ReadCase{ReadKind::SceneFilters, 0, "RSTR", 41},
    ReadCase{ReadKind::SceneName, 0, "RSCI1", 9},
    ReadCase{ReadKind::SceneName, 19, "RSCID", 9},
    ReadCase{ReadKind::SceneRecall, 0, "RRSA", 5},
    ReadCase{ReadKind::Version, 0, "RVER", 9},
    ReadCase{ReadKind::Mutes, 0, "RMTS7", 8},
    ReadCase{ReadKind::ProjectorFormat, 0, "RUDF", 16},
    ReadCase{ReadKind::UserCommand, 0, "RUON", 49},
    ReadCase{ReadKind::UserCommand, 4, "RUS1", 49},
    ReadCase{ReadKind::UserCommand, 11, "RUL2", 49},
    ReadCase{ReadKind::AutoMixParams, 0, "RAMP", 15},
    ReadCase{ReadKind::MachineTypeLimit, 0, "RCSB", 2}));

struct Unknown {
    int kind;
    int sub;
};

TEST(SetReadCommand, PlacesNothingForAKindOrSubWithoutACode)
{
    // The subs sit just outside each kind's range, such as 13 after input sub 12 or 10 after the
    // last row.
    for (const Unknown& c : {Unknown{ReadKind::WriteAck, 0}, Unknown{2, 0}, Unknown{21, 0}, Unknown{-1, 0},
                             Unknown{ReadKind::InputChannel, 13}, Unknown{ReadKind::InputChannel, -1},
                             Unknown{ReadKind::RoutingRow, 10}, Unknown{ReadKind::OutputChannel, 10},
                             Unknown{ReadKind::FaderGroup, 8}, Unknown{ReadKind::SceneName, 20},
                             Unknown{ReadKind::SceneName, -1}, Unknown{ReadKind::UserCommand, 12}})
        EXPECT_FALSE(SetReadCommand(c.kind, c.sub, '0')) << "kind " << c.kind << " sub " << c.sub;
}

} // namespace
} // namespace kdm
