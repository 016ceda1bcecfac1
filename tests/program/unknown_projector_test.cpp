// A parameter file with a projector model no code names (kept as "Unknown")
// and LINE 3's machine type 5 (VTR4(DV)). Its machine and projector set-up
// reaches the device with the device's own model, read in the connection the
// set-up goes in, whatever the read meets on the way; a set-up that cannot go
// is told of once, and holds up nothing else.

#include "app/parameter_file.h"
#include "link/link_controller.h"
#include "link/read_commands.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "scenes/remote_screen.h"
#include "scenes/ui/frm_remote.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/queued_input.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

namespace kdm {
namespace {

using enum ControlArray;

constexpr char FileName[] = "unknown-projector.q4t";
constexpr char NoSelector = '-';
constexpr int Line3Type = 0;       // LINE 3's machine type in the device's block
constexpr int Line3Channel = 1;    // its CONTROL S channel
constexpr int ProjectorModel = 22; // the projector code in the device's block

class UnknownProjectorTest : public test::ProgramFixture {
protected:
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
    // Once start-up has used up the reads the device leaves unanswered, the
    // link waits as for a busy machine: an answer late on a loaded machine is
    // then not repeated, and the frames counted are the program's own.
    void PatientFromNowOn() { Session().Link.SetReplyTimeout(test::BusyMachineReplyTimeoutMs); }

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
    // Until the edit, whose read is to go unanswered: a status reply late on
    // a loaded machine would otherwise be asked again, and its answer heard
    // twice would end the link another way than this test is about.
    PatientFromNowOn();

    // LINE 3's machine type VTR4(DV) changed to MD on REMOTE.
    ASSERT_TRUE(ShowScreen(ScreenRemote));
    QComboBox* type = Shown<frmRemote>()->Combo(MachineTypeComboBase);
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->currentText(), QStringLiteral("VTR4(DV)"));
    const int md = type->findText(QStringLiteral("MD"));
    ASSERT_GE(md, 0);
    if (!c.SetUpGoes)
        answers.Then(QMessageBox::Ok); // the link lost
    Session().Link.SetReplyTimeout(device.LinkReplyTimeout());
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

const QString SoundWarning = QStringLiteral("A sudden large sound may occur.");
const QString CannotConnect = QStringLiteral("Unable to connect to KDM-Q410T.");
const QString OneUnanswered = QStringLiteral("KDM-Q410T did not answer 1 command of the transfer.");
const QString SetupNotSent = QStringLiteral("KDM-Q410T did not report its projector model");

// Refuses the device's set-up read count times, after the reads `silent`
// leaves unanswered.
QStringList RefusedReads(int count)
{
    return {QStringLiteral("--refuse"), QString::number(count), QStringLiteral("--refuse-on"), QStringLiteral("RSIO")};
}

QStringList UnansweredReads(const char* code)
{
    return {QStringLiteral("--silent"), QStringLiteral("3"), QStringLiteral("--silent-on"), QLatin1String(code)};
}

// The program against a device of the test's own, which plays the test's
// faults and logs what it hears.
class DeviceProjectorCodeTest : public UnknownProjectorTest {
protected:
    QStringList Options(const QStringList& faults) const
    {
        return DefaultOptions() + faults + QStringList{QStringLiteral("--log"), TrafficLog()};
    }

    // The program started again with the file, against a device playing faults;
    // boxes answers what start-up shows. Found or not, as start-up expects.
    void StartWithFile(const QStringList& faults, int boxes, bool found = true)
    {
        Session().Link.EndLink();
        device = std::make_unique<test::DeviceSimulator>(Options(faults));
        ASSERT_TRUE(device->isRunning());
        for (int i = 0; i < boxes; ++i)
            answers.Then(QMessageBox::Ok);
        if (found)
            StartProgram(*device, {FilePath()});
        else
            StartOffLine({FilePath()}, device->portPath());
        ASSERT_TRUE(Settled()) << Seen();
    }

