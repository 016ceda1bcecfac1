// The routing, automix, fader-group, mute and LINE 4 selection commands.

#include "link/write_commands.h"
#include "support/sample_image.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

using test::Text;

// The size is passed explicitly, so the list alone decides the length and a zero byte in it would
// be kept.
QByteArray Bytes(std::initializer_list<char> bytes)
{
    return QByteArray(bytes.begin(), static_cast<qsizetype>(bytes.size()));
}

// Sub 8 is the first REC OUT row and goes out as "R1", followed by selector '0'. A fresh row has
// attenuation 0 in all sixteen columns, hence sixteen 'Y', and no flag set, hence '@' in each of
// the three flag bytes. The frame is 24 bytes: header at 0 to 4, levels at 5 to 20, flags at 21 to
// 23.
TEST(RoutingRowCommand, RecOut1AllOffAtZeroDecibels)
{
    ParameterImage image;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::RoutingRow, 0, 8),
              QByteArray("CRR10") + QByteArray(16, 'Y') + QByteArray("@@@"));
}

TEST(RoutingRowCommand, SixChannelColumnsTravelInTheirWireOrder)
{
    ParameterImage image;
    // In the image the six columns sit at indices 10 to 15 as L, C, R, SW, LS, RS. Only the levels
    // are reordered for the wire. C is index 11: its level -6 goes out as 'N' at wire position 14,
    // byte 5 + 14 = 19, while its flag keeps the image order and is bit 1 of the third flag byte,
    // '@' + 2 = 'B'.
    RoutingRow& row = image.RoutingMatrix[0];
    row.On[11] = True; // C
    row.Att[11] = -6;
    const QByteArray cmd = SetWriteCommand(image, WriteKind::RoutingRow, 0, 0);
    EXPECT_EQ(cmd.at(19), 'N');
    EXPECT_EQ(cmd.at(23), 'B');

    // Columns L, C, R, SW, LS, RS at distinct steps go out as L, R, LS, RS, C, SW.
    row.Att = {0, -3, -6, -9, -12, -15, -20, 0, -3, -6, -20, -15, -12, -9, -6, -3};
    EXPECT_EQ(SetWriteCommand(image, WriteKind::RoutingRow, 0, 0).mid(5, 16), QByteArray("YSNKHE@YSN@HNSEK"));
}

TEST(RoutingRowCommand, OnFlagsFillTheirThreeGroups)
{
    ParameterImage image;
    // Row index 3 with selector 2 gives the header "CRL42". Columns 0 and 5 share the first flag
    // byte, '@' + 1 + 32 = 'a'; column 9 gives '@' + 8 = 'H' in the second and column 15 gives '@'
    // + 32 = '`' in the third.
    RoutingRow& row = image.RoutingMatrix[3];
    row.On[0] = True;
    row.On[5] = True;
    row.On[9] = True;
    row.On[15] = True;
    const QByteArray cmd = SetWriteCommand(image, WriteKind::RoutingRow, 2, 3);
    EXPECT_EQ(cmd.left(5), QByteArray("CRL42"));
    EXPECT_EQ(cmd.mid(21), QByteArray("aH`")); // bits 0 and 5; bit 3; bit 5
}

struct StepCase {
    Integer att;
    char code;
};

class RoutingAttenuation : public ::testing::TestWithParam<StepCase> {};

// An attenuation travels as the level code of its dB value: a level the
// device reported between the seven steps goes back as the device sent it,
// and nothing goes out beyond the routing codes.
TEST_P(RoutingAttenuation, IsSentAsItsLevelCode)
{
    ParameterImage image;
    image.RoutingMatrix[0].Att[0] = GetParam().att;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::RoutingRow, 0, 0).at(5), GetParam().code) << GetParam().att;
}

