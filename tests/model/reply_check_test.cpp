/*
 * Checks the verdicts that CheckReply gives on replies from the device. Kind and sub-number select
 * a record of ReplyCheckTable, which holds the length and a lowest and highest value per byte;
 * some kinds have a further rule on top. The parameterized tests derive their data from the table
 * itself and so check how it is applied, while the later tests pin its contents and the extra
 * rules with literal bytes. BreaksLink and ReplyErrorText then turn a verdict into its
 * consequences.
 */
#include "model/reply_check.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace kdm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Min and Max are cut to Length, since the bytes beyond it are not part of the reply and would
// make it the wrong length.
Bytes Lowest(const ReplyCheckRecord& r) { return Bytes(r.Min.begin(), r.Min.begin() + r.Length); }
Bytes Highest(const ReplyCheckRecord& r) { return Bytes(r.Max.begin(), r.Max.begin() + r.Length); }
Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }

// A reply kind with its sub-number, the record it is checked against, and the
// verdict on its highest bytes (some kinds' own rules refuse those).
struct KindCase {
    int kind;
    int sub;
    // Index into ReplyCheckTable. It is stated here rather than looked up, so the tests also check
    // that kind and sub lead to the right record.
    std::size_t record;
    ReplyVerdict atHighest;
};

// GoogleTest finds this by its name and prints the case with it when a test fails.
void PrintTo(const KindCase& c, std::ostream* os) { *os << "kind " << c.kind << " sub " << c.sub; }

class ReplyKind : public ::testing::TestWithParam<KindCase> {
protected:
    const ReplyCheckRecord& Record() const { return ReplyCheckTable[GetParam().record]; }
    ReplyVerdict Check(const Bytes& data) const { return CheckReply(GetParam().kind, GetParam().sub, data); }
};

TEST_P(ReplyKind, AcceptsItsLowestBytes)
{
    EXPECT_EQ(Check(Lowest(Record())), ReplyVerdict::Valid);
}

TEST_P(ReplyKind, JudgesItsHighestBytes)
{
    EXPECT_EQ(Check(Highest(Record())), GetParam().atHighest);
}

TEST_P(ReplyKind, RefusesAnyByteJustBelowItsMinimum)
{
    // One byte at a time leaves its bounds while the others stay at their lowest, so the verdict
    // can only come from that byte.
    for (int i = 0; i < Record().Length; ++i) {
        Bytes data = Lowest(Record());
        // A minimum of 0 has nothing below it; the decrement would wrap to 255.
        if (data[i] == 0)
            continue;
        --data[i];
        EXPECT_EQ(Check(data), ReplyVerdict::BelowRange) << "byte " << i;
    }
}

TEST_P(ReplyKind, RefusesAnyByteJustAboveItsMaximum)
{
    for (int i = 0; i < Record().Length; ++i) {
        Bytes data = Lowest(Record());
        // Likewise 255 has nothing above it, and adding 1 would wrap to 0.
        if (Record().Max[i] == 255)
            continue;
        data[i] = static_cast<std::uint8_t>(Record().Max[i] + 1);
        EXPECT_EQ(Check(data), ReplyVerdict::AboveRange) << "byte " << i;
    }
}

TEST_P(ReplyKind, DropsRepliesOfAnotherLength)
{
    const Bytes lowest = Lowest(Record());
    // For the record of length 1 this is an empty reply, which must be refused as well.
    EXPECT_EQ(Check(Bytes(lowest.begin(), lowest.end() - 1)), ReplyVerdict::WrongLength);
    Bytes longer = lowest;
    longer.push_back(lowest.back());
    EXPECT_EQ(Check(longer), ReplyVerdict::WrongLength);
}

