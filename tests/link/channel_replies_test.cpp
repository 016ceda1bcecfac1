// Replies carrying channel, routing, automix-switch, fader-group and mute data.

#include "link/read_commands.h"
#include "link/reply_fixture.h"
#include "model/value_tables.h"
#include "support/sample_image.h"

#include <string>

namespace kdm::test {
namespace {

// name, sensitivity, flags, three bands, fixed bytes, five notches, comp, trim, fader
std::string MicReply(char sensitivity, char flags)
{
    // Builds 40 bytes: name from 0, sensitivity 8, flags 9, bands from 10, fixed bytes from 19,
    // notches from 22, comp 37, trim 38, fader 39. A band is frequency, Q and gain, so "2F0" reads
    // as {200, 10, -15}.
    return std::string("VOCAL 1 ") + sensitivity + flags + "N:N&:N~Jl" + "&/0" + "2F0N:N2F0N:N2F0" + "2:Y";
}

class InputReply : public ReplyFixture {};

TEST_F(InputReply, DecodesAMicChannelAndCopiesTheInputBlockToTheShadow)
{
    // Flag bits count from the lowest: 'E' is 0x45, so bits 0 and 2 set switches 0 and 2. Trim ':'
    // lies ten above '0' and means 0.
    ASSERT_TRUE(Store(ReadKind::InputChannel, MIC2, MicReply('0', 'E')));
    const InputChannel& in = image().InputBlock.Channel[MIC2];
    EXPECT_EQ(in.Name, Text<8>("VOCAL 1"));
    EXPECT_EQ(in.Sensitivity, -60);
    EXPECT_EQ(in.Switch, (std::array<Boolean, 5>{True, False, True, False, False}));
    EXPECT_EQ(in.Peq[0], (EqBand{1000, 1.0f, 0}));
    EXPECT_EQ(in.Peq[1], (EqBand{100, 1.0f, 0}));
    EXPECT_EQ(in.Peq[2], (EqBand{20000, 22, 15}));
    EXPECT_EQ(in.Notch[0], (EqBand{200, 10, -15}));
    EXPECT_EQ(in.Notch[3], (EqBand{1000, 1.0f, 0}));
    EXPECT_EQ(in.Comp, 2);
    EXPECT_EQ(in.Trim, 0);
    EXPECT_EQ(in.Fader, 0);
    // The reply tells what the device holds, so the shadow takes the block too; otherwise the new
    // values would look like pending edits.
    EXPECT_EQ(shadow().InputBlock, image().InputBlock);
    EXPECT_EQ(refreshed, std::vector<int>{ReadKind::InputChannel});
}

TEST_F(InputReply, FlagSetHSetsMutingAndClearsTheOtherSwitches)
{
    // Set beforehand so that clearing can be seen. 'H' is 0x48, which leaves bit 3, the muting.
    image().InputBlock.Channel[MIC1].Switch = {True, True, True, False, False};
    ASSERT_TRUE(Store(ReadKind::InputChannel, MIC1, MicReply('0', 'H')));
    EXPECT_EQ(image().InputBlock.Channel[MIC1].Switch, (std::array<Boolean, 5>{False, False, False, True, False}));
}

TEST_F(InputReply, ReadsTheSensitivityDigitAgainstTheRangeOfTheChannelsUse)
{
    struct Case {
        int channel;
        Boolean lineMode;
        Integer sensitivity;
    };
    // The digit '5' gives -60 + 5 = -55 in the microphone range and -10 + 5 = -5 in the line
    // range. MIC5 and MIC6 follow their line mode; MIC1 and MIC4 keep the microphone range even
    // with it set.
    for (const Case& c : {Case{MIC5, False, -55}, Case{MIC5, True, -5}, Case{MIC6, True, -5},
                          Case{MIC1, True, -55}, Case{MIC4, True, -55}}) {
        // Has to be set before the store: the mode is read from the image, as the reply does not
        // carry it.
        image().InputBlock.Channel[static_cast<std::size_t>(c.channel)].State[LineMode] = c.lineMode;
        ASSERT_TRUE(Store(ReadKind::InputChannel, c.channel, MicReply('5', '@')));
        EXPECT_EQ(image().InputBlock.Channel[static_cast<std::size_t>(c.channel)].Sensitivity, c.sensitivity)
            << "channel " << c.channel << " line mode " << c.lineMode;
    }
}

// The check admits Q codes '.' and '/' and the level code 'w', which have no
// table entry: they take the nearest entry.
TEST_F(InputReply, TakesCodesBeyondATableAsItsNearestEntry)
{
    std::string reply = MicReply('0', '@');
    // Byte 11 is the Q of the first band, byte 39 the fader. '.' lies below the Q codes and takes
    // the first entry; 'w' lies past 'v' and takes the last.
    reply[11] = '.';
    reply[39] = 'w';
    ASSERT_TRUE(Store(ReadKind::InputChannel, MIC3, reply));
    EXPECT_EQ(image().InputBlock.Channel[MIC3].Peq[0].Q, QTable.front());
    EXPECT_EQ(image().InputBlock.Channel[MIC3].Fader, FaderLevelTable.back());
}

TEST_F(InputReply, Line3TakesOnlyThePeqSwitchFromItsFlagSet)
{
    InputChannel& line3 = image().InputBlock.Channel[LINE3];
    line3.Switch = {True, False, False, True, False};
    // 'L' is 0x4C, with bit 2 for PEQ; switch 0 stays on although its bit is clear. '?' is 15
    // above '0', so the sensitivity is -10 + 15 = 5. No comp byte precedes the trim.
    ASSERT_TRUE(Store(ReadKind::InputChannel, LINE3, "LINE 3  ?LN:N~Jl:v"));
    EXPECT_EQ(line3.Switch, (std::array<Boolean, 5>{True, False, True, True, False}));
    EXPECT_EQ(line3.Sensitivity, 5);
    EXPECT_EQ(line3.Peq[1], (EqBand{20000, 22, 15}));
    EXPECT_EQ(line3.Trim, 0);
    EXPECT_EQ(line3.Fader, 20);

    // '@' has no switch bit set: PEQ goes off, while switch 0 and the muting keep their state.
    ASSERT_TRUE(Store(ReadKind::InputChannel, LINE3, "LINE 3  ?@N:N~Jl:v"));
    EXPECT_EQ(line3.Switch, (std::array<Boolean, 5>{True, False, False, True, False}));
}

TEST_F(InputReply, Line4SetsSixNamesAndSensitivitiesButOneProcessingPath)
{
    image() = SampleImage();
    const InputChannel line4bBefore = image().InputBlock.Channel[LINE4A + 1];
    // Six names of 8 bytes and six sensitivities, then a single set of flags, two bands, trim and
    // fader: 63 bytes.
    const std::string reply = std::string("SRC A   SRC B   SRC C   SRC D   SRC E   SRC F   ") + "012345" + "D" + "N:N~Jl" + "5Y";
    ASSERT_TRUE(Store(ReadKind::InputChannel, LINE4A, reply));
    for (int k = 0; k < 6; ++k) {
        const InputChannel& source = image().InputBlock.Channel[static_cast<std::size_t>(LINE4A + k)];
        EXPECT_EQ(source.Name, Text<8>((std::string("SRC ") + char('A' + k)).c_str()));
        EXPECT_EQ(source.Sensitivity, k - 10);
    }
    const InputChannel& path = image().InputBlock.Channel[LINE4A];
    EXPECT_EQ(path.Switch[SwPEQ], True);
    EXPECT_EQ(path.Peq[0], (EqBand{1000, 1.0f, 0}));
    EXPECT_EQ(path.Trim, -5);
    EXPECT_EQ(path.Fader, 0);
    // Puts back the two fields the reply does set on this source. The rest must equal the earlier
    // copy, which shows that the bands, switches, trim and fader did not reach it.
    InputChannel line4b = image().InputBlock.Channel[LINE4A + 1];
    line4b.Name = line4bBefore.Name;
    line4b.Sensitivity = line4bBefore.Sensitivity;
    EXPECT_EQ(line4b, line4bBefore);
}

TEST_F(InputReply, StoresNothingForAnUncheckedLine4SubOrAnotherLength)
{
    image() = SampleImage();
    const ImageStore before = store;
    const Bytes line4(63, '0');
    EXPECT_FALSE(StoreUnchecked(ReadKind::InputChannel, LINE4A + 1, line4));
    EXPECT_FALSE(StoreUnchecked(ReadKind::InputChannel, MIC1, Bytes(39, '0')));
    EXPECT_FALSE(StoreUnchecked(ReadKind::InputChannel, 13, Bytes(40, '0')));
    EXPECT_EQ(store.Image, before.Image);
    EXPECT_EQ(store.DeviceShadow, before.DeviceShadow);
    EXPECT_TRUE(refreshed.empty());
}

class AutoMixSwitchReply : public ReplyFixture {};

TEST_F(AutoMixSwitchReply, IsOnOnlyForCAndCharacter127)
{
    // The last two bytes are kept as they come, and On follows from them: 'C' with 127 is on, two
    // '@' are off.
    ASSERT_TRUE(Store(ReadKind::AutoMixSwitch, 0, Bytes{';', '3', '1', 'C', 127}));
    EXPECT_EQ(image().AmxRecord, (AmxRecord{-25, 2.0f, 1.0f, 'C', 127, True}));
    ASSERT_TRUE(Store(ReadKind::AutoMixSwitch, 0, "Y00@@"));
    EXPECT_EQ(image().AmxRecord, (AmxRecord{0, 0.5f, 0.5f, '@', '@', False}));
    // Unlike a channel reply, this one leaves the shadow at its defaults.
    EXPECT_EQ(shadow().AmxRecord, AmxRecord{});
}

// The level byte may reach 127, far beyond the last level code 'v'.
TEST_F(AutoMixSwitchReply, BoundsALevelByteBeyondTheFaderTable)
{
    ASSERT_TRUE(Store(ReadKind::AutoMixSwitch, 0, Bytes{127, '0', '0', '@', '@'}));
    EXPECT_EQ(image().AmxRecord.Level, FaderLevelTable.back());
}

class RoutingReply : public ReplyFixture {};

TEST_F(RoutingReply, MapsTheSixChannelColumnsFromWireOrder)
{
    //                                      L  R  LS RS C  SW
    ASSERT_TRUE(Store(ReadKind::RoutingRow, 3, std::string("YSNKHE@@YY") + "@EHKNS" + "AHD"));
    const RoutingRow& row = image().RoutingMatrix[3];
    // Wire positions 10 to 15 go to columns 10, 12, 14, 15, 11 and 13. So 'E' at position 11 is
    // -15 in column 12, and 'S' at position 15 is -3 in column 13.
    EXPECT_EQ(row.Att, (std::array<Integer, 16>{0, -3, -6, -9, -12, -15, -20, -20, 0, 0,
                                                  -20, -6, -15, -3, -12, -9}));
    std::array<Boolean, 16> on{};
    // 'A' has bit 0, for column 0; 'H' has bit 3, for column 9; 'D' has bit 2, for column 12.
    on[0] = on[9] = on[12] = True;
    EXPECT_EQ(row.On, on);
    EXPECT_EQ(shadow().RoutingMatrix, image().RoutingMatrix);
}

TEST_F(RoutingReply, YAtPosition12SetsTheLsColumnTo0dB)
{
    std::string reply(16, '@');
    reply[12] = 'Y';
    ASSERT_TRUE(Store(ReadKind::RoutingRow, 8, reply + "@@D"));
    const RoutingRow& row = image().RoutingMatrix[8];
    // Levels and switches are placed differently: the level at wire position 12 lands in column
    // 14, whereas bit 2 of the third flag byte switches column 12.
    EXPECT_EQ(row.Att[14], 0);
    EXPECT_EQ(row.Att[12], -20);
    EXPECT_EQ(row.On[12], True);
    EXPECT_EQ(row.On[14], False);
}

class OutputReply : public ReplyFixture {};

TEST_F(OutputReply, DelayCode3IsTheSameDelayInAllThreeUnitsWhateverUnitIsShown)
{
    for (Integer unit = 0; unit < 3; ++unit) {
        image().OutputBlock.DelayUnit = unit;
        // Cleared in each pass, or the values stored for the previous unit would satisfy the
        // check.
        image().OutputBlock.Channel[2].Delay = {};
        // name, reference level, flags, four bands, delay, trim, fader
        ASSERT_TRUE(Store(ReadKind::OutputChannel, 2, std::string("OUT 3   >G") + "N:NN:NN:NN:N" + "3:Y"));
        // The code's distance from '0', 3, is the middle entry; the first is 3 x 2.9 = 8.7.
        EXPECT_EQ(image().OutputBlock.Channel[2].Delay, (std::array<Single, 3>{8.7f, 3, 10.0f})) << "unit " << unit;
    }
}

TEST_F(OutputReply, DecodesAWideChannelsSwitchesBandsTrimAndFader)
{
    std::string bands;
    // Frequency codes count from ' ' and gain codes from '0', so band 5 is "*::" and must read
    // entry 10 of both tables. Different codes per band reveal a shifted one.
    for (int b = 0; b < 11; ++b)
        bands += std::string{char(' ' + 2 * b), ':', char('0' + 2 * b)};
    // Output flags are laid out differently from input flags: 'D', bit 2, sets switch 0 here. 'd'
    // is 52 above '0', so the first delay is 52 x 2.9 = 150.8.
    ASSERT_TRUE(Store(ReadKind::OutputChannel, 1, std::string("OUT 2   5D") + bands + "dIv"));
    const OutputChannel& out = image().OutputBlock.Channel[1];
    EXPECT_EQ(out.Name, Text<8>("OUT 2"));
    EXPECT_EQ(out.RefLevel, -5);
    EXPECT_EQ(out.Switch, (std::array<Boolean, 4>{True, False, False, False}));
    for (std::size_t b = 0; b < 11; ++b)
        EXPECT_EQ(out.Peq[b], (EqBand{FreqTable[2 * b], 1.0f, GainTable[2 * b]})) << "band " << b;
    EXPECT_EQ(out.Delay, (std::array<Single, 3>{150.8f, 52, DelayTable.back()}));
    EXPECT_EQ(out.Trim, 15);
    EXPECT_EQ(out.Fader, 20);
    EXPECT_EQ(shadow().OutputBlock, image().OutputBlock);
}

TEST_F(OutputReply, RecordingOutputCarriesOnlyNameAndReferenceLevel)
{
    image() = SampleImage();
    // The sample record with the two carried fields changed; comparing whole records then shows
    // the rest untouched.
    OutputChannel expected = image().OutputBlock.Channel[9];
    expected.Name = Text<8>("REC 2");
    expected.RefLevel = 4;
    ASSERT_TRUE(Store(ReadKind::OutputChannel, 9, "REC 2   >"));
    EXPECT_EQ(image().OutputBlock.Channel[9], expected);
}

TEST_F(OutputReply, SpeakerReplySetsModeSelectorsAndAttenuations)
{
    // A mode byte, then name, selector and attenuation for each speaker. Attenuation 'Y' is 0 and
    // '0' is 99; mode 'A' is 1 and 'F' is 0.
    ASSERT_TRUE(Store(ReadKind::Speakers, 0, "ASPK A   9YSPK B   00"));
    const OutputBlock& block = image().OutputBlock;
    EXPECT_EQ(block.SpeakerMode, 1);
    EXPECT_EQ(block.Speaker[0].Name, Text<8>("SPK A"));
    EXPECT_EQ(block.Speaker[0].Selector, 9);
    EXPECT_EQ(block.Speaker[0].Att, 0);
    EXPECT_EQ(block.Speaker[1].Selector, 0);
    EXPECT_EQ(block.Speaker[1].Att, 99);
    EXPECT_EQ(shadow().OutputBlock, block);

    ASSERT_TRUE(Store(ReadKind::Speakers, 0, "FSPK A   9YSPK B   00"));
    EXPECT_EQ(block.SpeakerMode, 0);
}

TEST_F(OutputReply, StoresNothingForAChannelBeyondTheRecordingOutputs)
{
    EXPECT_FALSE(StoreUnchecked(ReadKind::OutputChannel, 10, Bytes(21, '0')));
    EXPECT_EQ(store.Image, ParameterImage{});
}

class GroupReply : public ReplyFixture {};

TEST_F(GroupReply, SetsNameAndMembersButNotMutingOrLevel)
{
    image().GroupTable[2].Muting[0] = True;
    image().GroupTable[2].Level = -10;
    // Six members to a byte, inputs first: 'A' is input 0, 'B' in the second byte is 6 + 1 = input
    // 7, 'P' is output 4, and 'C' in the fourth byte is outputs 6 and 7.
    ASSERT_TRUE(Store(ReadKind::FaderGroup, 2, "REMOTE 1ABPC"));
    const FaderGroup& group = image().GroupTable[2];
    EXPECT_EQ(group.Name, Text<8>("REMOTE 1"));
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(group.Member(0, k), toBoolean(k == 0 || k == 7)) << "input " << k;
        EXPECT_EQ(group.Member(1, k), toBoolean(k == 4 || k == 6 || k == 7)) << "output " << k;
    }
    EXPECT_EQ(group.Muting[0], True);
    EXPECT_EQ(group.Level, -10);
    EXPECT_EQ(shadow().GroupTable, image().GroupTable);
}

class MutesReply : public ReplyFixture {};

TEST_F(MutesReply, SetsEveryMuteAndLeavesTheShadow)
{
    // 'B' in the second byte is input 6 + 1 = 7, LINE4A, and 'D' is output 2. 'x' covers output 9
    // and both speakers. The next 'B' mutes group 1, and bit 5 of '`' group 7.
    ASSERT_TRUE(Store(ReadKind::Mutes, 0, "ABDxB`1"));
    const InputBlock& in = image().InputBlock;
    const OutputBlock& out = image().OutputBlock;
    EXPECT_EQ(in.Channel[MIC1].Switch[SwMuting], True);
    EXPECT_EQ(in.Channel[MIC2].Switch[SwMuting], False);
    EXPECT_EQ(in.Channel[LINE4A].Switch[SwMuting], True);
    EXPECT_EQ(out.Channel[2].Switch[SwOutMuting], True);
    EXPECT_EQ(out.Channel[9].Switch[SwOutMuting], True); // 'x': bits 3, 4, 5
    EXPECT_EQ(out.Channel[6].Switch[SwOutMuting], False);
    EXPECT_EQ(out.Speaker[0].Muting[0], True);
    EXPECT_EQ(out.Speaker[1].Muting[0], True);
    EXPECT_EQ(image().GroupTable[1].Muting[0], True);
    EXPECT_EQ(image().GroupTable[0].Muting[0], False);
    EXPECT_EQ(image().GroupTable[7].Muting[0], True);
    EXPECT_EQ(in.Line4Select, 0);
    // The mutes go into the image alone; this reply copies nothing to the shadow.
    EXPECT_EQ(shadow(), DeviceShadowRecords{});
}

TEST_F(MutesReply, LastByteSelectsTheLine4SubSource)
{
    struct Case {
        char byte;
        Integer select;
    };
    // The selection is the digit less one, so '3' gives 2 and '0' gives -1.
    for (const Case& c : {Case{'0', -1}, Case{'3', 2}, Case{'6', 5}}) {
        ASSERT_TRUE(Store(ReadKind::Mutes, 0, std::string("@@@@@@") + c.byte));
        EXPECT_EQ(image().InputBlock.Line4Select, c.select) << c.byte;
    }
}

class WriteAck : public ReplyFixture {};

TEST_F(WriteAck, ClearsTheSceneScreensWaitAndChangesNothingElse)
{
    link.WriteAckWait = True;
    ASSERT_TRUE(Store(ReadKind::WriteAck, 0, Bytes{}));
    EXPECT_EQ(link.WriteAckWait, False);
    EXPECT_EQ(store.Image, ParameterImage{});
    EXPECT_EQ(refreshed, std::vector<int>{ReadKind::WriteAck});
}

TEST_F(WriteAck, WithDataIsNotStored)
{
    link.WriteAckWait = True;
    // An acknowledgement has no data. With a byte in it the reply is refused: the wait stays set
    // and nothing is refreshed.
    EXPECT_FALSE(StoreUnchecked(ReadKind::WriteAck, 0, Bytes{'A'}));
    EXPECT_EQ(link.WriteAckWait, True);
    EXPECT_TRUE(refreshed.empty());
}

} // namespace
} // namespace kdm::test
