// A parameter file that holds one value outside its range, as a damaged copy
// does, is refused wherever a file is loaded, on line and off line: by Open
// (a value in each kind of record), by Open Scene (in the scene taken), from
// the command line, as the start-up file, and as the factory file of New and
// Factory Preset. One message names the file and the value; nothing of the
// file is taken, nothing is sent to the device, no file becomes current, and
// the file stays as it was.

#include "app/parameter_file.h"
#include "app/startup.h"
#include "model/scene_sections.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/sample_image.h"

#include <QFile>

#include <algorithm>

namespace kdm {
namespace {

enum class Way { Open, OpenScene, CommandLine, StartupFile, New, FactoryPreset };

// One value out of range, in one kind of record, and how the message names it.
struct Spoilt {
    void (*Spoil)(ParameterImage&, std::size_t block);
    const char* Value; // the place ("in the current settings") follows for a scene block
    bool InBlock;
};

const Spoilt InputTrim{[](ParameterImage& i, std::size_t b) { i.SceneMemory[b].InputBlock.Channel[MIC1].Sensitivity = 200; },
                       "MIC 1/WL 1 input trim 200", true};
const Spoilt OutputTrim{[](ParameterImage& i, std::size_t b) { i.SceneMemory[b].OutputBlock.Channel[0].Trim = 16; },
                        "OUTPUT 1 trim 16", true};
const Spoilt RoutingAttenuation{[](ParameterImage& i, std::size_t b) { i.SceneMemory[b].RoutingMatrix[2].Att[13] = -31; },
                                "routing OUTPUT 3 from LINE 4 SW attenuation -31", true};
const Spoilt SpeakerSelector{[](ParameterImage& i, std::size_t b) { i.SceneMemory[b].OutputBlock.Speaker[1].Selector = 10; },
                             "speaker output 2 SELECTOR 10", true};
const Spoilt GroupMember{[](ParameterImage& i, std::size_t b) { i.SceneMemory[b].GroupTable[0].Member(1, 3) = 1; },
                         "MASTER A member OUTPUT 4 1", true};
const Spoilt AutomixSwitch{[](ParameterImage& i, std::size_t b) { i.SceneMemory[b].AmxRecord.AutoMixOn = 1; },
                           "AUTOMIX switch 1", true};
const Spoilt RemoteFunction{[](ParameterImage& i, std::size_t) { i.RemoteSetup.InPort[0].Function = 12; },
                            "control input 1 function 12 in the remote set-up", false};
const Spoilt PowerOnSetting{[](ParameterImage& i, std::size_t) { i.SceneHeader.PowerOnSetting = 5; },
                            "POWER ON SETTING 5 in the scene header", false};

struct DamagedCase {
    const char* Name;
    const Spoilt* Value;
    Way By;
    bool OnLine;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.Name; }

const DamagedCase Cases[] = {
    {"InputByOpenOnLine", &InputTrim, Way::Open, true},
    {"InputByOpenOffLine", &InputTrim, Way::Open, false},
    {"OutputByOpenOnLine", &OutputTrim, Way::Open, true},
    {"OutputByOpenOffLine", &OutputTrim, Way::Open, false},
    {"RoutingByOpenOnLine", &RoutingAttenuation, Way::Open, true},
    {"RoutingByOpenOffLine", &RoutingAttenuation, Way::Open, false},
    {"SpeakerOutputByOpenOnLine", &SpeakerSelector, Way::Open, true},
    {"SpeakerOutputByOpenOffLine", &SpeakerSelector, Way::Open, false},
    {"FaderGroupByOpenOnLine", &GroupMember, Way::Open, true},
    {"FaderGroupByOpenOffLine", &GroupMember, Way::Open, false},
    {"AutomixRecordByOpenOnLine", &AutomixSwitch, Way::Open, true},
    {"AutomixRecordByOpenOffLine", &AutomixSwitch, Way::Open, false},
    {"RemoteSetupByOpenOnLine", &RemoteFunction, Way::Open, true},
    {"RemoteSetupByOpenOffLine", &RemoteFunction, Way::Open, false},
    {"SceneHeaderByOpenOnLine", &PowerOnSetting, Way::Open, true},
    {"SceneHeaderByOpenOffLine", &PowerOnSetting, Way::Open, false},
    {"SceneByOpenSceneOnLine", &InputTrim, Way::OpenScene, true},
    {"SceneByOpenSceneOffLine", &InputTrim, Way::OpenScene, false},
    {"CommandLineFileOnLine", &InputTrim, Way::CommandLine, true},
    {"CommandLineFileOffLine", &InputTrim, Way::CommandLine, false},
    {"StartupFileOnLine", &InputTrim, Way::StartupFile, true},
    {"StartupFileOffLine", &InputTrim, Way::StartupFile, false},
    {"FactoryFileByNewOnLine", &InputTrim, Way::New, true},
    {"FactoryFileByNewOffLine", &InputTrim, Way::New, false},
    {"FactoryFileByFactoryPresetOffLine", &InputTrim, Way::FactoryPreset, false},
};

constexpr char UserFileName[] = "damaged job.q4t";
const NameText FileMicOneName = test::Text<8>("DAMAGED");

class OutOfRangeFileProgramTest : public test::ProgramFixture, public ::testing::WithParamInterface<DamagedCase> {
protected:
    OutOfRangeFileProgramTest() : ProgramFixture(true) {}

    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        InstallProgramFiles();
        WriteDamagedFile();
    }

