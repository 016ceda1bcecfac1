// The channel write commands (kinds 1, 4, 5) byte for byte, and the
// catalogue of codes and lengths of all 25 kinds.

#include "link/write_commands.h"
#include "support/sample_image.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace kdm {
namespace {

using test::Text;

// Joins the parts in order, so an expected command can be written one field at a time. A plain
// literal in the list becomes a QByteArray that ends at its first NUL, so a field holding zero
// bytes needs the constructor that takes a length.
QByteArray Cat(std::initializer_list<QByteArray> parts)
{
    QByteArray all;
    for (const QByteArray& part : parts)
        all += part;
    return all;
}

QByteArray Repeat(const char* part, int count)
{
    return QByteArray(part).repeated(count);
}

TEST(InputChannelCommand, MicChannelCarriesNameSensitivitySwitchesBandsAndLevels)
{
    // A default image is enough here, because the command is built from the one channel record
    // plus the selector. Each field set below shows up at its own place in the expected bytes.
    ParameterImage image;
    InputChannel& ch = image.InputBlock.Channel[MIC1];
    ch.Name = Text<8>("VOX1");
    ch.Sensitivity = -50;
    // Three switches are on but the expected byte is 'E', 0x45: the base 0x40 with bits 0x01 and
    // 0x04. The third one, MUTING, leaves no bit; mutes travel in their own commands.
    ch.Switch = {True, False, True, True, False}; // MUTING on: never carried here
    ch.Comp = 1;
    ch.Trim = 0;
    ch.Fader = -99;
    ch.Peq = {EqBand{1000, 1.0f, 0}, EqBand{25, 0.15f, -15}, EqBand{20000, 22, 15}};
    ch.Notch.fill(EqBand{1000, 2.2f, 0}); // the device runs notches at Q 10, whatever is stored

    // Most one-byte values are '0' plus a distance from the lowest value. Sensitivity -50 is 10
    // above -60, giving ':'; trim 0 is 10 above -10, also ':'. The last byte of an EQ group counts
    // half decibels from -15, so 0 dB is '0' + 30 = 'N' and +15 dB is '0' + 60 = 'l'. Fader -99 is
    // the bottom code '0'.
    const QByteArray expected = Cat({"CIM1", "0", "VOX1    ", ":", "E", "N:N", " 00", "~Jl", "&/0",
                                     Repeat("NFN", 5), "1", ":", "0"});
    EXPECT_EQ(SetWriteCommand(image, WriteKind::InputChannel, 0, MIC1), expected);
}

TEST(InputChannelCommand, SelectorAddressesTheSceneMemory)
{
    ParameterImage image;
    // The selector is the fifth byte, coded as '0' + number, so memory 20 becomes 'D'. The
    // accepted range ends there: 21 and -1 yield an empty array instead of a command for some
    // other memory.
    EXPECT_EQ(SetWriteCommand(image, WriteKind::InputChannel, 20, MIC2).mid(0, 5), QByteArray("CIM2D"));
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::InputChannel, 21, MIC2).isEmpty());
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::InputChannel, -1, MIC2).isEmpty());
}

TEST(InputChannelCommand, NeverSetNameGoesOutAsZeroBytes)
{
    ParameterImage image;
    image.InputBlock.Channel[MIC3].Name = {'A', 'B', 0, 0, 0, 0, 0, 0};
    const QByteArray cmd = SetWriteCommand(image, WriteKind::InputChannel, 0, MIC3);
    // Zero bytes in a name are sent as they are, not turned into spaces. The explicit length 8 is
    // needed because the literal would otherwise end after "AB" and the comparison would be
    // against two bytes.
    EXPECT_EQ(cmd.mid(5, 8), QByteArray("AB\0\0\0\0\0\0", 8));
}

