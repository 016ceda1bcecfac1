// An Upload whose device goes away half way, its cable pulled while the
// program sends: the user is told the device cannot be reached, the program
// is off line, and the screen shows the editor's settings again, not the
// mutes the transfer held the device's inputs in meanwhile nor those of a
// stored scene on its way out, already while the user is told. One whose
// device falls silent at its last mute ends as the transfer does: the
// progress stands over every mute, and the first command after it is the one
// that finds the device gone. A connection that failed before it sent or
// read anything, also an Upload that the device cannot take, leaves the
// screen as it was.

#include "app/ui/dialog_progress.h"
#include "link/comm_log.h"
#include "link/write_commands.h"
#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/lamp.h"
#include "program/editor_application.h"
#include "support/device_simulator.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/text_entry.h"

#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kdm {
namespace {

using enum ControlArray;

// The Upload's version, projector and machine-type reads, its eight input
// mutes, the fader mode and the twenty scene headers are answered; the cable
// is pulled among the current settings that follow.
constexpr int AnsweredBeforePull = 40;

class UploadCutOffTest : public test::ProgramFixture {};

TEST_F(UploadCutOffTest, SaysTheDeviceIsGoneAndRedrawsTheScreenFromTheImage)
{
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // Disconnect's question
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    ASSERT_TRUE(std::ranges::none_of(Image().InputBlock.Channel,
                                     [](const InputChannel& input) { return isTrue(input.Switch[SwMuting]); }));

    // The device plugged in again, whose cable goes during the Upload.
    test::DeviceSimulator device({QStringLiteral("--version"), QStringLiteral("1.30"), QStringLiteral("--close-after"),
                                  QString::number(AnsweredBeforePull)});
    ASSERT_TRUE(device.isRunning());
    test::AttachLink(Session().Link, device);
    answers.Then(test::ConnectWith(UploadButton));
    answers.Then(QMessageBox::Ok); // the warning of a sudden sound
    answers.Then(QMessageBox::Ok); // the device cannot be reached
    RunMenu("OnLine");
    ASSERT_TRUE(device.waitForExit());

    EXPECT_TRUE(WaitFor([&] { return answers.Pending() == 0; }, Patience)) << "no message";
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_EQ(answers.Seen().size(), 4) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Seen()[3].startsWith(QStringLiteral("Unable to connect to KDM-Q410T.")))
        << answers.Seen()[3].toStdString();
    EXPECT_FALSE(Session().OnLine());
    const auto* lamp = Frame().findChild<Lamp*>(ControlObjectName({Shape10, 0}));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->Colour(), InactiveColour);
    for (int strip = MIC1; strip <= LINE4A; ++strip) {
        EXPECT_FALSE(isTrue(Image().InputBlock.Channel[static_cast<std::size_t>(strip)].Switch[SwMuting])) << strip;
        const auto* muting = Frame().findChild<ColourButton*>(ControlObjectName({Command12, strip}));
        ASSERT_NE(muting, nullptr);
        EXPECT_NE(muting->Colour(), LockOnColour) << "the MUTING button of input " << strip << " shows it muted";
    }
}

// The Upload's version, projector and machine-type reads, its eight input
// mutes, the fader mode, the twenty scene headers and the current settings
// to firmware 1.30 are answered, and every mute of them but the last.
constexpr int AnsweredBeforeLastMute = 1 + 1 + 1 + 8 + 1 + SceneCount + 58 + MuteNumberCount - 1;