    // The file the case loads.
    QString FileName() const
    {
        switch (GetParam().By) {
        case Way::StartupFile: return QString::fromLatin1(StartupFileName);
        case Way::New:
        case Way::FactoryPreset: return QString::fromLatin1(FactoryFileName);
        default: return QString::fromLatin1(UserFileName);
        }
    }
    QString FilePath() const { return dir.filePath(FileName()); }

    // The scene block that holds the value: the one Open Scene takes (scene 1), else the current settings.
    std::size_t Block() const { return GetParam().By == Way::OpenScene ? 1 : 0; }

    // A copy of the start-up file, its MIC 1 named for the file, with the one
    // value out of range; a scene whose recall takes the input settings.
    void WriteDamagedFile()
    {
        EquipmentTables tables;
        ImageStore file;
        ASSERT_FALSE(LoadParameterFile(file, CodeTables{tables, QByteArray()}, false,
                                       dir.filePath(QString::fromLatin1(StartupFileName))));
        ParameterImage& image = file.Image;
        for (SceneBlock& block : image.SceneMemory)
            block.InputBlock.Channel[MIC1].Name = FileMicOneName;
        image.SceneEmpty[0] = False;
        image.SceneHeader.SceneTable[0].RecallFilter[SectionInputFunction] = True;
        GetParam().Value->Spoil(image, Block());
        ASSERT_FALSE(SaveParameterFile(image, FilePath()));
        fileBefore = Contents();
    }