// The codes are not linear: from 0 to -4 one decibel is two codes ('Y', 'W', 'U', 'S', 'Q'), from
// -6 to -25 it is one. Values outside the range are held at its ends: 12 goes out as 'Y', and
// -32768 as '0', the same as -99.
INSTANTIATE_TEST_SUITE_P(Steps, RoutingAttenuation, ::testing::Values(
    StepCase{0, 'Y'}, StepCase{-3, 'S'}, StepCase{-6, 'N'}, StepCase{-9, 'K'}, StepCase{-12, 'H'},
    StepCase{-15, 'E'}, StepCase{-20, '@'}, StepCase{-1, 'W'}, StepCase{-2, 'U'}, StepCase{-4, 'Q'},
    StepCase{-17, 'C'}, StepCase{-25, ';'}, StepCase{-28, ':'}, StepCase{-33, '8'}, StepCase{-99, '0'},
    StepCase{12, 'Y'}, StepCase{-32768, '0'}));

TEST(AutoMixSwitchCommand, OnAndOff)
{
    ParameterImage image;
    image.AmxRecord = {-10, 1.5f, 2.0f, 'C', 127, True}; // only the switch travels
    EXPECT_EQ(SetWriteCommand(image, WriteKind::AutoMixSwitch, 0, 0), QByteArray("CAMX;31C\x7f"));
    // Switching off changes just the last two bytes, from 'C' and 0x7f to "@@"; the ";31" before
    // them stays.
    image.AmxRecord.AutoMixOn = False;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::AutoMixSwitch, 0, 0), QByteArray("CAMX;31@@"));
}

TEST(FaderGroupCommand, Remote1WithMic1AndLine4)
{
    ParameterImage image;
    // Group index 2 is addressed as '1'. The name is padded with blanks to eight characters, so
    // the member bytes start at 13. Each holds six members from bit 0 up: member 0 gives 'A' in
    // the first byte, and member 7 is 7 - 6 = bit 1 of the second, 'B'.
    FaderGroup& group = image.GroupTable[2];
    group.Name = Text<8>("STAGE");
    group.Member(0, 0) = True;
    group.Member(0, 7) = True;
    group.Muting[0] = True; // written with CMUT only
    EXPECT_EQ(SetWriteCommand(image, WriteKind::FaderGroup, 0, 2), QByteArray("CGF10STAGE   AB@@"));
}

TEST(FaderGroupCommand, OutputMembersFillTheLastTwoBytes)
{
    ParameterImage image;
    FaderGroup& group = image.GroupTable[0];
    // The first index of Member picks the side: 0 for inputs, 1 for outputs. Outputs 0 and 5 fill
    // bits 0 and 5 of the third member byte, and output 7 is bit 1 of the fourth.
    group.Member(1, 0) = True;
    group.Member(1, 5) = True;
    group.Member(1, 7) = True;
    const QByteArray cmd = SetWriteCommand(image, WriteKind::FaderGroup, 0, 0);
    EXPECT_EQ(cmd.mid(13), Bytes({'@', '@', char('@' + 1 + 32), char('@' + 2)}));
    // Sub 7 is the last group; sub 8 yields an empty command.
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::FaderGroup, 0, 8).isEmpty());
}

TEST(MuteCommand, RecOut2OnAndSpeaker2Off)
{
    ParameterImage image;
    image.OutputBlock.Channel[9].Switch[SwOutMuting] = True;
    // The number travels as one character counted from '0': 25 gives 'I' and 27 gives 'K'. The
    // last byte is 'A' for muted and '@' for not muted.
    EXPECT_EQ(SetWriteCommand(image, WriteKind::Mute, 0, 25), QByteArray("CMUTIA"));
    image.OutputBlock.Speaker[1].Muting[0] = False;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::Mute, 0, 27), QByteArray("CMUTK@"));
}