TEST_F(UploadCutOffTest, DeviceSilentAtTheMutesEndsTheTransferWithOneMessage)
{
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // Disconnect's question
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());

    test::DeviceSimulator device({QStringLiteral("--version"), QStringLiteral("1.30"), QStringLiteral("--silent"),
                                  QStringLiteral("999"), QStringLiteral("--silent-after"),
                                  QString::number(AnsweredBeforeLastMute)});
    ASSERT_TRUE(device.isRunning());
    test::AttachLink(Session().Link, device);
    Session().Link.Timer1.setInterval(device.LinkReplyTimeout()); // the link runs already

    // Every frame the program sends, and whether the progress stood over it.
    struct Sent {
        QString Frame;
        bool UnderProgress;
    };
    QList<Sent> sent;
    CommLog& log = Session().Log;
    log.DebugMode = true;
    const auto watch = QObject::connect(&log, &CommLog::listChanged, [&](int list) {
        const QStringList& lines = log.List(list);
        if (list != SentTextList || lines.isEmpty() || lines.last().startsWith(QLatin1String("TIMEOUT")))
            return;
        const auto* progress = editor->MainWindow().findChild<DialogProgress*>();
        sent.append({lines.last(), progress && progress->isVisible()});
    });
    const qsizetype before = answers.Seen().size();
    answers.Then(test::ConnectWith(UploadButton));
    answers.Then(QMessageBox::Ok); // the warning of a sudden sound
    answers.Then(QMessageBox::Ok); // the device cannot be reached
    RunMenu("OnLine");
    QObject::disconnect(watch);

    EXPECT_EQ(answers.Pending(), 0U);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    const QStringList seen = answers.Seen().mid(before);
    ASSERT_EQ(seen.size(), 3) << seen.join(u'|').toStdString();
    EXPECT_TRUE(seen[2].startsWith(QStringLiteral("Unable to connect to KDM-Q410T."))) << seen[2].toStdString();
    EXPECT_FALSE(Session().OnLine());

    // The progress covers the mutes of the outputs, groups and speakers,
    // which only the transfer sends.
    for (int mute = MuteOfOutput; mute < MuteNumberCount; ++mute) {
        const QString code = QStringLiteral("CMUT") + QChar(u'0' + mute);
        const auto frames = std::ranges::count_if(sent, [&](const Sent& s) { return s.Frame.startsWith(code); });
        const auto covered = std::ranges::count_if(
            sent, [&](const Sent& s) { return s.Frame.startsWith(code) && s.UnderProgress; });
        EXPECT_GT(frames, 0) << code.toStdString() << " never went";
        EXPECT_EQ(covered, frames) << code.toStdString() << " went without the progress";
    }
    // After the transfer one command finds the device gone, and no other goes.
    const auto lastCovered = std::find_if(sent.rbegin(), sent.rend(), [](const Sent& s) { return s.UnderProgress; });
    ASSERT_NE(lastCovered, sent.rend());
    QStringList after;
    for (auto it = lastCovered.base(); it != sent.end(); ++it)
        after << it->Frame;
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(after.count(after.first()), after.size()) << after.join(u' ').toStdString();
}

// How the link goes while the working records hold stored scene 2 on its way
// out and the input strips muted: the cable pulled among scene 2's commands,
// which is told in message 1, or the system going to sleep, which takes the
// program off line as Disconnect does.
enum class LinkGoes { CablePulled, SystemSleeps };

void PrintTo(LinkGoes how, std::ostream* os) { *os << (how == LinkGoes::CablePulled ? "CablePulled" : "SystemSleeps"); }

// Scene 2 is sent after the twenty scene headers.
constexpr int AnsweredInSceneTwo = 32 + 10;

// The muting switches of every input and output channel.
std::vector<bool> Mutes(const ParameterImage& image)
{
    std::vector<bool> mutes;
    for (const InputChannel& input : image.InputBlock.Channel)
        mutes.push_back(isTrue(input.Switch[SwMuting]));
    for (const OutputChannel& output : image.OutputBlock.Channel)
        mutes.push_back(isTrue(output.Switch[SwOutMuting]));
    return mutes;
}

class UploadGoneMidSceneTest : public test::ProgramFixture, public ::testing::WithParamInterface<LinkGoes> {
protected:
    // What the screen and the working records show now: the MUTING buttons
    // shown muted (none should be), and whether the mutes are the current ones.
    void LookAtTheScreen()
    {
        looked = true;
        settingsCurrent = Mutes(Image()) == currentMutes;
        for (const ControlRef muting :
             {ControlRef{Command12, MIC1}, ControlRef{Command12, LINE4A}, ControlRef{Command10, 0}}) {
            const auto* button = Frame().findChild<ColourButton*>(ControlObjectName(muting));
            if (!button || button->Colour() == LockOnColour)
                shownMuted.push_back(ControlObjectName(muting).toStdString());
        }
    }