TEST(InputChannelCommand, CarriageReturnInANameCannotCutTheFrame)
{
    ParameterImage image;
    image.InputBlock.Channel[MIC3].Name = {'A', '\r', 'B', ' ', ' ', ' ', ' ', ' '};
    const QByteArray cmd = SetWriteCommand(image, WriteKind::InputChannel, 0, MIC3);
    // The carriage return ends a frame on the wire, so one inside a name would split the command
    // in two. It is replaced by a space, not dropped, because the fields behind the name are found
    // by position and the name must stay eight bytes long.
    EXPECT_FALSE(cmd.contains('\r'));
    EXPECT_EQ(cmd.mid(5, 8), QByteArray("A B     "));
}

// One row: the channel record, the stored level in dBu and the single byte it must become.
struct SensitivityCase {
    int channel;
    Integer sensitivity;
    char code;
};

class InputSensitivity : public ::testing::TestWithParam<SensitivityCase> {};

TEST_P(InputSensitivity, IsCodedFromTheChannelsBase)
{
    const SensitivityCase c = GetParam();
    ParameterImage image;
    image.InputBlock.Channel[c.channel].Sensitivity = c.sensitivity;
    // Byte 13 is the sensitivity: four bytes of code, one of selector and eight of name come
    // before it.
    EXPECT_EQ(SetWriteCommand(image, WriteKind::InputChannel, 0, static_cast<Integer>(c.channel)).at(13), c.code)
        << "channel " << c.channel << " at " << c.sensitivity << " dBu";
}

// The codes run from '0' to '?', sixteen steps of 1 dB. From the microphone base that covers -60
// to -45, from the line base -10 to +5, so the same byte means different levels depending on which
// range the stored value falls in.
INSTANTIATE_TEST_SUITE_P(Bases, InputSensitivity, ::testing::Values(
    SensitivityCase{MIC1, -60, '0'}, SensitivityCase{MIC4, -45, '?'},
    // MIC 5 and MIC 6 are microphones from -60 and line inputs from -10.
    SensitivityCase{MIC5, -60, '0'}, SensitivityCase{MIC5, -55, '5'}, SensitivityCase{MIC5, -45, '?'},
    SensitivityCase{MIC5, -10, '0'}, SensitivityCase{MIC5, -5, '5'}, SensitivityCase{MIC6, 5, '?'},
    SensitivityCase{LINE3, -10, '0'}, SensitivityCase{LINE3, 0, ':'}));

// A value the device would not know never goes out as a code of another
// value: '0' + |sensitivity - base| would wrap round to a wrong level.
INSTANTIATE_TEST_SUITE_P(OutOfRange, InputSensitivity, ::testing::Values(
    SensitivityCase{MIC1, -70, '0'}, SensitivityCase{MIC2, -30, '?'},
    SensitivityCase{MIC5, -30, '?'},  // nearer the microphone range's top
    SensitivityCase{MIC5, -20, '0'},  // nearer the line range's bottom
    SensitivityCase{MIC6, 30, '?'}, SensitivityCase{LINE3, -40, '0'}));

TEST(InputChannelCommand, Line3CarriesOnlyPeqSwitchTwoBandsTrimAndFader)
{
    ParameterImage image;
    InputChannel& ch = image.InputBlock.Channel[LINE3];
    ch.Name = Text<8>("LINE 3");
    ch.Sensitivity = -5;
    ch.Switch = {True, True, True, False, False};
    ch.Peq = {EqBand{1000, 1.0f, 0}, EqBand{20000, 22, 15}, EqBand{25, 0.15f, -15}};
    ch.Trim = 10;
    ch.Fader = 0;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::InputChannel, 0, LINE3),
              Cat({"CIL3", "0", "LINE 3  ", "5", "D", "N:N", "~Jl", "D", "Y"}));
}