// The 24 cases reach each of the 22 records at least once. Several subs may share one record: 0
// and 5 of kind 3 both use record 0, and 2 and 7 of kind 6 both use record 6. A new record needs a
// case here, or its bounds are not exercised.
INSTANTIATE_TEST_SUITE_P(Kinds, ReplyKind, ::testing::Values(
    KindCase{1, 0, 13, ReplyVerdict::Valid},       // RAST
    KindCase{3, 0, 0, ReplyVerdict::Valid},        // RIM1
    KindCase{3, 5, 0, ReplyVerdict::Valid},        // RIM6
    KindCase{3, 6, 1, ReplyVerdict::Valid},        // RIL3
    KindCase{3, 7, 2, ReplyVerdict::Valid},        // RIL4
    KindCase{4, 0, 3, ReplyVerdict::Valid},        // RAMX
    KindCase{5, 9, 4, ReplyVerdict::Valid},        // RRR2
    KindCase{6, 1, 5, ReplyVerdict::Valid},        // ROL2
    KindCase{6, 2, 6, ReplyVerdict::Valid},        // ROL3
    KindCase{6, 7, 6, ReplyVerdict::Valid},        // ROL8
    KindCase{6, 9, 7, ReplyVerdict::Valid},        // ROR2
    KindCase{7, 0, 8, ReplyVerdict::Valid},        // ROSP
    KindCase{8, 0, 9, ReplyVerdict::RuleFailed},   // RPIO: function ';' has no limit
    KindCase{9, 0, 10, ReplyVerdict::RuleFailed},  // RSIO: unbounded machine bytes
    KindCase{10, 3, 11, ReplyVerdict::Valid},      // RGF2
    KindCase{11, 0, 15, ReplyVerdict::Valid},      // RINF
    KindCase{12, 0, 12, ReplyVerdict::Valid},      // RSTR
    KindCase{13, 0, 14, ReplyVerdict::Valid},      // RSCI
    KindCase{15, 0, 16, ReplyVerdict::Valid},      // RVER
    KindCase{16, 0, 17, ReplyVerdict::Valid},      // RMTS
    KindCase{17, 0, 18, ReplyVerdict::Valid},      // RUDF
    KindCase{18, 11, 19, ReplyVerdict::Valid},     // RUL2
    KindCase{19, 0, 20, ReplyVerdict::Valid},      // RAMP
    KindCase{20, 0, 21, ReplyVerdict::Valid}));    // RCSB

TEST(ReplyCheckTable, LengthsAreThoseOfTheReplies)
{
    // Indexed by record, not by reply kind.
    const std::array<int, ReplyCheckRecordCount> lengths{40, 18, 63, 5, 19, 46, 25, 9, 21, 44, 24,
                                                         12, 40, 74, 8, 129, 8, 7, 15, 48, 14, 1};
    for (std::size_t r = 0; r < ReplyCheckRecordCount; ++r)
        EXPECT_EQ(ReplyCheckTable[r].Length, lengths[r]) << "record " << r;
}

TEST(ReplyCheckTable, BoundsAnInputChannelsBandsAndLevel)
{
    const ReplyCheckRecord& rim = ReplyCheckTable[0];
    // Bytes 10 to 12 each have their own range: the first runs from the space to '~', the second
    // from '.' to 'J' and the third from '0' to 'l'.
    EXPECT_EQ(Bytes(rim.Min.begin() + 10, rim.Min.begin() + 13), Text(" .0"));
    EXPECT_EQ(Bytes(rim.Max.begin() + 10, rim.Max.begin() + 13), Text("~Jl"));
    EXPECT_EQ(rim.Min[39], '0');
    EXPECT_EQ(rim.Max[39], 'w');
    EXPECT_EQ(ReplyCheckTable[3].Max[0], 127); // "#"
}

TEST(ReplyCheck, AWriteIsAcknowledgedWithoutData)
{
    EXPECT_EQ(CheckReply(0, 0, {}), ReplyVerdict::Valid);
    EXPECT_EQ(CheckReply(0, 0, Text("0")), ReplyVerdict::WrongLength);
}

TEST(ReplyCheck, KindsAndSubsWithoutARecordPassUnchecked)
{
    const Bytes anything{0, 255, 13};
    // Besides kinds with no record, this takes subs just outside those that have one, such as 8
    // and -1 for kind 3. They must pass without an index outside the table.
    for (const auto& [kind, sub] : {std::pair{2, 0}, {14, 0}, {21, 0}, {-1, 0}, {3, 8}, {3, -1}, {6, 10}, {6, -1}})
        EXPECT_EQ(CheckReply(kind, sub, anything), ReplyVerdict::Valid) << "kind " << kind << " sub " << sub;
}

