// A parameter file with a projector model no code names (kept as "Unknown")
// and LINE 3's machine type 5 (VTR4(DV)). Opened on line to a device that
// was read, the machine type reaches the device and the device keeps its own
// projector model.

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

// Sent at start-up to a device never read, the set-up goes with the device's
// own model, read first; so does the next edit of a machine type. A device
// that leaves that read unanswered gets neither: the transfer says a command
// went unanswered, and the edit's read, given up, takes the link off line.
struct StartUpCase {
    const char* Name;
    int SilentReads; // of the device's set-up, from the first
    QStringList SeenAtStart;
    bool SetUpGoes;
};

void PrintTo(const StartUpCase& c, std::ostream* os) { *os << c.Name; }

const StartUpCase StartUpCases[] = {
    {"ModelRead", 0, {QStringLiteral("A sudden large sound may occur.")}, true},
    {"ModelReadUnanswered", 6,
     {QStringLiteral("A sudden large sound may occur."), QStringLiteral("KDM-Q410T did not answer 1 command of the transfer.")},
     false},
};

class SentAtStartUpTest : public UnknownProjectorTest, public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(SentAtStartUpTest, TheSetUpGoesWithTheDevicesOwnModelOrTheUserIsTold)
{
    const StartUpCase& c = GetParam();
    const QByteArray before = DeviceSetup();
    Session().Link.EndLink();
    QStringList options = DefaultOptions();
    if (c.SilentReads > 0)
        options << QStringLiteral("--silent") << QString::number(c.SilentReads) << QStringLiteral("--silent-on")
                << QStringLiteral("RSIO");
    test::DeviceSimulator device(options);
    ASSERT_TRUE(device.isRunning());
    const auto deviceSetup = [&device] { return device.block(QStringLiteral("SIO"), NoSelector); };

    for (int i = 0; i < c.SeenAtStart.size(); ++i)
        answers.Then(QMessageBox::Ok);
    StartProgram(device, {FilePath()});
    ASSERT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_EQ(answers.Seen().size(), c.SeenAtStart.size()) << answers.Seen().join(u'|').toStdString();
    for (int i = 0; i < c.SeenAtStart.size(); ++i)
        EXPECT_TRUE(answers.Seen()[i].startsWith(c.SeenAtStart[i])) << answers.Seen()[i].toStdString();
    EXPECT_EQ(deviceSetup().at(Line3Type), c.SetUpGoes ? '5' : before.at(Line3Type));
    EXPECT_EQ(deviceSetup().at(ProjectorModel), before.at(ProjectorModel));

    // LINE 3's machine type VTR4(DV) changed to MD on REMOTE.
    ASSERT_TRUE(ShowScreen(ScreenRemote));
    QComboBox* type = Shown<frmRemote>()->Combo(MachineTypeComboBase);
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->currentText(), QStringLiteral("VTR4(DV)"));
    const int md = type->findText(QStringLiteral("MD"));
    ASSERT_GE(md, 0);
    if (!c.SetUpGoes)
        answers.Then(QMessageBox::Ok); // the link lost
    type->setCurrentIndex(md);
    emit type->activated(md);
    ASSERT_TRUE(WaitFor([&] { return answers.Pending() == 0 && !Session().Link.State().Reply().Active; }, Patience));
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(Image().RemoteSetup.Machine.Port[0].Type, 6);
    EXPECT_EQ(Image().RemoteSetup.Projector.Code, NoProjectorCode);
    if (c.SetUpGoes) {
        EXPECT_EQ(answers.Seen().size(), c.SeenAtStart.size()) << answers.Seen().join(u'|').toStdString();
        EXPECT_EQ(deviceSetup().at(Line3Type), '6');
        EXPECT_EQ(deviceSetup().at(ProjectorModel), before.at(ProjectorModel));
        EXPECT_TRUE(Session().OnLine());
    } else {
        ASSERT_EQ(answers.Seen().size(), c.SeenAtStart.size() + 1) << answers.Seen().join(u'|').toStdString();
        EXPECT_TRUE(answers.Seen().back().startsWith(QStringLiteral("Unable to connect to KDM-Q410T.")))
            << answers.Seen().back().toStdString();
        EXPECT_EQ(deviceSetup(), before);
        EXPECT_FALSE(Session().OnLine());
        // Marked, it goes with the next connection's Upload.
        EXPECT_TRUE(AnyEditPending(Session().Link.State()));
    }
    EXPECT_TRUE(Session().Match.Changed());
}

INSTANTIATE_TEST_SUITE_P(Devices, SentAtStartUpTest, ::testing::ValuesIn(StartUpCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