    QByteArray TestDeviceSetup() { return device->block(QStringLiteral("SIO"), NoSelector); }

    // The frames the device heard from index `from` on that begin with start.
    qsizetype Heard(const QByteArray& start, qsizetype from) const
    {
        const QList<QByteArray> frames = ReceivedFrames();
        return std::count_if(frames.begin() + std::min(from, frames.size()), frames.end(),
                             [&start](const QByteArray& frame) { return frame.startsWith(start); });
    }

    // Whatever is on its way has been answered, and every box expected has stood.
    bool Settled()
    {
        return WaitFor([&] { return answers.Pending() == 0 && !Session().Link.State().Reply().Active; }, Patience);
    }

    // LINE 3's machine type chosen on REMOTE, as the user chooses it.
    void ChooseLine3Type(const QString& name)
    {
        ASSERT_TRUE(ShowScreen(ScreenRemote));
        QComboBox* type = Shown<frmRemote>()->Combo(MachineTypeComboBase);
        ASSERT_NE(type, nullptr);
        const int entry = type->findText(name);
        ASSERT_GE(entry, 0) << name.toStdString();
        type->setCurrentIndex(entry);
        emit type->activated(entry);
        ASSERT_TRUE(Settled()) << Seen();
    }

    // Connects with the dialog's button; boxesAfter answers what the
    // connection shows after the warning of a sudden sound.
    void Connect(Integer button, int boxesAfter = 0)
    {
        answers.Then(test::ConnectWith(button));
        for (int i = 0; i <= boxesAfter; ++i)
            answers.Then(QMessageBox::Ok);
        RunMenu("OnLine");
        ASSERT_TRUE(Settled()) << Seen();
    }

    std::string Seen() const { return answers.Seen().join(u'|').toStdString(); }
    // The boxes shown so far began with these texts, in this order.
    bool SeenBeginWith(const QStringList& texts) const
    {
        const QStringList seen = answers.Seen();
        return seen.size() == texts.size()
            && std::equal(texts.begin(), texts.end(), seen.begin(),
                          [](const QString& text, const QString& box) { return box.startsWith(text); });
    }

    std::unique_ptr<test::DeviceSimulator> device;
};

// The device refuses its set-up read at a set-up edit (start-up's read went
// unanswered, so its model is not known): the refused read goes again as
// every command does, and its answer lets the edit go; refused until the link
// gives up, the program is off line with the edit kept for the next connection.
struct EditReadCase {
    const char* Name;
    int Refusals;
    bool Goes;
};

void PrintTo(const EditReadCase& c, std::ostream* os) { *os << c.Name; }

class SetUpEditReadTest : public DeviceProjectorCodeTest, public ::testing::WithParamInterface<EditReadCase> {};

TEST_P(SetUpEditReadTest, TheEditGoesWithTheDevicesOwnModelOnceTheReadIsAnswered)
{
    const EditReadCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithFile(UnansweredReads("RSIO") + RefusedReads(c.Refusals), 2));
    EXPECT_TRUE(SeenBeginWith({SoundWarning, OneUnanswered})) << Seen();
    PatientFromNowOn();
    const QByteArray before = TestDeviceSetup();
    ASSERT_EQ(before.at(Line3Type), '0');
    const qsizetype from = ReceivedFrames().size();