    std::vector<bool> currentMutes;
    bool looked = false;
    bool settingsCurrent = false;
    std::vector<std::string> shownMuted;
};

TEST_P(UploadGoneMidSceneTest, ShowsTheCurrentSettingsOnceOffLine)
{
    const LinkGoes how = GetParam();
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // Disconnect's question
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());
    // Scene 2 stored with every input and OUTPUT 1 muted; the current settings mute nothing.
    ParameterImage& image = Image();
    SceneBlock scene = image.SceneMemory[0];
    for (InputChannel& input : scene.InputBlock.Channel)
        input.Switch[SwMuting] = True;
    scene.OutputBlock.Channel[0].Switch[SwOutMuting] = True;
    image.SceneMemory[2] = scene;
    image.SceneEmpty[1] = False;
    currentMutes = Mutes(image);
    ASSERT_TRUE(std::ranges::none_of(currentMutes, std::identity{}));

    QStringList options{QStringLiteral("--version"), QStringLiteral("1.30")};
    if (how == LinkGoes::CablePulled)
        options << QStringLiteral("--close-after") << QString::number(AnsweredInSceneTwo);
    test::DeviceSimulator device(options);
    ASSERT_TRUE(device.isRunning());
    test::AttachLink(Session().Link, device);
    answers.Then(test::ConnectWith(UploadButton));
    answers.Then(QMessageBox::Ok); // the warning of a sudden sound
    QTimer sleep;
    if (how == LinkGoes::CablePulled) {
        answers.Then([this](QWidget& window) {
            // The device cannot be reached: what stands behind the box meanwhile.
            LookAtTheScreen();
            auto* box = qobject_cast<QMessageBox*>(&window);
            ASSERT_NE(box, nullptr);
            box->button(QMessageBox::Ok)->click();
        });
    } else {
        // The system goes to sleep while scene 2 passes through the working records.
        QObject::connect(&sleep, &QTimer::timeout, [&] {
            if (!isTrue(Image().OutputBlock.Channel[0].Switch[SwOutMuting]))
                return;
            sleep.stop();
            Session().Link.OnSystemEvent();
            LookAtTheScreen();
        });
        sleep.start(0);
    }
    RunMenu("OnLine");
    if (how == LinkGoes::CablePulled)
        ASSERT_TRUE(device.waitForExit());

    EXPECT_TRUE(WaitFor([&] { return answers.Pending() == 0; }, Patience)) << "no message";
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_FALSE(Session().OnLine());
    ASSERT_TRUE(looked) << "the link did not go while scene 2 was on its way";
    EXPECT_TRUE(settingsCurrent) << "the working records held other mutes once off line";
    EXPECT_TRUE(shownMuted.empty()) << "shown muted once off line: " << ::testing::PrintToString(shownMuted);
    EXPECT_EQ(Mutes(Image()), currentMutes);
}

INSTANTIATE_TEST_SUITE_P(DuringSceneTwo, UploadGoneMidSceneTest,
                         ::testing::Values(LinkGoes::CablePulled, LinkGoes::SystemSleeps),
                         [](const ::testing::TestParamInfo<LinkGoes>& info) {
                             return info.param == LinkGoes::CablePulled ? std::string("CablePulled")
                                                                        : std::string("SystemSleeps");
                         });

// How a connection fails before anything is sent or read, after a dialog
// whose transfer went through: the port, the version read, or the check of
// what an Upload would send against what the device takes.
enum class NeverOpened { PortWillNotOpen, VersionUnanswered, ProjectorRefused, MachineTypeRefused };

struct NeverOpenedCase {
    const char* Name;
    Integer Earlier; // the button of that dialog, its result left from before
    NeverOpened How;
    const char* Told; // the start of the last message
};

void PrintTo(const NeverOpenedCase& c, std::ostream* os) { *os << c.Name; }

constexpr char CannotConnect[] = "Unable to connect to KDM-Q410T.";

