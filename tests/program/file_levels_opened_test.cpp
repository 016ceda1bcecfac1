// A file holds routing levels in whole dB. Opened over a device that holds
// half steps at the same cross-points (-2.5 dB where the file holds -3, -4.5
// where it holds -5), by Open or by Open Scene, the device ends with the
// file's levels, in its current settings and in every scene memory the file
// brings: what the file holds is what the device gets, however the file came
// to hold it. Each scene holds a level of its own at a third cross-point, so
// that Open Scene shows which of them reached the device.

#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

// OUTPUT 1's row: MIC 1 and MIC 4, both switched on, and MIC 2.
constexpr int MicOne = 0;
constexpr int MicTwo = 1;
constexpr int MicFour = 3;
constexpr char RowSwitches = 16;
// The device's half steps, and the codes of the whole dB a file holds for them.
constexpr char MinusTwoAndAHalf = 'T';
constexpr char MinusFourAndAHalf = 'P';
constexpr char MinusThree = 'S';
constexpr char MinusFive = 'O';

// The scene memories the tests look at: the first, one in the middle, the last.
constexpr char Memories[] = {'1', ':', 'D'}; // scenes 1, 10 and 20

// MIC 2's level in each memory, whole dB: -40 dB in the current settings,
// -10, -20 and -30 dB in scenes 1, 10 and 20.
char MicTwoLevel(char memory)
{
    switch (memory) {
    case '1': return 'J';
    case ':': return '@';
    case 'D': return '9';
    default: return '6';
    }
}

const QString FileName = QStringLiteral("levels.q4t");

QByteArray Levels(char micOne, char micFour) { return QByteArray(1, micOne) + micFour; }

class FileLevelsOpenedTest : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        InstallProgramFiles();
        // Scenes stored on the device, each holding the current settings.
        const QMap<QString, QByteArray> held = simulator.state();
        for (const char memory : Memories) {
            const QByteArray name = QByteArray("SCENE ") + memory;
            ASSERT_TRUE(simulator.setBlock(QStringLiteral("STR"), memory, name.leftJustified(8, ' ') + "__"));
            for (auto block = held.begin(); block != held.end(); ++block) {
                if (block.key().endsWith(QStringLiteral(" 0")))
                    simulator.setBlock(block.key().left(3), memory, block.value()); // false for no scene's block
            }
        }
        PutHalfSteps();
        StartProgram(simulator, {});
        SaveTheDevicesSettings();
        // Back on the device, as another editor or the panel may leave it.
        PutHalfSteps();
    }

    // The half steps at both cross-points, in the current settings and in
    // every memory, and each memory's own level at MIC 2; the row otherwise
    // as the current settings hold it.
    void PutHalfSteps()
    {
        QByteArray row = simulator.block(QStringLiteral("RL1"));
        ASSERT_EQ(row.size(), 19);
        row[MicOne] = MinusTwoAndAHalf;
        row[MicFour] = MinusFourAndAHalf;
        row[RowSwitches] = char('@' + (1 << MicOne) + (1 << MicFour));
        for (const char memory : QByteArray("0") + QByteArray(Memories, sizeof Memories)) {
            row[MicTwo] = MicTwoLevel(memory);
            ASSERT_TRUE(simulator.setBlock(QStringLiteral("RL1"), memory, row)) << memory;
        }
    }

    // The settings read at start-up, saved: the file holds the whole dB
    // nearest to the device's half steps, as it would hold the levels a user
    // chose from ROUTING's list.
    void SaveTheDevicesSettings()
    {
        test::ModalAnswers answers;
        answers.Then(test::SaveUnder(FileName));
        RunMenu("SaveAs");
        ASSERT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
        ASSERT_EQ(Session().Match.Caption(), FileName);
    }

    // The device's codes at MIC 1 and MIC 4 of OUTPUT 1's row in memory.
    QByteArray DeviceLevels(char memory = '0')
    {
        const QByteArray row = simulator.block(QStringLiteral("RL1"), memory);
        return row.size() == 19 ? Levels(row.at(MicOne), row.at(MicFour)) : QByteArray();
    }

    static QByteArray FileLevels() { return Levels(MinusThree, MinusFive); }

    // The device's code at MIC 2 of OUTPUT 1's row in its current settings.
    char DeviceMicTwoLevel()
    {
        const QByteArray row = simulator.block(QStringLiteral("RL1"));
        return row.size() == 19 ? row.at(MicTwo) : '\0';
    }

    QAbstractButton* Cell(int cell) const
    {
        return Frame().findChild<QAbstractButton*>(ControlObjectName({Command3, cell}));
    }

    void ExpectRoutingShowsTheFilesLevels()
    {
        ASSERT_TRUE(ShowScreen(ScreenRouting));
        ASSERT_NE(Cell(MicOne), nullptr);
        EXPECT_EQ(Cell(MicOne)->text().toStdString(), "- 3dB");
        EXPECT_EQ(Cell(MicFour)->text().toStdString(), "- 5dB");
    }
};