    if (!c.Goes)
        answers.Then(QMessageBox::Ok); // the link lost
    ASSERT_NO_FATAL_FAILURE(ChooseLine3Type(QStringLiteral("MD")));
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(Image().RemoteSetup.Machine.Port[0].Type, 6);
    EXPECT_EQ(Image().RemoteSetup.Projector.Code, NoProjectorCode);
    EXPECT_TRUE(Session().Match.Changed());
    if (c.Goes) {
        EXPECT_TRUE(SeenBeginWith({SoundWarning, OneUnanswered})) << Seen();
        EXPECT_EQ(Heard("RSIO", from), c.Refusals + 1);
        EXPECT_EQ(Heard("CSIO", from), 1);
        EXPECT_EQ(TestDeviceSetup().at(Line3Type), '6');
        EXPECT_EQ(TestDeviceSetup().at(ProjectorModel), before.at(ProjectorModel));
        EXPECT_TRUE(Session().OnLine());
        EXPECT_FALSE(AnyEditPending(Session().Link.State()));
    } else {
        EXPECT_TRUE(SeenBeginWith({SoundWarning, OneUnanswered, CannotConnect})) << Seen();
        EXPECT_EQ(TestDeviceSetup(), before);
        EXPECT_FALSE(Session().OnLine());
    }
}

INSTANTIATE_TEST_SUITE_P(Reads, SetUpEditReadTest,
                         ::testing::Values(EditReadCase{"RefusedOnce", 1, true}, EditReadCase{"RefusedTwice", 2, true},
                                           EditReadCase{"RefusedUntilTheLinkGivesUp", MaxRefusals + 1, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The cable pulled while the edit's read waits on a refusal: the program goes
// off line and says so once; the edit stays in the settings, marked as changed.
TEST_F(DeviceProjectorCodeTest, TheCablePulledWhileTheReadWaitsIsToldOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartWithFile(UnansweredReads("RSIO") + RefusedReads(1)
                                              + QStringList{QStringLiteral("--refusal-delay"), QStringLiteral("300")},
                                          2));
    const LinkState& link = Session().Link.State();
    const test::InputWhen pull([&] { return link.Reply().Kind == ReadKind::MachinePorts; },
                               [&] { ASSERT_TRUE(device->pullCable()); });
    answers.Then(QMessageBox::Ok); // the link lost
    ASSERT_NO_FATAL_FAILURE(ChooseLine3Type(QStringLiteral("MD")));
    ASSERT_TRUE(pull.Made());
    EXPECT_TRUE(SeenBeginWith({SoundWarning, OneUnanswered, CannotConnect})) << Seen();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_FALSE(Session().OnLine());
    EXPECT_EQ(Image().RemoteSetup.Machine.Port[0].Type, 6);
    EXPECT_TRUE(Session().Match.Changed());
}

// Two more set-up edits made while the first edit's read waits on a refusal:
// each is judged once the read is answered and the first has gone, and the
// device ends with the last.
TEST_F(DeviceProjectorCodeTest, SetUpEditsMadeWhileTheReadWaitsAllReachTheDevice)
{
    ASSERT_NO_FATAL_FAILURE(StartWithFile(UnansweredReads("RSIO") + RefusedReads(1)
                                              + QStringList{QStringLiteral("--refusal-delay"), QStringLiteral("300")},
                                          2));
    PatientFromNowOn();
    ASSERT_TRUE(ShowScreen(ScreenRemote));
    QComboBox* type = Shown<frmRemote>()->Combo(MachineTypeComboBase);
    ASSERT_NE(type, nullptr);
    type->setFocus();
    const qsizetype from = ReceivedFrames().size();
    const LinkState& link = Session().Link.State();
    const test::InputWhen user([&] { return link.Reply().Kind == ReadKind::MachinePorts; },
                               [&] {
                                   test::QueueKeyClick(*type, Qt::Key_Down);
                                   test::QueueKeyClick(*type, Qt::Key_Down);
                               });
    ASSERT_NO_FATAL_FAILURE(ChooseLine3Type(QStringLiteral("MD")));
    ASSERT_TRUE(user.Made());
    ASSERT_TRUE(WaitFor([&] { return !test::InputQueued(); }, Patience));
    ASSERT_TRUE(Settled());

    EXPECT_EQ(type->currentIndex(), type->findText(QStringLiteral("MD")) + 2);
    EXPECT_EQ(Heard("RSIO", from), 2);
    EXPECT_EQ(Heard("CSIO", from), 3);
    EXPECT_EQ(TestDeviceSetup().at(Line3Type), '0' + Image().RemoteSetup.Machine.Port[0].Type);
    EXPECT_TRUE(SeenBeginWith({SoundWarning, OneUnanswered})) << Seen();
    EXPECT_TRUE(Session().OnLine());
}

// CONTROL OUTPUT 1, 2 and 3 clicked, one after the other, while a set-up
// edit's read of the device's model waits on a refusal. Answered, the read
// leaves REMOTE as it stood, and each click is carried out once it is over
// and reaches the device. A read whose answer the set-up cannot go with is
// told of by a message once it is over: the clicks were given before that
// window came, and none is carried out, the user told so by one beep, not
// one here and one there behind the message while it stands.
struct OutputClicksCase {
    const char* Name;
    bool ModelReported;
    int Carried;
    int Beeps;
};

void PrintTo(const OutputClicksCase& row, std::ostream* os) { *os << row.Name; }

class OutputClicksDuringTheReadTest : public DeviceProjectorCodeTest,
                                      public ::testing::WithParamInterface<OutputClicksCase> {};

TEST_P(OutputClicksDuringTheReadTest, GoOnceItIsOverUnlessAMessageCameBetween)
{
    const OutputClicksCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithFile(UnansweredReads("RSIO")
                                              + QStringList{QStringLiteral("--refusal-delay"), QStringLiteral("1500")},
                                          2));
    PatientFromNowOn();
    ASSERT_TRUE(ShowScreen(ScreenRemote));
    std::vector<QAbstractButton*> outputs;
    for (int output = 0; output < 3; ++output)
        outputs.push_back(Frame().findChild<QAbstractButton*>(ControlObjectName({Command4, output})));
    ASSERT_TRUE(std::ranges::none_of(outputs, [](const QAbstractButton* output) { return output == nullptr; }));
    if (!row.ModelReported) {
        QByteArray setup = TestDeviceSetup();
        setup[Line3Channel] = 'E'; // channel 5
        ASSERT_TRUE(device->setBlock(QStringLiteral("SIO"), NoSelector, setup));
        answers.Then(QMessageBox::Ok);
    }
    // The edit's read is the next command, and is refused once, late.
    LinkController& link = Session().Link;
    link.StopStatusPoll();
    ASSERT_TRUE(link.WaitForFreeLink());
    ASSERT_TRUE(device->refuse(1));
    const qsizetype from = ReceivedFrames().size();
    const int beeps = beeper.Beeps;
    const auto reading = [&] { return link.State().Reply().Kind == ReadKind::MachinePorts; };
    // Each click once the one before has been taken in, as a user clicks.
    std::size_t clicked = 0;
    QTimer clicker;
    clicker.setInterval(5);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (clicked < outputs.size() && reading() && !test::InputQueued())
            test::QueueClick(*outputs[clicked++]);
    });
    clicker.start();
    ASSERT_NO_FATAL_FAILURE(ChooseLine3Type(QStringLiteral("MD")));
    clicker.stop();
    ASSERT_EQ(clicked, outputs.size()) << "the read was over before the clicks";
    ASSERT_TRUE(WaitFor([&] { return !test::InputQueued() && !editor->HeldInputPending(); }, Patience));
    ASSERT_TRUE(Settled());
    LetTheLinkCatchUp();

