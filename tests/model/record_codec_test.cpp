/*
 * Pins the byte layout that packRecord writes and RecordReader reads. Sizes come first, then the
 * offsets of single members in both directions, then the text of variable length, and last what
 * the reader does with short or damaged input. The reader reports failure through ok(), which has
 * to be asked after reading, because members read before the failure are already stored.
 */
#include "model/record_codec.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

TEST(RecordCodec, PackedSizesAreThoseOfTheFile)
{
    EXPECT_EQ(packRecord(EqBand{}).size(), 12);
    EXPECT_EQ(packRecord(InputChannel{}).size(), 158);
    EXPECT_EQ(packRecord(OutputChannel{}).size(), 176);
    EXPECT_EQ(packRecord(SpeakerOut{}).size(), 18);
    EXPECT_EQ(packRecord(FaderGroup{}).size(), 46);
    EXPECT_EQ(packRecord(SceneRecord{}).size(), 32);
    // The parts add up: 2 + 14 * 158 = 2214 for the inputs, 660 for automix and routing, 4 + 10 *
    // 176 + 2 * 18 = 1800 for the outputs, 8 * 46 = 368 for the groups and 32 for the scene record
    // make 5074.
    EXPECT_EQ(packRecord(SceneBlock{}).size(), 5074);
    EXPECT_EQ(packRecord(RemoteSetup{}).size(), 236);
    EXPECT_EQ(packRecord(SceneHeader{}).size(), 780);
    EXPECT_EQ(packRecord(defPJ_Format{}).size(), 20);
    EXPECT_EQ(packRecord(SystemStatus{}).size(), 40);
}

TEST(RecordCodec, MembersLandAtTheirFileOffsets)
{
    SceneBlock block;
    block.InputBlock.Line4Select = 0x0102;
    block.InputBlock.Channel[1].Fader = 1.0f; // 0x3F800000
    block.AmxRecord.AutoMixOn = True;
    block.OutputBlock.DelayUnit = 2;
    block.OutputBlock.Channel[0].Meter = -99.0f;
    block.GroupTable[0].Member(1, 0) = True;
    block.SceneRecord.RecallFilter[10] = True;
    const QByteArray bytes = packRecord(block);

    auto int16At = [&](int offset) { return qFromLittleEndian<qint16>(bytes.constData() + offset); };
    auto floatAt = [&](int offset) {
        // The bits are read as an integer in file order and then copied into a float, because the
        // offset need not be aligned for a float.
        const quint32 bits = qFromLittleEndian<quint32>(bytes.constData() + offset);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    };
    EXPECT_EQ(static_cast<quint8>(bytes[0]), 0x02); // little-endian
    EXPECT_EQ(int16At(0), 0x0102);
    // Line4Select takes 2 bytes and channel 0 takes 158, so channel 1 starts at 160 and its fader
    // lies 34 bytes further, at 194.
    EXPECT_EQ(floatAt(2 + 158 + 34), 1.0f);
    EXPECT_EQ(int16At(2214 + 16), True);
    EXPECT_EQ(int16At(2874), 2);
    EXPECT_EQ(floatAt(2878 + 40), -99.0f);
    EXPECT_EQ(int16At(4674 + 14 + 2), True); // Member(1,0) is the second element
    // The scene record starts at 5042; 8 + 2 leads to its filter and ten 16-bit flags more to
    // element 10, at 5072, the last two bytes of the block.
    EXPECT_EQ(int16At(5042 + 8 + 2 + 20), True);
}

// An output channel as another writer of the format lays it out: name 0-7,
// lamps 8-11, switches 12-19, delays 20-31, then reference level at 32, trim
// at 34 and fader at 36. Reference level and trim are both small integers, so
// a swap of the two would still read and write back unnoticed.
TEST(RecordCodec, OutputChannelLevelsSitAtTheirOffsetsInBothDirections)
{
    QByteArray bytes(176, '\0');
    qToLittleEndian<qint16>(-5, bytes.data() + 32);
    qToLittleEndian<qint16>(12, bytes.data() + 34);
    qToLittleEndian<quint32>(0xC1A00000, bytes.data() + 36); // -20.0f
    qToLittleEndian<quint32>(0x41200000, bytes.data() + 28); // 10.0f, the delay in feet

    OutputChannel read;
    RecordReader reader(bytes);
    reader(read);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(read.RefLevel, -5);
    EXPECT_EQ(read.Trim, 12);
    EXPECT_EQ(read.Fader, -20.0f);
    EXPECT_EQ(read.Delay[2], 10.0f);

    OutputChannel written;
    written.RefLevel = -5;
    written.Trim = 12;
    written.Fader = -20.0f;
    written.Delay[2] = 10.0f;
    EXPECT_EQ(packRecord(written), bytes);
}

TEST(RecordCodec, FileNameIsLengthPrefixed)
{
    SystemStatus status;
    status.CurrentFileName = "abcdefgh";
    status.FbrProgress = 16;
    const QByteArray bytes = packRecord(status);
    // An empty name packs to 40 bytes. The text adds its own length, so whatever follows it moves
    // by 8 here, and the progress value goes from 38 to 46.
    ASSERT_EQ(bytes.size(), 48);
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 8), 8);
    EXPECT_EQ(bytes.mid(10, 8), QByteArray("abcdefgh"));
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 38 + 8), 16);
}

TEST(RecordCodec, ReadingPastTheEndFailsAndLeavesTheRestAlone)
{
    SceneHeader header;
    header.PowerOnSetting = 2;
    header.SceneRecall = {'1', '2', '3', '4'};
    QByteArray bytes = packRecord(header);
    bytes.chop(3);

    SceneHeader read;
    // Preset to 7 so that an element the reader never reached can be told from one it set to zero.
    read.SceneRecall = {7, 7, 7, 7};
    RecordReader reader(bytes);
    reader(read);
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(read.PowerOnSetting, 2);
    EXPECT_EQ(read.SceneRecall[2], 7); // not reached
}

TEST(RecordCodec, NegativeOrOverlongNameLengthIsRefused)
{
    for (const qint16 length : {qint16(-1), qint16(30000)}) {
        QByteArray bytes = packRecord(SystemStatus{});
        // Overwrites the length prefix of the empty name. Neither -1 nor 30000 fits the 40 bytes
        // present, and the reader must refuse both before it takes any text.
        qToLittleEndian(length, bytes.data() + 8);
        SystemStatus read;
        RecordReader reader(bytes);
        reader(read);
        EXPECT_FALSE(reader.ok()) << length;
        EXPECT_TRUE(read.CurrentFileName.isEmpty());
    }
}

TEST(RecordCodec, RoundTripKeepsFloatBits)
{
    SceneBlock block;
    block.InputBlock.Channel[0].Peq[2].Q = std::numeric_limits<float>::quiet_NaN();
    block.OutputBlock.Speaker[1].Att = -0.0f;
    const QByteArray bytes = packRecord(block);
    SceneBlock read;
    RecordReader reader(bytes);
    reader(read);
    ASSERT_TRUE(reader.ok());
    // The packed bytes are compared because values would mislead: a NaN never equals itself, and
    // -0.0f equals 0.0f although their bits differ.
    EXPECT_EQ(packRecord(read), bytes);
}

} // namespace
} // namespace kdm
