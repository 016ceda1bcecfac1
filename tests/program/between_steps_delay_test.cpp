// A parameter file whose OUTPUT 7 delay lies between two steps of its unit
// (100 ms, 34.5 m, 115 ft), opened on line: the editor shows the step at or
// below it, sends that step to the device, and saves it, in all three units.

#include "app/parameter_file.h"
#include "app/startup.h"
#include "model/record_codec.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QFile>
#include <QLineEdit>
#include <QMessageBox>

namespace kdm {
namespace {

using enum ControlArray;

constexpr char FileName[] = "between.q4t";
constexpr char SavedName[] = "saved.q4t";
constexpr int OutputSeven = 6;
// Where OUTPUT 3 to 8's delay code lies in the device's output block: after
// the name, REF LEVEL, switches and four bands.
constexpr qsizetype NarrowOutputDelayAt = 22;

struct BetweenStepsCase {
    const char* Name;
    Integer Unit;
    Single Held; // in the unit
    const char* Shown;
};

void PrintTo(const BetweenStepsCase& c, std::ostream* os) { *os << c.Name; }

// Each lies between steps 34 (98.6 ms, 34 m, 113.3 ft) and 35.
const BetweenStepsCase Cases[] = {
    {"HundredMs", 0, 100.0F, "98.6ms"},
    {"BetweenTwoMetres", 1, 34.5F, "34m"},
    {"BetweenTwoStepsInFeet", 2, 115.0F, "113.3ft"},
};
constexpr std::array<Single, 3> StepBelow{98.6F, 34.0F, 113.3F};
constexpr char StepBelowCode = '0' + 34;

class BetweenStepsDelayTest : public test::ProgramFixture, public ::testing::WithParamInterface<BetweenStepsCase> {
protected:
    BetweenStepsDelayTest() : ProgramFixture(true) {}

    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        InstallProgramFiles();
        WriteFile();
        StartProgram(simulator, {});
    }

    // The start-up file's settings with OUTPUT 7's delay between two steps in
    // the case's unit, the other two units left at 0 ms.
    void WriteFile()
    {
        EquipmentTables tables;
        ImageStore file;
        ASSERT_FALSE(LoadParameterFile(file, CodeTables{tables, QByteArray()}, false,
                                       dir.filePath(QString::fromLatin1(StartupFileName))));
        OutputBlock& outputs = file.Image.SceneMemory[0].OutputBlock;
        outputs.DelayUnit = GetParam().Unit;
        outputs.Channel[OutputSeven].Delay = {0, 0, 0};
        outputs.Channel[OutputSeven].Delay[static_cast<std::size_t>(GetParam().Unit)] = GetParam().Held;
        ASSERT_FALSE(SaveParameterFile(file.Image, dir.filePath(QLatin1String(FileName))));
    }

    // The delays of OUTPUT 7 in the current settings of a saved file, read byte by byte.
    std::array<Single, 3> SavedDelays() const
    {
        QFile file(dir.filePath(QLatin1String(SavedName)));
        if (!file.open(QIODevice::ReadOnly))
            return {-1, -1, -1};
        const QByteArray bytes = file.readAll();
        auto records = std::make_unique<ParameterImage>();
        RecordReader reader(bytes);
        reader(records->SystemStatus);
        reader(records->RemoteSetup);
        reader(records->SceneHeader);
        reader(records->SceneMemory);
        if (!reader.ok())
            return {-1, -1, -1};
        return records->SceneMemory[0].OutputBlock.Channel[OutputSeven].Delay;
    }

    char DeviceDelayCode()
    {
        const QByteArray block = simulator.block(QStringLiteral("OL7"));
        return block.size() > NarrowOutputDelayAt ? block.at(NarrowOutputDelayAt) : '\0';
    }
};

TEST_P(BetweenStepsDelayTest, OpensShowsSendsAndSavesTheStepBelow)
{
    const BetweenStepsCase& c = GetParam();
    ASSERT_NE(DeviceDelayCode(), StepBelowCode);
    test::ModalAnswers answers;
    answers.Then(test::ChooseFile(QLatin1String(FileName)));
    answers.Then(QMessageBox::Ok); // open it over the current set
    RunMenu("Open");
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(Image().OutputBlock.Channel[OutputSeven].Delay, StepBelow);

    LetTheLinkCatchUp();
    EXPECT_EQ(DeviceDelayCode(), StepBelowCode) << "the device holds another delay";

    ASSERT_TRUE(ShowScreen(ScreenOutput));
    auto* delay = Frame().findChild<QLineEdit*>(ControlObjectName({Text6, OutputSeven}));
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->text().toStdString(), c.Shown);

    answers.Then(test::SaveUnder(QLatin1String(SavedName)));
    RunMenu("SaveAs");
    ASSERT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_EQ(SavedDelays(), StepBelow);
    EXPECT_TRUE(BlocksDifferingFromTheDevice().isEmpty()) << BlocksDifferingFromTheDevice().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Units, BetweenStepsDelayTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<BetweenStepsCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
} // namespace kdm
