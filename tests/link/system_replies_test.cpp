// Replies carrying the remote set-up, the information text, the scene table,
// the version and the user-defined projector protocol.

#include "link/read_commands.h"
#include "link/reply_fixture.h"
#include "support/sample_image.h"

#include <string>

namespace kdm::test {
namespace {

// Seven machine ports (type, connection), CONTROL S outputs, the projector
// interface byte, six input types, the projector code and the spare digit.
std::string MachineReply(char interfaceByte, const std::string& inputs = "000000", char code = '3')
{
    // Port types count from '0' and connections from '@', so "4A" is type 4 on connection 1. 'E'
    // is '@' with bits 0 and 2 set, read back as CONTROL S outputs {1, 0, 1, 0}. The parts add up
    // to 24 bytes.
    return std::string("1@2A3@4A5@6A7@") + "E" + interfaceByte + inputs + code + "0";
}

class MachinePortsReply : public ReplyFixture {};

TEST_F(MachinePortsReply, DecodesPortsControlSOutputsAndProjector)
{
    // The projector code counts from '0', so 'z' gives 122 - 48 = 74, which must equal
    // UserDefineProtocol. The input bytes are type codes, not list positions: '4' on the third
    // input is stored as selection 2, '3' on the fifth as selection 1.
    ASSERT_TRUE(Store(ReadKind::MachinePorts, 0, MachineReply('A', "024130", 'z')));
    const RemoteSetup& remote = image().RemoteSetup;
    // MachineReply writes types 1 to 7 in order and alternates '@' and 'A', so a mix-up of ports,
    // or of the two bytes in a pair, fails here.
    for (int m = 0; m < MachinePortCount; ++m) {
        EXPECT_EQ(remote.Machine.Port[static_cast<std::size_t>(m)].Type, m + 1);
        EXPECT_EQ(remote.Machine.Port[static_cast<std::size_t>(m)].Connection, m % 2);
    }
    EXPECT_EQ(remote.Machine.CtrlSOut, (std::array<Integer, 4>{1, 0, 1, 0}));
    EXPECT_EQ(remote.Projector.InputSelect, (std::array<Integer, 6>{0, 0, 2, 1, 1, 0}));
    EXPECT_EQ(remote.Projector.Code, UserDefineProtocol);
    EXPECT_EQ(remote.SioSpare, 0);
    EXPECT_EQ(shadow().RemoteSetup, remote);
    EXPECT_TRUE(shadow().ProjectorCodeKnown);
}

// A read that only learns what the device holds (its own projector code,
// before a set-up whose code it cannot take) leaves the editor's set-up as the
// user made it; the shadow keeps what the reply does not carry.
TEST_F(MachinePortsReply, ReadIntoTheShadowAloneLeavesTheEditorsSetUp)
{
    image() = SampleImage();
    shadow().RemoteSetup = image().RemoteSetup;
    shadow().RemoteSetup.InPort[4].Function = 3;
    // Both are copies taken before the reply is stored; references would follow a change and the
    // comparisons below could not fail.
    const RemoteSetup edited = image().RemoteSetup;
    const RemoteSetup device = shadow().RemoteSetup;
    // This has to be set before Store, as it decides where the decoded reply lands.
    link.AnswerInto = ReplyInto::ShadowOnly;
    ASSERT_TRUE(Store(ReadKind::MachinePorts, 0, MachineReply('A', "024130", '7')));
    EXPECT_EQ(image().RemoteSetup, edited);
    const RemoteSetup& learnt = shadow().RemoteSetup;
    EXPECT_EQ(learnt.Projector.Code, 7);
    EXPECT_EQ(learnt.Machine.Port[6].Type, 7);
    EXPECT_EQ(learnt.Machine.CtrlSOut, (std::array<Integer, 4>{1, 0, 1, 0}));
    EXPECT_EQ(learnt.InPort, device.InPort);
    EXPECT_EQ(learnt.OutPort, device.OutPort);
    EXPECT_TRUE(shadow().ProjectorCodeKnown);
}

struct InterfaceCase {
    char byte;
    Integer interface;
    Boolean option;
};

// The set-up command builds the byte from the interface (1 adds bit 0, 2 adds
// bits 0 and 3) and the option (bit 1); the reply is read back the same way.
TEST_F(MachinePortsReply, ReadsTheInterfaceAndOptionBitByBit)
{
    // 'I' is 0x49, bits 0 and 3, so interface 2 without the option; 'K' is 0x4B, which adds bit 1
    // and so the option. One image takes the six replies in turn while the option alternates, so a
    // bit that is set but not cleared again fails.
    for (const InterfaceCase& c : {InterfaceCase{'@', 0, False}, InterfaceCase{'B', 0, True},
                                   InterfaceCase{'A', 1, False}, InterfaceCase{'C', 1, True},
                                   InterfaceCase{'I', 2, False}, InterfaceCase{'K', 2, True}}) {
        ASSERT_TRUE(Store(ReadKind::MachinePorts, 0, MachineReply(c.byte)));
        EXPECT_EQ(image().RemoteSetup.Projector.Interface, c.interface) << c.byte;
        EXPECT_EQ(image().RemoteSetup.Projector.Option, c.option) << c.byte;
    }
}

TEST_F(MachinePortsReply, KeepsAnInputSelectionWithoutAListEntry)
{
    // '5', '6' and '7' have no entry in the input lists, so each selection must stay. Values other
    // than 0 in five of the six places make a reset to the first entry show up.
    image().RemoteSetup.Projector.InputSelect = {2, 1, 1, 1, 0, 1};
    ASSERT_TRUE(Store(ReadKind::MachinePorts, 0, MachineReply('@', "567777")));
    EXPECT_EQ(image().RemoteSetup.Projector.InputSelect, (std::array<Integer, 6>{2, 1, 1, 1, 0, 1}));
}

TEST_F(MachinePortsReply, UnknownCodesLandInTheLastRowsOfTheirTables)
{
    // The version is set before the reply because the row filled in for an unknown machine type
    // takes it as its MinVersion, padded with blanks to eight characters.
    state.DeviceVersion = Text<8>("1.30");
    std::string reply = MachineReply('A', "000000", 'Y');
    reply[0] = 'p'; // machine type 64, no such row
    ASSERT_TRUE(Store(ReadKind::MachinePorts, 0, reply));
    EXPECT_EQ(image().RemoteSetup.Machine.Port[0].Type, 64);
    EXPECT_EQ(tables.MachineTypeTable[MachineTypeUnknownRow].Code, 64);
    EXPECT_EQ(tables.MachineTypeTable[MachineTypeUnknownRow].MinVersion, QByteArray("1.30    "));
    // 'Y' is 89, so the code is 89 - 48 = 41. The set-up keeps the unknown number itself, and the
    // last table row takes that number together with the interface decoded from 'A'.
    EXPECT_EQ(image().RemoteSetup.Projector.Code, 'Y' - '0');
    EXPECT_EQ(tables.ProjectorTable[ProjectorUnknownRow].Code, 'Y' - '0');
    EXPECT_EQ(tables.ProjectorTable[ProjectorUnknownRow].Interface, 1);
}

TEST(RemotePortsCheck, DropsAReplyWhoseFunctionHasNoSubLimit)
{
    // Twelve input pairs and ten output pairs of function and sub make 44 bytes. The sub of input
    // 0 stays '0', so the function number alone causes the refusal, for 11 and below for 10 (':').
    std::string reply(44, '0');
    reply[0] = ';'; // control input function 11: beyond the sub-limit table
    EXPECT_EQ(CheckReply(ReadKind::RemotePorts, 0, ReplyBytesOf(reply)), ReplyVerdict::RuleFailed);
    reply[0] = ':';
    EXPECT_EQ(CheckReply(ReadKind::RemotePorts, 0, ReplyBytesOf(reply)), ReplyVerdict::RuleFailed);
}

class RemotePortsReply : public ReplyFixture {};

TEST_F(RemotePortsReply, SetsFunctionsAndSubsOfAllPorts)
{
    std::string reply;
    // Input functions wrap at 10 because 10 and 11 would be refused, so input 11 gets function 1.
    // The output functions wrap at 6 and run from 0 to 5.
    for (int p = 0; p < 12; ++p)
        reply += std::string{char('0' + p % 10), '0'};
    for (int p = 0; p < 10; ++p)
        reply += std::string{char('0' + p % 6), '0'};
    reply[0] = '1';
    reply[1] = '6';      // AV SEL of input 0 with its highest sub
    // The outputs start after the 24 input bytes and output 4's pair lies 8 bytes further on, so
    // its sub is byte 33.
    reply[24 + 9] = '1'; // output 4 (function 4) sub 1
    ASSERT_TRUE(Store(ReadKind::RemotePorts, 0, reply));
    const RemoteSetup& remote = image().RemoteSetup;
    EXPECT_EQ(remote.InPort[0].Function, 1);
    EXPECT_EQ(remote.InPort[0].Sub, 6);
    EXPECT_EQ(remote.InPort[9].Function, 9);
    EXPECT_EQ(remote.InPort[11].Function, 1);
    EXPECT_EQ(remote.OutPort[4].Function, 4);
    EXPECT_EQ(remote.OutPort[4].Sub, 1);
    EXPECT_EQ(remote.OutPort[5].Function, 5);
    EXPECT_EQ(shadow().RemoteSetup, remote);
}

class SceneFiltersReply : public ReplyFixture {
protected:
    // Builds the reply for 20 scenes, two bytes each, where '@' sets no bit, and puts the given
    // pair at bytes 2s and 2s + 1. Scene 19 takes bytes 38 and 39, the last two, so s must stay
    // below 20.
    void StorePairForScene(std::size_t s, char b0, char b1)
    {
        std::string reply(40, '@');
        reply[2 * s] = b0;
        reply[2 * s + 1] = b1;
        ASSERT_TRUE(Store(ReadKind::SceneFilters, 0, reply));
    }
    const std::array<Boolean, RecallFilterCount>& HeaderFilter(std::size_t s)
    {
        return image().SceneHeader.SceneTable[s].RecallFilter;
    }
    // SceneMemory is indexed one higher than the header table: scene 4 of the reply is
    // SceneTable[4] but SceneMemory[5]. Both places must end up with the same filters.
    const std::array<Boolean, RecallFilterCount>& MemoryFilter(std::size_t s)
    {
        return image().SceneMemory[s + 1].SceneRecord.RecallFilter;
    }
};

TEST_F(SceneFiltersReply, AllFiveBitsTwiceMarkAStoredSceneWithAllGroups)
{
    // '_' is 0x5F, '@' plus the five low bits. With both bytes full, entry 0 of the filter is set
    // along with the ten groups, so the expected array is filled throughout.
    StorePairForScene(4, '_', '_');
    std::array<Boolean, RecallFilterCount> all{};
    all.fill(True);
    EXPECT_EQ(HeaderFilter(4), all);
    EXPECT_EQ(MemoryFilter(4), all);
    EXPECT_EQ(image().SceneEmpty[4], False);
    EXPECT_EQ(state.SceneStored[4], True);
}

TEST_F(SceneFiltersReply, TheEmptyBitClearsEveryFilterOfTheScene)
{
    image().SceneHeader.SceneTable[0].RecallFilter.fill(True);
    image().SceneMemory[1].SceneRecord.RecallFilter.fill(True);
    state.SceneStored[0] = True;
    // The first byte is 64 + 32 + 31 = 127: bit 5 marks the scene empty while its five group bits
    // are set too. The empty bit must win over the groups of both bytes, and the values set above
    // make the clearing visible.
    StorePairForScene(0, char('@' + 32 + 31), '_');
    EXPECT_EQ(HeaderFilter(0), (std::array<Boolean, RecallFilterCount>{}));
    EXPECT_EQ(MemoryFilter(0), (std::array<Boolean, RecallFilterCount>{}));
    EXPECT_EQ(image().SceneEmpty[0], True);
    EXPECT_EQ(state.SceneStored[0], False);
}

TEST_F(SceneFiltersReply, SinglePairsSetGroupsOneToTen)
{
    StorePairForScene(19, 'A', '@');
    std::array<Boolean, RecallFilterCount> expected{};
    expected[1] = True;
    EXPECT_EQ(HeaderFilter(19), expected);
    EXPECT_EQ(MemoryFilter(19), expected);

    // 'P' is 0x50, bit 4 of the first byte, so group 5; 'Q' is 0x51, bits 0 and 4 of the second,
    // so groups 6 and 10. Group 1 from the reply before must be gone: a new pair replaces the
    // filter instead of adding to it.
    StorePairForScene(19, 'P', 'Q');
    expected = {};
    expected[5] = expected[6] = expected[10] = True;
    EXPECT_EQ(HeaderFilter(19), expected);
    EXPECT_EQ(state.SceneStored[19], True);
    EXPECT_EQ(shadow(), DeviceShadowRecords{});
}

// Only both bytes full mean "recall all": with one of them full, the groups
// of the other come through one by one.
struct HalfFullPair {
    const char* Name;
    char B0, B1;
    // Entry 0 is the "recall all" flag and stays 0 in both cases; entries 1 to 10 are the groups.
    std::array<int, RecallFilterCount> Expected; // 1 for True
};

void PrintTo(const HalfFullPair& pair, std::ostream* os) { *os << pair.Name; }

const HalfFullPair HalfFullPairs[] = {
    // '_' holds groups 1 to 5 (or 6 to 10), 'E' the first and the third of its five.
    {"FirstFullSecondPartial", '_', 'E', {0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0}},
    {"FirstPartialSecondFull", 'E', '_', {0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1}},
};

// ReplyFixture already brings GoogleTest's Test base, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second one.
class SceneFiltersHalfFull : public SceneFiltersReply, public ::testing::WithParamInterface<HalfFullPair> {};

TEST_P(SceneFiltersHalfFull, KeepsTheGroupsOfThePartialByte)
{
    const HalfFullPair& pair = GetParam();
    StorePairForScene(7, pair.B0, pair.B1);
    std::array<Boolean, RecallFilterCount> expected{};
    for (std::size_t g = 0; g < expected.size(); ++g)
        expected[g] = toBoolean(pair.Expected[g] != 0);
    EXPECT_EQ(HeaderFilter(7), expected);
    EXPECT_EQ(MemoryFilter(7), expected);
    EXPECT_EQ(state.SceneStored[7], True);
}

INSTANTIATE_TEST_SUITE_P(OneByteFull, SceneFiltersHalfFull, ::testing::ValuesIn(HalfFullPairs),
                         [](const ::testing::TestParamInfo<HalfFullPair>& info) { return std::string(info.param.Name); });

class SceneNameReply : public ReplyFixture {};

TEST_F(SceneNameReply, StoresTheNameOfAStoredSceneAndBlanksOfAnEmptyOne)
{
    ASSERT_TRUE(Store(ReadKind::SceneName, 2, "Meeting "));
    EXPECT_EQ(image().SceneHeader.SceneTable[2].Name, Text<8>("Meeting"));

    // The empty flag decides, not the reply: the characters that named scene 2 must leave scene 3
    // blank and remove its old name. The filters reply sets SceneEmpty, so a name is judged by the
    // filters read before it.
    image().SceneEmpty[3] = True;
    image().SceneHeader.SceneTable[3].Name = Text<8>("Old");
    ASSERT_TRUE(Store(ReadKind::SceneName, 3, "Meeting "));
    EXPECT_EQ(image().SceneHeader.SceneTable[3].Name, Text<8>(""));
    EXPECT_EQ(shadow(), DeviceShadowRecords{});
}

TEST_F(SceneNameReply, StoresNothingForASceneBeyondTheTable)
{
    EXPECT_FALSE(StoreUnchecked(ReadKind::SceneName, 20, ReplyBytesOf("Meeting ")));
    EXPECT_EQ(store.Image, ParameterImage{});
}

class SceneRecallReply : public ReplyFixture {};

TEST_F(SceneRecallReply, StoresTheFourAssignmentsInImageAndShadow)
{
    ASSERT_TRUE(Store(ReadKind::SceneRecall, 0, "1D05"));
    // The assignments keep character codes, not digits: '1' is stored as 49 and 'D' as 68.
    EXPECT_EQ(image().SceneHeader.SceneRecall, (std::array<Integer, 4>{'1', 'D', '0', '5'}));
    EXPECT_EQ(shadow().SceneHeader.SceneRecall, image().SceneHeader.SceneRecall);
}

// No check guards this reply: a byte that names no scene is kept as it came,
// to be shown as no choice and sent back unchanged.
TEST_F(SceneRecallReply, KeepsEveryByteAsItCame)
{
    image().SceneHeader.SceneRecall = {'1', '2', '3', '4'};
    shadow().SceneHeader.SceneRecall = {'1', '2', '3', '4'};
    // A byte list is used because the reply holds a 0, which would end a string literal. The 255
    // must come out as 255 and not as -1, so the bytes have to be taken as unsigned.
    ASSERT_TRUE(Store(ReadKind::SceneRecall, 0, Bytes{'/', 'E', 255, 0}));
    EXPECT_EQ(image().SceneHeader.SceneRecall, (std::array<Integer, 4>{'/', 'E', 255, 0}));
    EXPECT_EQ(shadow().SceneHeader.SceneRecall, image().SceneHeader.SceneRecall);
}

TEST_F(SceneRecallReply, OfAnotherLengthStoresNothing)
{
    EXPECT_FALSE(Store(ReadKind::SceneRecall, 0, "123"));
    EXPECT_FALSE(Store(ReadKind::SceneRecall, 0, "12345"));
    EXPECT_EQ(store.Image, ParameterImage{});
}

class InfoTextReply : public ReplyFixture {};

TEST_F(InfoTextReply, SetsPowerOnSettingAndTextInImageAndShadowOnly)
{
    image() = SampleImage();
    const auto sceneTable = image().SceneHeader.SceneTable;
    std::string text = "Room 4";
    text.resize(128, ' ');
    // One digit for the power-on setting and 128 characters of text, padded with blanks, make a
    // reply of 129 bytes.
    ASSERT_TRUE(Store(ReadKind::InfoText, 0, "1" + text));
    EXPECT_EQ(image().SceneHeader.PowerOnSetting, 1);
    EXPECT_EQ(image().SceneHeader.InfoText, Text<128>("Room 4"));
    EXPECT_EQ(shadow().SceneHeader.PowerOnSetting, 1);
    EXPECT_EQ(shadow().SceneHeader.InfoText, Text<128>("Room 4"));
    EXPECT_EQ(shadow().SceneHeader.CurrentScene, 0);
    EXPECT_EQ(image().SceneHeader.SceneTable, sceneTable);
}

class VersionReply : public ReplyFixture {};

TEST_F(VersionReply, TakesSevenCharactersAndTheFaderResetRequest)
{
    state.DeviceVersion = Text<8>("");
    state.DeviceVersion[7] = 'x';
    // The first seven bytes are the version; the eighth is the reset request, kept as its
    // character code, so '0' gives 48. The 'x' in the last character of DeviceVersion must
    // survive, as the reply has no byte for it.
    ASSERT_TRUE(Store(ReadKind::Version, 0, "1.30   0"));
    NameText expected = Text<8>("1.30");
    expected[7] = 'x';
    EXPECT_EQ(state.DeviceVersion, expected);
    EXPECT_EQ(state.FaderResetPending, 48);
    ASSERT_TRUE(Store(ReadKind::Version, 0, "1.20   1"));
    EXPECT_EQ(state.FaderResetPending, 49);
    EXPECT_EQ(store.Image, ParameterImage{});
}

class ProjectorFormatReply : public ReplyFixture {};

TEST_F(ProjectorFormatReply, SplitsFormatAndHighestProtocolCode)
{
    // Eight name characters, two single ones, four more and the highest code make 15 bytes.
    // MaxProtocolCode keeps 'z' itself, 122, whereas the projector code of the machine ports reply
    // is stored less '0'.
    ASSERT_TRUE(Store(ReadKind::ProjectorFormat, 0, "MYPJ    12AB9Cz"));
    const defPJ_Format expected{Text<8>("MYPJ"), '1', '2', {'A', 'B', '9', 'C'}};
    EXPECT_EQ(image().defPJ_Format, expected);
    EXPECT_EQ(shadow().defPJ_Format, expected);
    EXPECT_EQ(state.MaxProtocolCode, 'z');
}

// The projector check only learns which protocols the device knows: the
// editor's user-defined format is the user's, whatever the device holds.
TEST_F(ProjectorFormatReply, ReadIntoTheShadowAloneLeavesTheEditorsFormat)
{
    image().defPJ_Format = {Text<8>("EDITOR"), '3', '4', {'1', '2', '3', '4'}};
    const defPJ_Format editor = image().defPJ_Format;
    link.AnswerInto = ReplyInto::ShadowOnly;
    ASSERT_TRUE(Store(ReadKind::ProjectorFormat, 0, "MYPJ    12AB9Cz"));
    EXPECT_EQ(image().defPJ_Format, editor);
    EXPECT_EQ(shadow().defPJ_Format, (defPJ_Format{Text<8>("MYPJ"), '1', '2', {'A', 'B', '9', 'C'}}));
    EXPECT_EQ(state.MaxProtocolCode, 'z');
}

class UserCommandReply : public ReplyFixture {};

TEST_F(UserCommandReply, StoresOneCommandAndCopiesAllTwelveToTheShadow)
{
    // Command 0 is changed in the image alone. After a reply for command 11 the shadow must hold
    // it too, because the whole table is copied and not just the command received.
    image().UserCommands[0] = Text<48>("02 50 4F 4E 03");
    std::string command = "02 51 03";
    command.resize(48, ' ');
    ASSERT_TRUE(Store(ReadKind::UserCommand, 11, command));
    EXPECT_EQ(image().UserCommands[11], Text<48>("02 51 03"));
    EXPECT_EQ(shadow().UserCommands, image().UserCommands);
    EXPECT_FALSE(StoreUnchecked(ReadKind::UserCommand, 12, ReplyBytesOf(command)));
}

class AutoMixParamsReply : public ReplyFixture {};

TEST_F(AutoMixParamsReply, StoresTheRawWords)
{
    ASSERT_TRUE(Store(ReadKind::AutoMixParams, 0, Bytes{'p', '=', 'L', 'L', 'p', 'L', 'L', 'p', 'L', 'L', 'O', 127, 127, 'O'}));
    const AutoMixWords expected{'p', '=', 'L', 'L', 'p', 'L', 'L', 'p', 'L', 'L', 'O', 127, 127, 'O'};
    EXPECT_EQ(image().AutoMixData, expected);
    EXPECT_EQ(shadow().AutoMixData, expected);
}

class MachineTypeLimitReply : public ReplyFixture {};

TEST_F(MachineTypeLimitReply, IsADigit)
{
    // The count runs on past '9' in character order: ';' is 59 - 48 = 11.
    ASSERT_TRUE(Store(ReadKind::MachineTypeLimit, 0, ";"));
    EXPECT_EQ(state.MachineTypeLimit, 11);
}

class UnreadKind : public ReplyFixture {};

TEST_F(UnreadKind, IsNotStoredAndNotRefreshed)
{
    // Each kind is tried with an empty reply and with eight bytes, so the refusal rests on the
    // kind and not on the length.
    for (int kind : {2, 21, -1}) {
        EXPECT_FALSE(StoreUnchecked(kind, 0, Bytes{}));
        EXPECT_FALSE(StoreUnchecked(kind, 0, Bytes(8, '0')));
    }
    EXPECT_TRUE(refreshed.empty());
}

} // namespace
} // namespace kdm::test