// Each mute number names exactly one field: muting that field alone turns
// exactly its own command to 'A'.
TEST(MuteCommand, EveryNumberNamesItsOwnField)
{
    // The position in this list is the mute number: inputs 0 to 7, outputs 8 to 15, groups 16 to
    // 23, REC OUT 24 and 25, speakers 26 and 27. The pointers refer into the image passed in, so
    // it must outlive them, and the list needs at least MuteNumberCount entries because the loop
    // below indexes it up to that count.
    const auto fields = [](ParameterImage& image) {
        std::vector<Boolean*> f;
        for (int i = 0; i < 8; ++i)
            f.push_back(&image.InputBlock.Channel[i].Switch[SwMuting]);
        for (int o = 0; o < 8; ++o)
            f.push_back(&image.OutputBlock.Channel[o].Switch[SwOutMuting]);
        for (int g = 0; g < 8; ++g)
            f.push_back(&image.GroupTable[g].Muting[0]);
        f.push_back(&image.OutputBlock.Channel[8].Switch[SwOutMuting]);
        f.push_back(&image.OutputBlock.Channel[9].Switch[SwOutMuting]);
        f.push_back(&image.OutputBlock.Speaker[0].Muting[0]);
        f.push_back(&image.OutputBlock.Speaker[1].Muting[0]);
        return f;
    };
    for (int muted = 0; muted < MuteNumberCount; ++muted) {
        // A fresh image for each round keeps the previous round's mute from showing up in this
        // one.
        ParameterImage image;
        *fields(image)[static_cast<std::size_t>(muted)] = True;
        for (Integer n = 0; n < MuteNumberCount; ++n) {
            const QByteArray cmd = SetWriteCommand(image, WriteKind::Mute, 0, n);
            EXPECT_EQ(cmd, QByteArray("CMUT") + char('0' + n) + (n == muted ? 'A' : '@')) << "field " << muted;
        }
    }
}

TEST(MuteCommand, NumberOutsideTheDevicesMutesBuildsNothing)
{
    const ParameterImage image;
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::Mute, 0, 28).isEmpty());
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::Mute, 0, -1).isEmpty());
}

TEST(AllMutesCommand, NothingMutedAndNoLine4Source)
{
    ParameterImage image;
    // -1 means no source and goes out as '0', because the selection is sent as its value plus one.
    // The six bytes between selector and selection hold the mutes.
    image.InputBlock.Line4Select = -1;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::AllMutes, 0, 0), QByteArray("CMTS0@@@@@@0"));
}

TEST(AllMutesCommand, CarriesEveryMuteInItsBitAndTheSelection)
{
    ParameterImage image;
    // Six flags go in a byte, so input 5 is bit 5 of the first mute byte and input 7 is bit 1 of
    // the second. Selector 12 travels as '0' + 12 = '<', and selection 5 as '6'.
    image.InputBlock.Channel[5].Switch[SwMuting] = True;
    image.InputBlock.Channel[7].Switch[SwMuting] = True;
    image.OutputBlock.Channel[0].Switch[SwOutMuting] = True;
    image.OutputBlock.Channel[9].Switch[SwOutMuting] = True;
    image.OutputBlock.Speaker[1].Muting[0] = True;
    image.GroupTable[1].Muting[0] = True;
    image.GroupTable[7].Muting[0] = True;
    image.InputBlock.Line4Select = 5;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::AllMutes, 12, 0),
              Bytes({'C', 'M', 'T', 'S', '<', char('@' + 32), char('@' + 2), char('@' + 1),
                          char('@' + 8 + 32), char('@' + 2), char('@' + 32), '6'}));
    image.InputBlock.Line4Select = 40; // no such source: the last one
    EXPECT_EQ(SetWriteCommand(image, WriteKind::AllMutes, 0, 0).at(11), '6');
}

// Here the number passed in goes out as it stands, 0 for none and 1 to 6 for the sources, without
// the plus one of the all-mutes command. A number above 6 is refused, not held at the last source.
TEST(Line4SelectCommand, NoneAndSourcesAToF)
{
    const ParameterImage image;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::Line4Select, 0, 6), QByteArray("CSEL6"));
    EXPECT_EQ(SetWriteCommand(image, WriteKind::Line4Select, 0, 0), QByteArray("CSEL0"));
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::Line4Select, 0, 7).isEmpty());
}

} // namespace
} // namespace kdm