// The ways a whole file reaches the settings on line.
enum class WholeFileWay { Open, StartUp };

class WholeFileLevelsOpenedTest : public FileLevelsOpenedTest, public ::testing::WithParamInterface<WholeFileWay> {};

TEST_P(WholeFileLevelsOpenedTest, SetsTheFilesLevelsInTheCurrentSettingsAndEveryScene)
{
    test::ModalAnswers answers;
    if (GetParam() == WholeFileWay::Open) {
        answers.Then(test::ChooseFile(FileName));
        answers.Then(QMessageBox::Ok); // open it over the current set, with the sound warning
        RunMenu("Open");
    } else {
        Session().Link.EndLink();
        answers.Then(QMessageBox::Ok); // the sound warning before the file goes
        StartProgram(simulator, {dir.filePath(FileName)});
    }
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();

    EXPECT_EQ(DeviceLevels(), FileLevels());
    for (const char memory : Memories)
        EXPECT_EQ(DeviceLevels(memory), FileLevels()) << "scene memory " << memory;
    ExpectRoutingShowsTheFilesLevels();
    EXPECT_EQ(Session().Match.Caption(), FileName);
    EXPECT_FALSE(Session().Match.Changed());
    const QStringList differing = BlocksDifferingFromTheDevice();
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, WholeFileLevelsOpenedTest, ::testing::Values(WholeFileWay::Open, WholeFileWay::StartUp),
                         [](const ::testing::TestParamInfo<WholeFileWay>& info) {
                             return info.param == WholeFileWay::Open ? "Open" : "StartUp";
                         });

class FileSceneLevelsOpenedTest : public FileLevelsOpenedTest, public ::testing::WithParamInterface<int> {};

TEST_P(FileSceneLevelsOpenedTest, OpenSceneSetsTheScenesLevelsInTheCurrentSettings)
{
    const char memory = static_cast<char>('0' + GetParam());
    test::ModalAnswers answers;
    answers.Then(test::ChooseFile(FileName, GetParam()));
    answers.Then(QMessageBox::Ok); // take the scene, with the sound warning
    RunMenu("OpenScene");
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();

    EXPECT_EQ(DeviceLevels(), FileLevels());
    EXPECT_EQ(DeviceMicTwoLevel(), MicTwoLevel(memory)) << "not the chosen scene's";
    ExpectRoutingShowsTheFilesLevels();
    EXPECT_EQ(Session().Match.Caption(), FileName);
    // Open Scene leaves the device's scene memories as they were, half steps and all.
    test::HalfSteps keptInMemories;
    for (const char kept : Memories) {
        const QString row = QStringLiteral("RL1 ") + QLatin1Char(kept);
        keptInMemories << test::HalfStep{row, MicOne, -2.5f} << test::HalfStep{row, MicFour, -4.5f};
    }
    const QStringList differing = BlocksDifferingFromTheDevice(keptInMemories);
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scenes, FileSceneLevelsOpenedTest, ::testing::Values(1, 10, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Scene" + std::to_string(info.param);
                         });

} // namespace
} // namespace kdm