    int carried = 0;
    for (int output = 0; output < 3; ++output)
        carried += isTrue(Image().RemoteSetup.OutPort[static_cast<std::size_t>(output)].OnOff);
    EXPECT_EQ(carried, row.Carried);
    EXPECT_EQ(Heard("CPON", from), row.Carried);
    EXPECT_EQ(beeper.Beeps - beeps, row.Beeps);
    EXPECT_EQ(answers.Seen().size(), row.ModelReported ? 2 : 3) << Seen();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Reads, OutputClicksDuringTheReadTest,
                         ::testing::Values(OutputClicksCase{"ModelReported", true, 3, 0},
                                           OutputClicksCase{"ModelNotReported", false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The whole write reads the device's model the same way, at start-up and at
// the connect dialog's Upload (start-up found no device: its version read
// went unanswered). Refused until the link gives up, the write ends off line,
// told once, and the device keeps its set-up.
enum class WholeWrite { StartUp, Upload };

struct WholeWriteCase {
    const char* Name;
    WholeWrite Way;
    int Refusals;
    bool Goes;
};

void PrintTo(const WholeWriteCase& c, std::ostream* os) { *os << c.Name; }

class WholeWriteReadTest : public DeviceProjectorCodeTest, public ::testing::WithParamInterface<WholeWriteCase> {};

TEST_P(WholeWriteReadTest, TheSetUpGoesWithTheDevicesOwnModelOnceTheReadIsAnswered)
{
    const WholeWriteCase& c = GetParam();
    const char model = DeviceSetup().at(ProjectorModel);
    QStringList told{SoundWarning};
    if (c.Way == WholeWrite::StartUp) {
        ASSERT_NO_FATAL_FAILURE(StartWithFile(RefusedReads(c.Refusals), c.Goes ? 1 : 2, c.Goes));
    } else {
        ASSERT_NO_FATAL_FAILURE(StartWithFile(UnansweredReads("RVER") + RefusedReads(c.Refusals), 1, false));
        ASSERT_FALSE(Session().OnLine());
        ASSERT_NO_FATAL_FAILURE(Connect(UploadButton, c.Goes ? 0 : 1));
        // The connect dialog stands between the two boxes.
        told = QStringList{CannotConnect, QStringLiteral("KDM-Q410T Manager"), SoundWarning};
    }
    if (!c.Goes)
        told << CannotConnect;
    EXPECT_TRUE(SeenBeginWith(told)) << Seen();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(Session().OnLine(), c.Goes);
    EXPECT_EQ(Heard("RSIO", 0), std::min(c.Refusals + 1, MaxRefusals + 1));
    EXPECT_EQ(TestDeviceSetup().at(Line3Type), c.Goes ? '5' : '0');
    EXPECT_EQ(TestDeviceSetup().at(ProjectorModel), model);
    EXPECT_EQ(Image().RemoteSetup.Projector.Code, NoProjectorCode);
    EXPECT_EQ(Image().RemoteSetup.Machine.Port[0].Type, 5);
}

INSTANTIATE_TEST_SUITE_P(Reads, WholeWriteReadTest,
                         ::testing::Values(WholeWriteCase{"StartUpRefusedOnce", WholeWrite::StartUp, 1, true},
                                           WholeWriteCase{"StartUpRefusedTwice", WholeWrite::StartUp, 2, true},
                                           WholeWriteCase{"StartUpRefusedUntilTheLinkGivesUp", WholeWrite::StartUp,
                                                          MaxRefusals + 1, false},
                                           WholeWriteCase{"UploadRefusedOnce", WholeWrite::Upload, 1, true},
                                           WholeWriteCase{"UploadRefusedTwice", WholeWrite::Upload, 2, true},
                                           WholeWriteCase{"UploadRefusedUntilTheLinkGivesUp", WholeWrite::Upload,
                                                          MaxRefusals + 1, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The device swapped, or its model changed on its panel, between two
// connections: the Upload reads the model again and sends the device's own,
// not the one read in the connection before.
TEST_F(DeviceProjectorCodeTest, AnUploadAfterDisconnectGoesWithTheSecondDevicesOwnModel)
{
    ASSERT_NO_FATAL_FAILURE(StartWithFile({}, 1));
    QByteArray setup = TestDeviceSetup();
    ASSERT_EQ(setup.at(Line3Type), '5');
    const char second = setup.at(ProjectorModel) == '2' ? '3' : '2';

    answers.Then(QMessageBox::Ok); // are you sure you want to disconnect?
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    setup[ProjectorModel] = second;
    setup[Line3Type] = '0';
    ASSERT_TRUE(device->setBlock(QStringLiteral("SIO"), NoSelector, setup));
    const qsizetype from = ReceivedFrames().size();
    ASSERT_NO_FATAL_FAILURE(Connect(UploadButton));

    EXPECT_TRUE(Session().OnLine());
    EXPECT_EQ(Heard("RSIO", from), 1);
    EXPECT_EQ(TestDeviceSetup().at(ProjectorModel), second);
    EXPECT_EQ(TestDeviceSetup().at(Line3Type), '5');
    EXPECT_EQ(Image().RemoteSetup.Projector.Code, NoProjectorCode);
}

// A device whose set-up reply the program cannot use (a CONTROL S channel
// the device does not have): the set-up cannot go. Each set-up edit reads
// the device once and tells so once, also one of the projector set-up alone
// (REMOTE POWER); a click on another REMOTE control sends its own command
// alone.
TEST_F(DeviceProjectorCodeTest, ASetUpThatCannotGoIsToldOncePerEditAndHoldsUpNothingElse)
{
    Session().Link.EndLink();
    device = std::make_unique<test::DeviceSimulator>(Options({}));
    QByteArray setup = device->block(QStringLiteral("SIO"), NoSelector);
    setup[Line3Channel] = 'E'; // channel 5
    ASSERT_TRUE(device->setBlock(QStringLiteral("SIO"), NoSelector, setup));
    answers.Then(QMessageBox::Ok); // the warning of a sudden sound
    answers.Then(QMessageBox::Ok); // the set-up not sent
    StartProgram(*device, {FilePath()});
    ASSERT_EQ(answers.Pending(), 0U) << Seen();
    ASSERT_EQ(answers.Seen().size(), 2) << Seen();
    EXPECT_TRUE(answers.Seen()[1].startsWith(QStringLiteral("KDM-Q410T Manager could not send 1 command"))) << Seen();

    qsizetype from = ReceivedFrames().size();
    answers.Then(QMessageBox::Ok);
    ASSERT_NO_FATAL_FAILURE(ChooseLine3Type(QStringLiteral("MD")));
    ASSERT_EQ(answers.Seen().size(), 3) << Seen();
    EXPECT_TRUE(answers.Seen()[2].startsWith(SetupNotSent)) << Seen();
    EXPECT_EQ(Heard("RSIO", from), 1);
    EXPECT_EQ(Heard("CSIO", from), 0);

    from = ReceivedFrames().size();
    QWidget* output = Shown<frmRemote>()->Control({Command4, 0});
    ASSERT_NE(output, nullptr);
    QTest::mouseClick(output, Qt::LeftButton);
    ASSERT_TRUE(Settled());
    LetTheLinkCatchUp();
    EXPECT_EQ(answers.Seen().size(), 3) << Seen();
    EXPECT_EQ(Heard("CPON1", from), 1);
    EXPECT_EQ(Heard("RSIO", from), 0);

    from = ReceivedFrames().size();
    answers.Then(QMessageBox::Ok);
    ASSERT_NO_FATAL_FAILURE(ChooseLine3Type(QStringLiteral("VTR4(DV)")));
    ASSERT_EQ(answers.Seen().size(), 4) << Seen();
    EXPECT_TRUE(answers.Seen()[3].startsWith(SetupNotSent)) << Seen();
    EXPECT_EQ(Heard("RSIO", from), 1);

    from = ReceivedFrames().size();
    QWidget* power = Shown<frmRemote>()->Control({Command5, 0});
    ASSERT_NE(power, nullptr);
    answers.Then(QMessageBox::Ok);
    QTest::mouseClick(power, Qt::LeftButton);
    ASSERT_TRUE(Settled()) << Seen();
    LetTheLinkCatchUp();
    ASSERT_EQ(answers.Seen().size(), 5) << Seen();
    EXPECT_TRUE(answers.Seen()[4].startsWith(SetupNotSent)) << Seen();
    EXPECT_EQ(Heard("RSIO", from), 1);
    EXPECT_EQ(Heard("CSIO", from), 0);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_TRUE(Session().OnLine());
}

} // namespace
} // namespace kdm