TEST(InputChannelCommand, EveryLine4SubBuildsTheSameCommandFromLine4AsPath)
{
    ParameterImage image;
    for (int k = 0; k < 6; ++k) {
        InputChannel& source = image.InputBlock.Channel[LINE4A + k];
        source.Name = Text<8>("SRC");
        // Text pads the name with spaces, so writing index 4 gives "SRC A   " to "SRC F   ", a
        // different name for each sub-source that shows whether the order is kept.
        source.Name[4] = static_cast<std::uint8_t>('A' + k);
        source.Sensitivity = static_cast<Integer>(-10 + k);
        // Only LINE 4A's processing counts; the others' must not leak in.
        source.Switch[SwPEQ] = toBoolean(k == 0);
        source.Trim = static_cast<Integer>(k);
        source.Fader = k == 0 ? 0.0f : 20.0f;
        source.Peq[0] = k == 0 ? EqBand{1000, 1.0f, 0} : EqBand{25, 0.15f, -15};
    }
    image.InputBlock.Channel[LINE4A].Peq[1] = EqBand{20000, 22, 15};

    const QByteArray expected = Cat({"CIL4", "0", "SRC A   SRC B   SRC C   SRC D   SRC E   SRC F   ", "012345", "D",
                                     "N:N", "~Jl", ":", "Y"});
    ASSERT_EQ(expected.size(), 68);
    for (Integer sub = LINE4A; sub <= LINE4F; ++sub)
        EXPECT_EQ(SetWriteCommand(image, WriteKind::InputChannel, 0, sub), expected) << "sub " << sub;
}

// A sub that stands for no channel gives an empty array, which callers can tell from a command.
// The sample image is used so that the result cannot come from the records merely being blank.
TEST(InputChannelCommand, SpareRecordAndOtherSubsBuildNothing)
{
    const ParameterImage image = test::SampleImage();
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::InputChannel, 0, InputSpare).isEmpty());
    EXPECT_TRUE(SetWriteCommand(image, WriteKind::InputChannel, 0, -1).isEmpty());
}

TEST(InputChannelCommand, CompAndTrimStayWithinTheDevicesCodes)
{
    ParameterImage image;
    InputChannel& ch = image.InputBlock.Channel[MIC1];
    ch.Comp = 9;
    ch.Trim = 40;
    QByteArray cmd = SetWriteCommand(image, WriteKind::InputChannel, 0, MIC1);
    // COMP is byte 42 and trim byte 43, right behind the five notch groups. Values beyond the
    // range are held at its ends: COMP 9 becomes '3', and trim 40 becomes 15, which is '0' + 25 =
    // 'I'.
    EXPECT_EQ(cmd.at(42), '3');
    EXPECT_EQ(cmd.at(43), 'I'); // +15 dB, the highest trim the device reports
    ch.Comp = -2;
    ch.Trim = -30;
    cmd = SetWriteCommand(image, WriteKind::InputChannel, 0, MIC1);
    EXPECT_EQ(cmd.at(42), '0');
    EXPECT_EQ(cmd.at(43), '0');
}

TEST(OutputChannelCommand, Output3CarriesFourBandsDelayTrimAndFader)
{
    ParameterImage image;
    image.OutputBlock.DelayUnit = 0;
    OutputChannel& ch = image.OutputBlock.Channel[2];
    ch.Name = Text<8>("OUT3");
    ch.RefLevel = 0;
    // Both carried switches are on, giving 0x40 + 0x01 + 0x04 = 'E'. MUTING is on as well and must
    // not change that byte.
    ch.Switch = {True, False, True, True}; // HCF, delay; MUTING never carried
    ch.Peq.fill(EqBand{1000, 1.0f, 0});
    ch.Delay = {8.7f, 3, 10.0f};
    ch.Trim = 15;
    ch.Fader = 0;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::OutputChannel, 0, 2),
              Cat({"COL3", "0", "OUT3    ", ":", "E", Repeat("N:N", 4), "3", "I", "Y"}));
}

TEST(OutputChannelCommand, Output1CarriesElevenBandsAndItsReferenceLevel)
{
    ParameterImage image;
    image.OutputBlock.Channel[0].RefLevel = 4;
    image.OutputBlock.Channel[0].Peq.fill(EqBand{20000, 22, 15});
    const QByteArray cmd = SetWriteCommand(image, WriteKind::OutputChannel, 0, 0);
    // Eleven bands of three bytes start at byte 15 and end at 47, so delay, trim and fader are
    // bytes 48 to 50. The reference level counts from -10, and 4 is therefore '0' + 14 = '>'.
    ASSERT_EQ(cmd.size(), 51);
    EXPECT_EQ(cmd.left(4), QByteArray("COL1"));
    EXPECT_EQ(cmd.at(13), '>');
    EXPECT_EQ(cmd.mid(15, 33), Repeat("~Jl", 11));
}

