// The factory state is one: Factory Preset off line takes it from the factory
// file beside the program, on line it resets the device and reads it back.
// Either way the user gets the same settings.

#include "app/parameter_file.h"
#include "app/startup.h"
#include "link/device_blocks.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

namespace kdm {
namespace {

class FactoryStateTest : public test::ProgramFixture {
protected:
    static constexpr int Firmware = 130; // the fixture's simulator, in hundredths

    ParameterImage FactoryFile()
    {
        EquipmentTables tables;
        ImageStore file;
        EXPECT_FALSE(LoadParameterFile(file, CodeTables{tables, "1.30"}, false,
                                       dir.filePath(QString::fromLatin1(FactoryFileName))));
        RecallCurrentScene(file.Image);
        return file.Image;
    }
};

TEST_F(FactoryStateTest, FactoryPresetOnLineReadsBackTheSettingsOfTheFactoryFile)
{
    // The device holds a setting of its own, which the reset undoes.
    QByteArray mic1 = simulator.block(QStringLiteral("IM1"));
    ASSERT_FALSE(mic1.isEmpty());
    mic1.replace(0, 8, "SPEECH  ");
    ASSERT_TRUE(simulator.setBlock(QStringLiteral("IM1"), '0', mic1));

    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // "Are you sure you want to set to factory preset?"
    RunMenu("FactoryPreset");
    ASSERT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_TRUE(Session().OnLine());

    const ParameterImage factory = FactoryFile();
    const QStringList differing =
        test::DifferingBlocks(test::BlocksOfImage(factory, Firmware), test::BlocksOfImage(Image(), Firmware));
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
    // What the device reports but takes from no write: the automix switch's
    // level and values, and in its status the LINE 4 selection, the mutes
    // and where its faders stand.
    const AmxRecord& amx = Image().AmxRecord;
    EXPECT_EQ(amx.Level, factory.AmxRecord.Level);
    EXPECT_EQ(amx.Value1, factory.AmxRecord.Value1);
    EXPECT_EQ(amx.Value2, factory.AmxRecord.Value2);
    EXPECT_EQ(amx.Code1, factory.AmxRecord.Code1);
    EXPECT_EQ(amx.Code2, factory.AmxRecord.Code2);
    EXPECT_EQ(Image().InputBlock.Line4Select, factory.InputBlock.Line4Select);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(Session().Replies.PresentLevelIn[k], factory.InputBlock.Channel[k].Fader) << k;
        EXPECT_EQ(Session().Replies.PresentLevelOut[k], factory.OutputBlock.Channel[k].Fader) << k;
    }
    for (int ch = 0; ch < InputChannelCount; ++ch)
        EXPECT_EQ(Image().InputBlock.Channel[ch].Switch[SwMuting], factory.InputBlock.Channel[ch].Switch[SwMuting]) << ch;
    for (int ch = 0; ch < OutputChannelCount; ++ch)
        EXPECT_EQ(Image().OutputBlock.Channel[ch].Switch[SwOutMuting], factory.OutputBlock.Channel[ch].Switch[SwOutMuting])
            << ch;
    for (int s = 0; s < 2; ++s)
        EXPECT_EQ(Image().OutputBlock.Speaker[s].Muting, factory.OutputBlock.Speaker[s].Muting) << s;
    for (int g = 0; g < FaderGroupCount; ++g) {
        EXPECT_EQ(Image().GroupTable[g].Muting, factory.GroupTable[g].Muting) << g;
        EXPECT_EQ(Image().GroupTable[g].Level, factory.GroupTable[g].Level) << g;
    }
}

} // namespace
} // namespace kdm
