/*
 * Loads the settings files generated at build time and checks that their contents lie in the
 * accepted ranges. Each file is first read as plain bytes for its size and version text, then
 * decoded into an ImageStore by LoadParameterFile. ExpectBlockValid goes through a scene block
 * with the small predicates above it, and its non-fatal expectations let one run report several
 * bad values.
 */
#include "app/parameter_file.h"
#include "model/value_tables.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

namespace kdm {
namespace {

template <std::size_t N>
bool inTable(const std::array<Single, N>& table, Single value)
{
    // The comparison is exact: a Single that is merely close to a table entry fails, and so does a
    // NaN.
    return std::find(table.begin(), table.end(), value) != table.end();
}

bool bandValid(const EqBand& band)
{
    return inTable(FreqTable, band.Freq) && inTable(QTable, band.Q) && inTable(GainTable, band.Gain);
}

bool nameValid(const NameText& name)
{
    // Printable ASCII is required, so a zero byte fails and unused positions have to hold
    // something like a blank.
    return std::all_of(name.begin(), name.end(), [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; });
}

// Other non-zero values do not pass for True here.
bool isBoolean(Boolean b) { return b == True || b == False; }

// Every value of a mixing state within what the device accepts and reports.
void ExpectBlockValid(const SceneBlock& block, int n)
{
    SCOPED_TRACE(testing::Message() << "block " << n);
    EXPECT_TRUE(block.InputBlock.Line4Select >= -1 && block.InputBlock.Line4Select <= 5);
    // The loop stops one short of the channel count, so the last input channel is not checked
    // here.
    for (int ch = 0; ch < InputChannelCount - 1; ++ch) {
        const InputChannel& in = block.InputBlock.Channel[ch];
        SCOPED_TRACE(testing::Message() << "input " << ch);
        EXPECT_TRUE(nameValid(in.Name));
        // Channels up to MIC6 have a sensitivity range of -60 to -45, the ones after it -10 to 0.
        const bool mic = ch <= MIC6;
        EXPECT_GE(in.Sensitivity, mic ? -60 : -10);
        EXPECT_LE(in.Sensitivity, mic ? -45 : 0);
        EXPECT_TRUE(in.Comp >= 0 && in.Comp <= 3);
        EXPECT_TRUE(in.Trim >= -10 && in.Trim <= 10);
        EXPECT_TRUE(inTable(FaderLevelTable, in.Fader));
        EXPECT_TRUE(std::all_of(in.Peq.begin(), in.Peq.end(), bandValid));
        // Unlike in bandValid, a notch band's Q is not compared with a table.
        EXPECT_TRUE(std::all_of(in.Notch.begin(), in.Notch.end(),
                                [](const EqBand& b) { return inTable(FreqTable, b.Freq) && inTable(GainTable, b.Gain); }));
        EXPECT_TRUE(std::all_of(in.Switch.begin(), in.Switch.end(), isBoolean));
    }
    EXPECT_TRUE(inTable(FaderLevelTable, block.AmxRecord.Level));
    // The steps are 3 apart down to -15 and then jump to -20, so -18 is refused.
    for (const RoutingRow& row : block.RoutingMatrix)
        for (const Integer att : row.Att)
            EXPECT_TRUE(att == 0 || att == -3 || att == -6 || att == -9 || att == -12 || att == -15 || att == -20);
    EXPECT_TRUE(block.OutputBlock.DelayUnit >= 0 && block.OutputBlock.DelayUnit <= 2);
    EXPECT_TRUE(block.OutputBlock.SpeakerMode == 0 || block.OutputBlock.SpeakerMode == 1);
    for (int ch = 0; ch < OutputChannelCount; ++ch) {
        const OutputChannel& out = block.OutputBlock.Channel[ch];
        SCOPED_TRACE(testing::Message() << "output " << ch);
        EXPECT_TRUE(nameValid(out.Name));
        const Integer lowest = -10;
        const Integer highest = ch < 2 ? 4 : 0;
        EXPECT_TRUE(out.RefLevel >= lowest && out.RefLevel <= highest);
        EXPECT_TRUE(out.Trim >= -10 && out.Trim <= 15);
        EXPECT_TRUE(inTable(FaderLevelTable, out.Fader));
        EXPECT_TRUE(inTable(DelayTable, out.Delay[2]));
        EXPECT_TRUE(std::all_of(out.Peq.begin(), out.Peq.end(), bandValid));
    }
    for (const SpeakerOut& speaker : block.OutputBlock.Speaker) {
        EXPECT_TRUE(nameValid(speaker.Name));
        EXPECT_TRUE(speaker.Selector >= 0 && speaker.Selector <= 9);
        EXPECT_TRUE(inTable(AttStepTable, speaker.Att));
    }
    for (const FaderGroup& group : block.GroupTable) {
        EXPECT_TRUE(nameValid(group.Name));
        EXPECT_TRUE(inTable(FaderLevelTable, group.Level));
    }
    EXPECT_TRUE(nameValid(block.SceneRecord.Name));
}

class DefaultFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DefaultFileTest, IsAValidCurrentFormatFile)
{
    const QString path = QStringLiteral(KDM_BIN_DIR "/") + QString::fromLatin1(GetParam());
    QFile file(path);
    // The later checks need the bytes, so a file that cannot be opened ends the test.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "generated at build time beside the program";
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.size(), ParameterFileSize(0));
    EXPECT_EQ(bytes.mid(107650, 4), QByteArray("1.30"));

    EquipmentTables tables;
    SetProjectorTable(tables.ProjectorTable);
    InitMachineTypeTable(tables.MachineTypeTable);
    ImageStore store;
    // The returned error converts to false on success. The version passed here equals the text
    // expected at offset 107650.
    ASSERT_FALSE(LoadParameterFile(store, CodeTables{tables, "1.30"}, false, path));
    const ParameterImage& image = store.Image;

    for (int n = 0; n < SceneBlockCount; ++n)
        ExpectBlockValid(image.SceneMemory[n], n);
    // The scenes are marked empty, yet the loop above still wants valid values in their blocks.
    EXPECT_TRUE(std::all_of(image.SceneEmpty.begin(), image.SceneEmpty.end(), [](Boolean b) { return b == True; }));
    EXPECT_EQ(image.SceneHeader.CurrentScene, 1);
    EXPECT_TRUE(image.SceneHeader.PowerOnSetting >= 0 && image.SceneHeader.PowerOnSetting <= 2);
    EXPECT_EQ(image.AutoMixData, AutoMixDefaults);
    EXPECT_EQ(image.RemoteSetup.Machine.TestButton, -1);
    // Known codes only: nothing enters the tables' "Unknown" rows.
    EXPECT_EQ(tables.ProjectorTable[ProjectorUnknownRow].Code, -1);
    EXPECT_EQ(tables.MachineTypeTable[MachineTypeUnknownRow].MinVersion, QByteArray("9.99"));
    // The path just loaded does not become the current file name, and loading does not put the
    // program on line.
    EXPECT_TRUE(image.SystemStatus.CurrentFileName.isEmpty());
    EXPECT_FALSE(isTrue(image.SystemStatus.OnLineFlag));
}

INSTANTIATE_TEST_SUITE_P(BesideTheProgram, DefaultFileTest, ::testing::Values("Initial.i4t", "factory.i4t"));

} // namespace
} // namespace kdm
