// A parameter file with a projector model no code names (kept as "Unknown")
// and LINE 3's machine type 5 (VTR4(DV)). Opened on line to a device that
// was read, the machine type reaches the device and the device keeps its own
// projector model. Sent at start-up to a device never read, whose model is
// not known, the machine and projector set-up cannot go at all: the user is
// told once, the editor keeps the file's values as they differ from the
// device's, and the set-up goes with the first projector model chosen.

#include "app/parameter_file.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "scenes/remote_screen.h"
#include "scenes/ui/frm_remote.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QComboBox>
#include <QMessageBox>

namespace kdm {
namespace {

constexpr char FileName[] = "unknown-projector.q4t";
constexpr char NoSelector = '-';
constexpr char Line3Type = 0;       // LINE3's machine type in the device's block
constexpr char ProjectorModel = 22; // the projector code in the device's block

class UnknownProjectorTest : public test::ProgramFixture {
protected:
    UnknownProjectorTest() : ProgramFixture(true) {}

    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        ProgramFixture::SetUp();
        ParameterImage file = Image();
        file.RemoteSetup.Projector.Code = NoProjectorCode;
        file.RemoteSetup.Machine.Port[0].Type = 5;
        ASSERT_FALSE(SaveParameterFile(file, FilePath()));
    }

    QString FilePath() const { return dir.filePath(QLatin1String(FileName)); }
    QByteArray DeviceSetup() { return simulator.block(QStringLiteral("SIO"), NoSelector); }

    test::ModalAnswers answers;
};

TEST_F(UnknownProjectorTest, OpenedOnLineTheMachineTypeReachesTheDeviceWhichKeepsItsModel)
{
    const char model = DeviceSetup().at(ProjectorModel);
    answers.Then(test::ChooseFile(QLatin1String(FileName)));
    answers.Then(QMessageBox::Ok); // open it over the current set, with the sound warning
    RunMenu("Open");
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();

    EXPECT_EQ(DeviceSetup().at(Line3Type), '5');
    EXPECT_EQ(DeviceSetup().at(ProjectorModel), model);
    EXPECT_EQ(Image().RemoteSetup.Projector.Code, NoProjectorCode);
    EXPECT_EQ(Image().RemoteSetup.Machine.Port[0].Type, 5);
    // The editor and the device differ in the model alone, which no command can carry.
    const QStringList differing = BlocksDifferingFromTheDevice();
    ASSERT_EQ(differing.size(), 1) << differing.join(u'\n').toStdString();
    EXPECT_TRUE(differing[0].contains(QStringLiteral("projector"))) << differing[0].toStdString();
}

TEST_F(UnknownProjectorTest, SentAtStartUpToADeviceNeverReadTheUserIsToldAndTheSetUpWaits)
{
    const QByteArray before = DeviceSetup();
    Session().Link.EndLink();
    answers.Then(QMessageBox::Ok); // the warning of a sudden sound
    answers.Then(QMessageBox::Ok); // the transfer's report
    StartProgram(simulator, {FilePath()});
    ASSERT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_EQ(answers.Seen().size(), 2);
    EXPECT_TRUE(answers.Seen()[1].startsWith(QStringLiteral("KDM-Q410T Manager could not send 1 command of the transfer")))
        << answers.Seen()[1].toStdString();

    EXPECT_EQ(DeviceSetup(), before);
    EXPECT_EQ(Image().RemoteSetup.Machine.Port[0].Type, 5);
    const QStringList differing = BlocksDifferingFromTheDevice();
    EXPECT_TRUE(differing.filter(QStringLiteral("LINE3 machine type")).size() == 1) << differing.join(u'\n').toStdString();

    // A model chosen on REMOTE: the set-up goes, the machine type with it.
    ASSERT_TRUE(ShowScreen(ScreenRemote));
    QComboBox* projector = Shown<frmRemote>()->Combo(ProjectorCombo);
    ASSERT_NE(projector, nullptr);
    const int first = projector->findText(QStringLiteral("RJP-M12/10"));
    ASSERT_GE(first, 0);
    projector->setCurrentIndex(first);
    emit projector->activated(first);
    ASSERT_TRUE(WaitFor([&] { return DeviceSetup().at(Line3Type) == '5'; }, Patience)) << "the set-up never went";
    EXPECT_EQ(DeviceSetup().at(ProjectorModel), '0');
    LetTheLinkCatchUp();
    const QStringList after = BlocksDifferingFromTheDevice();
    EXPECT_TRUE(after.isEmpty()) << after.join(u'\n').toStdString();
}

} // namespace
} // namespace kdm