TEST(ReplyCheck, StatusReplyFailuresCarryTheirLogText)
{
    const Bytes lowest = Lowest(ReplyCheckTable[13]);
    EXPECT_EQ(CheckReply(1, 0, Bytes(lowest.begin(), lowest.end() - 1)), ReplyVerdict::WrongLength);

    Bytes small = lowest;
    // '/' is the character just before '0', the lowest this byte may be.
    small[0] = '/';
    EXPECT_EQ(CheckReply(1, 0, small), ReplyVerdict::BelowRange);
    EXPECT_EQ(ReplyErrorText(CheckReply(1, 0, small)), "SMALL ERROR");

    Bytes big = lowest;
    big[0] = 'A';
    EXPECT_EQ(CheckReply(1, 0, big), ReplyVerdict::AboveRange);
    EXPECT_EQ(ReplyErrorText(CheckReply(1, 0, big)), "BIG ERROR");
}

TEST(ReplyCheck, TheFirstFailingByteDecides)
{
    Bytes data = Lowest(ReplyCheckTable[13]);
    // Byte 0 is too high and byte 1 too low. Bytes are judged in order, each against both bounds;
    // comparing all minimums first would give BelowRange.
    data[0] = 'A';
    data[1] = '/';
    EXPECT_EQ(CheckReply(1, 0, data), ReplyVerdict::AboveRange);
}

TEST(ReplyCheck, OnlyRangeFailuresBreakTheLink)
{
    EXPECT_TRUE(BreaksLink(ReplyVerdict::BelowRange));
    EXPECT_TRUE(BreaksLink(ReplyVerdict::AboveRange));
    // These verdicts have no log text either, so a refused reply of this sort leaves no trace
    // through ReplyErrorText.
    for (ReplyVerdict quiet : {ReplyVerdict::Valid, ReplyVerdict::WrongLength, ReplyVerdict::RuleFailed}) {
        EXPECT_FALSE(BreaksLink(quiet));
        EXPECT_TRUE(ReplyErrorText(quiet).empty());
    }
}

TEST(ReplyCheck, InformationTextFlagIsRangeCheckedBeforeItsRule)
{
    Bytes data = Lowest(ReplyCheckTable[15]);
    // '3' must give AboveRange and not RuleFailed, because only a range failure breaks the link.
    data[0] = '3';
    EXPECT_EQ(CheckReply(11, 0, data), ReplyVerdict::AboveRange);
    data[0] = '2';
    EXPECT_EQ(CheckReply(11, 0, data), ReplyVerdict::Valid);
}

TEST(ReplyCheck, NameFieldsAcceptEveryByte)
{
    Bytes rim = Lowest(ReplyCheckTable[0]);
    for (int value : {0, 1, 13, 127, 255}) {
        for (int i = 0; i < 8; ++i)
            rim[i] = static_cast<std::uint8_t>(value);
        EXPECT_EQ(CheckReply(3, 2, rim), ReplyVerdict::Valid) << value;
    }
}

TEST(ReplyCheck, SceneTitlesTakeAnyByteFromTheAtSignUp)
{
    for (int value : {int{'@'}, int{'_'}, int{'`'}, 200, 255})
        EXPECT_EQ(CheckReply(12, 0, Bytes(40, static_cast<std::uint8_t>(value))), ReplyVerdict::Valid) << value;
    // '?' is 0x3F, one below '@' at 0x40.
    EXPECT_EQ(CheckReply(12, 0, Bytes(40, '?')), ReplyVerdict::BelowRange);
}

TEST(ReplyCheck, LineThreeRefusesSwitchBitsItDoesNotHave)
{
    Bytes data = Lowest(ReplyCheckTable[1]);
    data[9] = 'D'; // PEQ
    EXPECT_EQ(CheckReply(3, 6, data), ReplyVerdict::Valid);
    // The low bits of the byte are the switches: 'D' is 0x44 and sets only bit 2, which is
    // allowed. 'A' sets bit 0, 'B' bit 1, and 'G' all three, so an allowed bit does not excuse the
    // others.
    for (std::uint8_t flags : {'A', 'B', 'G'}) {
        data[9] = flags;
        EXPECT_EQ(CheckReply(3, 6, data), ReplyVerdict::RuleFailed) << flags;
    }
}

