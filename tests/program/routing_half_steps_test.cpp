// Cross-points the device holds between whole dB (-4.5 dB and -0.5 dB), read
// at start-up: ROUTING shows them as the device holds them, and every way
// their row goes back to the device (another cross-point of the row edited,
// the whole set sent by Upload, a scene stored) leaves them as they were. A
// file holds whole dB: saved from them and opened again, it sets its own.

#include "navigation/ui/screen_frame.h"
#include "scenes/scene_screen.h"
#include "program/editor_application.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

// OUTPUT 1's row: MIC 1 at -4.5 dB and MIC 4 at -0.5 dB, both switched on.
constexpr int MicOne = 0;
constexpr int MicTwo = 1;
constexpr int MicFour = 3;
constexpr char MinusFourAndAHalf = 'P';
constexpr char MinusAHalf = 'X';
constexpr char RowSwitches = 16; // MIC 1 to MIC 6

class RoutingHalfStepsTest : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        InstallProgramFiles();
        QByteArray row = simulator.block(QStringLiteral("RL1"));
        ASSERT_EQ(row.size(), 19);
        row[MicOne] = MinusFourAndAHalf;
        row[MicFour] = MinusAHalf;
        row[RowSwitches] = char('@' + (1 << MicOne) + (1 << MicFour));
        ASSERT_TRUE(simulator.setBlock(QStringLiteral("RL1"), '0', row));
        StartProgram(simulator, {});
    }

    QAbstractButton* Cell(int cell) const
    {
        return Frame().findChild<QAbstractButton*>(ControlObjectName({Command3, cell}));
    }

    // The device's level codes of MIC 1 and MIC 4 in OUTPUT 1's row of memory selector.
    QByteArray DeviceLevels(char selector = '0')
    {
        const QByteArray row = simulator.block(QStringLiteral("RL1"), selector);
        if (row.size() != 19)
            return {};
        return QByteArray(1, row.at(MicOne)) + row.at(MicFour);
    }

    static QByteArray HalfSteps() { return QByteArray(1, MinusFourAndAHalf) + MinusAHalf; }

    // The half steps as the device is to keep them, in OUTPUT 1's row of memory selector.
    static test::HalfSteps KeptHalfSteps(char selector = '0')
    {
        const QString row = QStringLiteral("RL1 ") + QLatin1Char(selector);
        return {{row, MicOne, -4.5f}, {row, MicFour, -0.5f}};
    }
};

TEST_F(RoutingHalfStepsTest, RoutingShowsTheLevelsTheDeviceHolds)
{
    ASSERT_TRUE(ShowScreen(ScreenRouting));
    ASSERT_NE(Cell(MicOne), nullptr);
    EXPECT_EQ(Cell(MicOne)->text().toStdString(), "-4.5dB");
    EXPECT_EQ(Cell(MicFour)->text().toStdString(), "-0.5dB");
}

TEST_F(RoutingHalfStepsTest, AnotherCrossPointOfTheRowLeavesThemAsTheyWere)
{
    ASSERT_TRUE(ShowScreen(ScreenRouting));
    ASSERT_NE(Cell(MicTwo), nullptr);
    QTest::mouseClick(Cell(MicTwo), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return simulator.block(QStringLiteral("RL1")).at(RowSwitches) & (1 << MicTwo); }, Patience))
        << "the row never went";
    EXPECT_EQ(DeviceLevels(), HalfSteps());
    EXPECT_EQ(Cell(MicOne)->text().toStdString(), "-4.5dB");
    const QStringList differing = BlocksDifferingFromTheDevice(KeptHalfSteps());
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
}

TEST_F(RoutingHalfStepsTest, UploadLeavesThemAsTheyWere)
{
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // Disconnect's question
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    // What the device holds meanwhile, the Upload must put back.
    QByteArray row = simulator.block(QStringLiteral("RL1"));
    row[MicOne] = 'Y';
    row[MicFour] = 'Y';
    ASSERT_TRUE(simulator.setBlock(QStringLiteral("RL1"), '0', row));

    answers.Then(test::ConnectWith(UploadButton));
    answers.Then(QMessageBox::Ok); // the warning of a sudden sound
    RunMenu("OnLine");
    ASSERT_TRUE(Session().OnLine());
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_EQ(DeviceLevels(), HalfSteps());
    const QStringList differing = BlocksDifferingFromTheDevice(KeptHalfSteps());
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
}

TEST_F(RoutingHalfStepsTest, AStoredSceneTakesThemAsTheyAre)
{
    constexpr int Scene = 2;
    ASSERT_TRUE(ShowScreen(ScreenScene));
    QTest::mouseClick(Frame().findChild<QWidget*>(ControlObjectName({Command3, Scene - 1})), Qt::LeftButton);
    ASSERT_EQ(Image().SceneHeader.CurrentScene, Scene);
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // the store question
    QTest::mouseClick(Frame().findChild<QWidget*>(ControlObjectName({Command4, StoreButton})), Qt::LeftButton);
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(DeviceLevels('0' + Scene), HalfSteps());
    EXPECT_EQ(DeviceLevels(), HalfSteps());
    const QStringList differing = BlocksDifferingFromTheDevice(KeptHalfSteps() + KeptHalfSteps('0' + Scene));
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
}

// A file holds whole dB, the levels nearest to what the device held when it
// was saved: opened again, those are what the device gets.
TEST_F(RoutingHalfStepsTest, AFileSavedFromThemSetsItsWholeDbWhenOpened)
{
    test::ModalAnswers answers;
    answers.Then(test::SaveUnder(QStringLiteral("halves.q4t")));
    RunMenu("SaveAs");
    ASSERT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();

    answers.Then(test::ChooseFile(QStringLiteral("halves.q4t")));
    answers.Then(QMessageBox::Ok); // open it over the current set, with the sound warning
    RunMenu("Open");
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(DeviceLevels(), QByteArray("OW")); // -5 and -1 dB
    ASSERT_TRUE(ShowScreen(ScreenRouting));
    EXPECT_EQ(Cell(MicOne)->text().toStdString(), "- 5dB");
    EXPECT_EQ(Cell(MicFour)->text().toStdString(), "- 1dB");
    const QStringList differing = BlocksDifferingFromTheDevice();
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
}

} // namespace
} // namespace kdm