    QByteArray Contents() const
    {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    bool IsLoadersMessage(const QString& text) const
    {
        const Spoilt& value = *GetParam().Value;
        QString named = QLatin1String(value.Value);
        if (value.InBlock)
            named += Block() == 0 ? QStringLiteral(" in the current settings") : QStringLiteral(" in scene 1");
        const QString message = QStringLiteral("Invalid file format: %1 holds a value out of range: %2");
        return text.startsWith(QStringLiteral("321\n")) && text.contains(message.arg(FileName(), named));
    }

    // Starts the program, with the damaged file on its command line for that case.
    void Start()
    {
        const DamagedCase& c = GetParam();
        const QStringList arguments = c.By == Way::CommandLine ? QStringList{FilePath()} : QStringList{};
        if (c.OnLine)
            StartProgram(simulator, arguments);
        else
            StartOffLine(arguments);
    }

    // Whatever comes up is answered yes: the file dialog chooses the file.
    static void AnswerAll(test::ModalAnswers& answers, bool chooseFile)
    {
        if (chooseFile)
            answers.Then(test::ChooseFile(QLatin1String(UserFileName)));
        for (int i = 0; i < 8; ++i)
            answers.Then(test::Affirm());
    }

    QByteArray fileBefore;
};

TEST_P(OutOfRangeFileProgramTest, IsRefusedNamingTheValueAndChangesNothing)
{
    const DamagedCase& c = GetParam();
    const bool atStart = c.By == Way::CommandLine || c.By == Way::StartupFile;
    QStringList boxes;
    ParameterImage before;
    qsizetype framesBefore = 0;
    {
        test::ModalAnswers answers;
        AnswerAll(answers, false);
        Start();
        ASSERT_FALSE(HasFatalFailure());
        if (atStart)
            boxes = answers.Seen();
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    }
    ASSERT_TRUE(ShowScreen(ScreenBlock));

    if (!atStart) {
        before = Image();
        framesBefore = ReceivedFrames().size();
        test::ModalAnswers answers;
        AnswerAll(answers, c.By == Way::Open || c.By == Way::OpenScene);
        switch (c.By) {
        case Way::Open: RunMenu("Open"); break;
        case Way::OpenScene: RunMenu("OpenScene"); break;
        case Way::New: RunMenu("New"); break;
        default: RunMenu("FactoryPreset"); break;
        }
        boxes = answers.Seen();
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    }

    EXPECT_EQ(std::ranges::count_if(boxes, [this](const QString& box) { return IsLoadersMessage(box); }), 1)
        << boxes.join(u'|').toStdString();
    if (c.OnLine) {
        EXPECT_TRUE(WritesReceivedSince(framesBefore).isEmpty())
            << WritesReceivedSince(framesBefore).join(' ').toStdString();
    }

    // Nothing of the file was taken.
    for (const SceneBlock& block : Image().SceneMemory)
        EXPECT_NE(block.InputBlock.Channel[MIC1].Name, FileMicOneName);
    EXPECT_NE(Image().InputBlock.Channel[MIC1].Name, FileMicOneName);
    EXPECT_NE(Image().InputBlock.Channel[MIC1].Sensitivity, 200);
    if (!atStart && !c.OnLine) {
        EXPECT_EQ(Image().InputBlock, before.InputBlock);
        EXPECT_EQ(Image().OutputBlock, before.OutputBlock);
        EXPECT_EQ(Image().RoutingMatrix, before.RoutingMatrix);
        EXPECT_EQ(Image().GroupTable, before.GroupTable);
        EXPECT_EQ(Image().AmxRecord, before.AmxRecord);
    }
    if (!atStart) {
        EXPECT_EQ(Image().SceneMemory, before.SceneMemory);
        EXPECT_EQ(Image().SceneHeader.SceneTable, before.SceneHeader.SceneTable);
        EXPECT_EQ(Image().SceneHeader.PowerOnSetting, before.SceneHeader.PowerOnSetting);
        EXPECT_EQ(Image().RemoteSetup.InPort[0].Function, before.RemoteSetup.InPort[0].Function);
    }
    EXPECT_NE(Image().SceneHeader.PowerOnSetting, 5);
    EXPECT_NE(Image().RemoteSetup.InPort[0].Function, 12);

    // No file became current, and the file is as it was.
    EXPECT_TRUE(Image().SystemStatus.CurrentFileName.isEmpty()) << Image().SystemStatus.CurrentFileName.toStdString();
    EXPECT_EQ(editor->MainWindow().windowTitle().toStdString(), "New File");
    EXPECT_EQ(Contents(), fileBefore);
}

INSTANTIATE_TEST_SUITE_P(Files, OutOfRangeFileProgramTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