TEST(OutputChannelCommand, RecOutCarriesNameAndReferenceLevelOnly)
{
    ParameterImage image;
    image.OutputBlock.Channel[8].Name = Text<8>("REC 1");
    image.OutputBlock.Channel[8].RefLevel = -5;
    // This fader must not appear: a REC OUT frame stops after the reference level, at 14 bytes.
    // REC OUT 1 is record 8, behind the eight line outputs.
    image.OutputBlock.Channel[8].Fader = 10;
    EXPECT_EQ(SetWriteCommand(image, WriteKind::OutputChannel, 3, 8), Cat({"COR1", "3", "REC 1   ", "5"}));
}

TEST(OutputChannelCommand, DelayGoesInTheBlocksUnit)
{
    ParameterImage image;
    // The three fields express the same delay in three units, and each must lead to step 3. In
    // milliseconds a step is 2.9, since 8.7 / 2.9 = 3.
    image.OutputBlock.Channel[0].Delay = {8.7f, 3, 10.0f};
    for (const Integer unit : {0, 1, 2}) {
        image.OutputBlock.DelayUnit = unit;
        EXPECT_EQ(SetWriteCommand(image, WriteKind::OutputChannel, 0, 0).at(48), '3') << "unit " << unit;
    }
    // Only the milliseconds change, to 29.0, which is step 10 and so ':'. The other two fields
    // still mean step 3, so the result shows which field is used for an unknown unit.
    image.OutputBlock.Channel[0].Delay = {29.0f, 3, 10.0f};
    image.OutputBlock.DelayUnit = 7; // no unit: the milliseconds stand in
    EXPECT_EQ(SetWriteCommand(image, WriteKind::OutputChannel, 0, 0).at(48), ':');
}

TEST(OutputChannelCommand, ReferenceLevelNeverWrapsRoundToAnotherLevel)
{
    ParameterImage image;
    image.OutputBlock.Channel[1].RefLevel = -20; // |-20 + 10| would read as 0 dBu
    EXPECT_EQ(SetWriteCommand(image, WriteKind::OutputChannel, 0, 1).at(13), '0');
    image.OutputBlock.Channel[1].RefLevel = 12;
    // The top is held too: 12 is limited to +5, fifteen steps above -10, which is '?'.
    EXPECT_EQ(SetWriteCommand(image, WriteKind::OutputChannel, 0, 1).at(13), '?');
}

TEST(SpeakerCommand, CarriesModeNamesSourcesAndAttenuations)
{
    ParameterImage image;
    image.OutputBlock.SpeakerMode = 1;
    // The two flags are on for one speaker and off for the other, yet no byte of the frame differs
    // for them. Attenuation 99 is the bottom code '0' and 0 is 'Y', the same scale as the faders.
    image.OutputBlock.Speaker[0] = {Text<8>("SP-A"), {True}, {True}, 0, 99};
    image.OutputBlock.Speaker[1] = {Text<8>("SP-B"), {False}, {False}, 9, 0};
    EXPECT_EQ(SetWriteCommand(image, WriteKind::Speakers, 0, 0),
              Cat({"COSP", "0", "A", "SP-A    ", "0", "0", "SP-B    ", "9", "Y"}));
    image.OutputBlock.SpeakerMode = 0;
    image.OutputBlock.Speaker[1].Selector = 14;
    const QByteArray cmd = SetWriteCommand(image, WriteKind::Speakers, 0, 0);
    // The mode is a bit on top of 0x40, so 0 is '@' and 1 is 'A'. Byte 24 is the second speaker's
    // source, where 14 is held at '9'.
    EXPECT_EQ(cmd.at(5), '@');
    EXPECT_EQ(cmd.at(24), '9');
}