TEST(ReplyCheck, MachinePortTypesAboveFourAreRefusedSilently)
{
    const Bytes lowest = Lowest(ReplyCheckTable[10]);
    for (std::size_t port = 0; port < 7; ++port) {
        Bytes data = lowest;
        // Ports take two bytes each with the type in the second, so the types sit at bytes 1, 3
        // and so on to 13. Only the low three bits count: 'D' is 68, and 68 AND 7 is 4.
        data[2 * port + 1] = 'D'; // type 4
        EXPECT_EQ(CheckReply(9, 0, data), ReplyVerdict::Valid) << port;
        data[2 * port + 1] = 'O'; // 79 AND 7 = 7
        EXPECT_EQ(CheckReply(9, 0, data), ReplyVerdict::RuleFailed) << port;
    }
}

TEST(ReplyCheck, MachinePortBytesHaveNoUpperBound)
{
    Bytes data = Lowest(ReplyCheckTable[10]);
    // Only the even bytes are raised. The odd ones up to 13 hold the types and must stay low, or
    // the type rule would refuse the reply.
    for (std::size_t i = 0; i < 16; i += 2)
        data[i] = 255;
    data[15] = 'x'; // above the "K" written there, which the name window hides
    EXPECT_EQ(CheckReply(9, 0, data), ReplyVerdict::Valid);
    data[16] = '8';
    EXPECT_EQ(CheckReply(9, 0, data), ReplyVerdict::AboveRange);
}

struct PortCase {
    const char* what;
    // Offset of the function character; its sub-parameter is the byte after it. The 44 bytes hold
    // 22 such pairs, inputs up to byte 22 and outputs from byte 24.
    std::size_t functionByte;
    std::uint8_t function;
    std::uint8_t sub;
    ReplyVerdict expected;
};

void PrintTo(const PortCase& c, std::ostream* os) { *os << c.what; }

class RemotePortRule : public ::testing::TestWithParam<PortCase> {};

TEST_P(RemotePortRule, LimitsTheSubParameterByFunction)
{
    const PortCase& c = GetParam();
    Bytes data = Lowest(ReplyCheckTable[9]);
    data[c.functionByte] = c.function;
    data[c.functionByte + 1] = c.sub;
    EXPECT_EQ(CheckReply(8, 0, data), c.expected);
}

// Functions and subs count from '0' on through the characters: 'G' is 71 - 48 = 23, the last of 24
// targets, and 'D' is 20, one past the last of 20 scenes. Inputs and outputs have separate limits,
// so the same function character can mean a different bound on each side. ':' and ';' are
// functions 10 and 11.
INSTANTIATE_TEST_SUITE_P(Ports, RemotePortRule, ::testing::Values(
    PortCase{"input AV SEL at its limit", 0, '1', '6', ReplyVerdict::Valid},
    PortCase{"input AV SEL past its limit", 0, '1', '7', ReplyVerdict::RuleFailed},
    PortCase{"input level at 24 targets", 4, '2', 'G', ReplyVerdict::Valid},
    PortCase{"input RECALL past 20 scenes", 22, '6', 'D', ReplyVerdict::RuleFailed},
    PortCase{"input LINE4 control", 22, '8', '9', ReplyVerdict::Valid},
    PortCase{"input PJ Power with a sub", 10, '9', '1', ReplyVerdict::RuleFailed},
    PortCase{"input function 10 never passes", 2, ':', '0', ReplyVerdict::RuleFailed},
    PortCase{"input function 11 has no limit", 2, ';', '0', ReplyVerdict::RuleFailed},
    PortCase{"output function 4 at its limit", 24, '4', 'C', ReplyVerdict::Valid},
    PortCase{"output function 5 past its limit", 42, '5', '2', ReplyVerdict::RuleFailed},
    PortCase{"output function 6 never passes", 42, '6', '0', ReplyVerdict::RuleFailed}));

} // namespace
} // namespace kdm