const NeverOpenedCase NeverOpenedCases[] = {
    {"PortWillNotOpenAfterAnUpload", UploadButton, NeverOpened::PortWillNotOpen, CannotConnect},
    {"VersionUnansweredAfterAnUpload", UploadButton, NeverOpened::VersionUnanswered, CannotConnect},
    {"PortWillNotOpenAfterADownload", DownloadButton, NeverOpened::PortWillNotOpen, CannotConnect},
    {"ProjectorRefusedAfterAnUpload", UploadButton, NeverOpened::ProjectorRefused,
     "Your projector protocol is not supported."},
    {"MachineTypeRefusedAfterAnUpload", UploadButton, NeverOpened::MachineTypeRefused,
     "Your machine types of machine control are not supported."},
};

// Above what the simulator's firmware 1.30 knows: projector protocols up to 9, machine types up to 11.
constexpr Integer UnknownProjectorProtocol = 10;
constexpr Integer UnknownMachineType = 12;

class ConnectionNeverOpenedTest : public test::ProgramFixture, public ::testing::WithParamInterface<NeverOpenedCase> {};

TEST_P(ConnectionNeverOpenedTest, LeavesTheNameAndFilterMadeReadyForTheNextStore)
{
    const NeverOpenedCase& row = GetParam();
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Ok); // Disconnect's question
    RunMenu("OffLine");
    answers.Then(test::ConnectWith(row.Earlier));
    if (row.Earlier == UploadButton)
        answers.Then(QMessageBox::Ok); // the warning of a sudden sound
    RunMenu("OnLine");
    ASSERT_TRUE(Session().OnLine());
    answers.Then(QMessageBox::Ok); // Disconnect's question
    RunMenu("OffLine");
    ASSERT_FALSE(Session().OnLine());

    // SCENE with a name and a recall filter chosen for the next STORE.
    const QByteArray storedName = "OLD     ";
    std::copy_n(storedName.constData(), storedName.size(), Image().SceneHeader.SceneTable[3].Name.begin());
    ASSERT_TRUE(SelectStoredScene(4));
    editor->MainWindow().activateWindow(); // back from the dialogs
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
    auto* name = Frame().findChild<QWidget*>(ControlObjectName({Text1, 0}));
    ASSERT_NE(name, nullptr);
    test::SelectWholeText(*name);
    test::TypeCharacters(*name, QStringLiteral("NEXT"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(test::BoxText(*name).toStdString(), "NEXT");
    auto* filter = Frame().findChild<ColourButton*>(ControlObjectName({Command6, 0}));
    ASSERT_NE(filter, nullptr);
    const RgbColour stored = filter->Colour();
    QTest::mouseClick(filter, Qt::LeftButton);
    const RgbColour chosen = filter->Colour();
    ASSERT_NE(chosen, stored);

    std::optional<test::DeviceSimulator> silent;
    switch (row.How) {
    case NeverOpened::PortWillNotOpen:
        Session().Link.SetPortPath(dir.filePath(QStringLiteral("ttyUSB9")));
        break;
    case NeverOpened::VersionUnanswered:
        silent.emplace(QStringList{QStringLiteral("--version"), QStringLiteral("1.30"), QStringLiteral("--silent"),
                                   QStringLiteral("99"), QStringLiteral("--silent-on"), QStringLiteral("RVER")});
        ASSERT_TRUE(silent->isRunning());
        test::AttachLink(Session().Link, *silent);
        Session().Link.Timer1.setInterval(silent->LinkReplyTimeout()); // the link runs already
        break;
    case NeverOpened::ProjectorRefused:
        Image().RemoteSetup.Projector.Code = UnknownProjectorProtocol;
        break;
    case NeverOpened::MachineTypeRefused:
        Image().RemoteSetup.Machine.Port[2].Type = UnknownMachineType;
        break;
    }
    answers.Then(test::ConnectWith(UploadButton)).Then(QMessageBox::Ok); // the reason it ends
    RunMenu("OnLine");

    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    ASSERT_FALSE(answers.Seen().isEmpty());
    EXPECT_TRUE(answers.Seen().back().startsWith(QLatin1String(row.Told))) << answers.Seen().back().toStdString();
    EXPECT_FALSE(Session().OnLine());
    EXPECT_EQ(test::BoxText(*name).toStdString(), "NEXT");
    EXPECT_EQ(filter->Colour(), chosen) << "the recall filter shows the stored scene's again";
}

INSTANTIATE_TEST_SUITE_P(Failures, ConnectionNeverOpenedTest, ::testing::ValuesIn(NeverOpenedCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