// Length counts the whole command with its four-byte code but without the closing carriage return.
struct CatalogueEntry {
    Integer kind;
    Integer sub;
    const char* code;
    int length;
};

class Catalogue : public ::testing::TestWithParam<CatalogueEntry> {};

TEST_P(Catalogue, KindAndSubGiveTheirCodeAndLength)
{
    const CatalogueEntry e = GetParam();
    ParameterImage image = test::SampleImage();
    image.SystemStatus.FbrSetupMode = 1;
    image.RemoteSetup.Machine.TestButton = 0;
    // Scene commands take the scene as selector, and CUTS its test code as sub.
    const Integer selector = e.kind == WriteKind::SceneRecall || e.kind == WriteKind::SceneStore ? 1 : 0;
    const QByteArray cmd = SetWriteCommand(image, e.kind, selector, e.sub);
    EXPECT_EQ(cmd.left(4), QByteArray(e.code));
    EXPECT_EQ(cmd.size(), e.length);
    // The code can also be looked up from kind and sub alone, without an image; both ways must
    // agree.
    EXPECT_EQ(WriteCommandCode(e.kind, e.sub), QByteArray(e.code));
}

INSTANTIATE_TEST_SUITE_P(AllKinds, Catalogue, ::testing::Values(
    CatalogueEntry{1, 0, "CIM1", 45}, CatalogueEntry{1, 5, "CIM6", 45}, CatalogueEntry{1, 6, "CIL3", 23},
    CatalogueEntry{1, 7, "CIL4", 68}, CatalogueEntry{1, 12, "CIL4", 68}, CatalogueEntry{2, 0, "CAMX", 9},
    CatalogueEntry{3, 0, "CRL1", 24}, CatalogueEntry{3, 7, "CRL8", 24}, CatalogueEntry{3, 9, "CRR2", 24},
    CatalogueEntry{4, 1, "COL2", 51}, CatalogueEntry{4, 7, "COL8", 30}, CatalogueEntry{4, 9, "COR2", 14},
    CatalogueEntry{5, 0, "COSP", 26}, CatalogueEntry{6, 0, "CPIO", 48}, CatalogueEntry{7, 0, "CSIO", 28},
    CatalogueEntry{8, 0, "CGFA", 17}, CatalogueEntry{8, 1, "CGFB", 17}, CatalogueEntry{8, 7, "CGF6", 17},
    CatalogueEntry{9, 0, "CINF", 133}, CatalogueEntry{10, 0, "CRCL", 5}, CatalogueEntry{11, 0, "CSTR", 15},
    CatalogueEntry{12, 1, "CFRS", 5}, CatalogueEntry{13, 0, "CLCK", 5}, CatalogueEntry{14, 2, "CRCS", 6},
    CatalogueEntry{15, 0, "CPON", 5}, CatalogueEntry{16, 9, "CPOF", 5}, CatalogueEntry{17, 3, "CSEL", 5},
    CatalogueEntry{18, 27, "CMUT", 6}, CatalogueEntry{19, 0, "CMTS", 12}, CatalogueEntry{20, 0, "CRSA", 8},
    CatalogueEntry{21, 0, "CRST", 4}, CatalogueEntry{22, 0, "CUDF", 18}, CatalogueEntry{23, 0, "CUON", 52},
    CatalogueEntry{23, 11, "CUL2", 52}, CatalogueEntry{24, '3', "CUTS", 5}, CatalogueEntry{25, 0, "CAMP", 18}));

TEST(SetWriteCommand, KindsOutsideTheCatalogueBuildNothing)
{
    const ParameterImage image = test::SampleImage();
    // Both neighbours of the valid range 1 to 25 and a negative kind are tried, so a table lookup
    // by kind must check its bounds at each end.
    for (const Integer kind : {Integer{0}, Integer{26}, Integer{-1}}) {
        EXPECT_TRUE(SetWriteCommand(image, kind, 0, 0).isEmpty()) << "kind " << kind;
        EXPECT_TRUE(WriteCommandCode(kind, 0).isEmpty());
    }
}

} // namespace
} // namespace kdm
