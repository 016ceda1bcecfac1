/*
 * Runs the editor in a temporary folder against a simulated device and works it through its own
 * widgets. SetUp installs the files the program starts from, then StartProgram goes through
 * Launch, which replaces any earlier editor, and waits for the link and an active window. The free
 * functions build answers that ModalAnswers runs on a modal window when it appears, so a test
 * queues them before the step that opens the window. Checks compare the editor's image with the
 * simulator's state or read the simulator's traffic log, which exists only when logging was asked
 * for.
 */
#include "support/program_fixture.h"

#include "app/parameter_file.h"
#include "app/ui/frm_on_line.h"
#include "app/ui/frm_open.h"
#include "eq/ui/feedback_setup_dialogs.h"
#include "link/read_commands.h"
#include "model/scene_sections.h"
#include "navigation/ui/screen_frame.h"
#include "scenes/ui/frm_remote.h"
#include "scenes/ui/frm_userdefine.h"
#include "screens/ui/frm_copy.h"
#include "support/device_values.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace kdm::test {

bool TypeOverName(QLineEdit& box, const QString& text)
{
    box.setFocus(Qt::MouseFocusReason);
    // Keys sent before the name is selected would be added to it instead of replacing it. An empty
    // box never meets the condition and gives false once Patience has run out.
    if (!QTest::qWaitFor([&] { return !box.text().isEmpty() && box.selectedText() == box.text(); },
                         ProgramFixture::Patience))
        return false;
    QTest::keyClicks(&box, text);
    return true;
}

const std::array<NamedScreen, 9> EditorScreens{{
    {"Block", ScreenBlock},   {"Input", ScreenInput},   {"InputEq", ScreenInputEq},
    {"Routing", ScreenRouting}, {"Output", ScreenOutput}, {"OutputEq", ScreenOutputEq},
    {"Remote", ScreenRemote}, {"GroupFader", ScreenGroupFader}, {"Scene", ScreenScene},
}};

// GoogleTest makes this part of the test's name, so an entry added to the table needs a unique
// name of letters, digits and underscores.
std::string ScreenCaseName(const ::testing::TestParamInfo<NamedScreen>& info) { return info.param.Name; }
void PrintTo(const NamedScreen& screen, std::ostream* os) { *os << screen.Name; }

ModalAnswers::Answer ConnectWith(Integer button)
{
    return [button](QWidget& window) {
        auto* dialog = qobject_cast<frmOnLine*>(&window);
        // A fatal assertion leaves only this lambda: no button is clicked, and the window stays
        // open for ModalAnswers to close and count as unexpected.
        ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
        dialog->Command1.at(static_cast<std::size_t>(button))->click();
    };
}

ModalAnswers::Answer ChooseMicOne()
{
    return [](QWidget& window) {
        auto* dialog = qobject_cast<FrmSet*>(&window);
        ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
        dialog->Check1[0]->setChecked(true);
        dialog->OK->click();
    };
}

ModalAnswers::Answer CopyMicOneToMicTwo()
{
    return [](QWidget& window) {
        auto* dialog = dynamic_cast<frmCopy*>(&window);
        ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
        // The controls are found by object name: "Check1_" followed by the value of MIC2 is the
        // target's box.
        QTest::mouseClick(dialog->findChild<QCheckBox*>(QStringLiteral("Check1_%1").arg(MIC2)), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    };
}

ParameterImage FileAsShown(const QString& path, const ParameterImage& shown)
{
    ImageStore store;
    EquipmentTables tables;
    // A result that tests true means the load failed. The check is not fatal, because a function
    // that returns a value cannot use ASSERT, so the caller still gets whatever image the store
    // holds.
    EXPECT_FALSE(LoadParameterFile(store, {tables, {}}, true, path)) << path.toStdString();
    ParameterImage& file = store.Image;
    // The recall comes before the meters are copied, so that the shown meters are the last values
    // written.
    RecallCurrentScene(file);
    for (std::size_t k = 0; k < file.InputBlock.Channel.size(); ++k)
        file.InputBlock.Channel[k].Meter = shown.InputBlock.Channel[k].Meter;
    for (std::size_t k = 0; k < file.OutputBlock.Channel.size(); ++k)
        file.OutputBlock.Channel[k].Meter = shown.OutputBlock.Channel[k].Meter;
    // file refers into the local store; returning by value copies the image out before the store
    // is destroyed.
    return file;
}

ModalAnswers::Answer ChooseFile(const QString& name, int scene)
{
    return [name, scene](QWidget& window) {
        auto* dialog = qobject_cast<frmOpen*>(&window);
        ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
        // Only the whole name matches, so "a.i4t" does not find "aa.i4t".
        const QList<QListWidgetItem*> items = dialog->File1->findItems(name, Qt::MatchExactly);
        if (items.size() != 1) {
            ADD_FAILURE() << name.toStdString() << " is not listed";
            dialog->reject();
            // With an empty list items[0] below would not exist, so the answer ends here, with the
            // dialog already rejected.
            return;
        }
        // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not
        // to the list widget itself.
        QTest::mouseClick(dialog->File1->viewport(), Qt::LeftButton, {}, dialog->File1->visualItemRect(items[0]).center());
        if (scene > 0) {
            // Down from the scene the file's click chose, a scene a key, as the keyboard chooses.
            dialog->Combo1->setFocus();
            // Scene 3 is row 2: from row 0 the loop presses Down twice. It only moves down, so a
            // start beyond the row presses nothing and fails the check below.
            while (dialog->Combo1->currentIndex() < scene - 1) {
                const int before = dialog->Combo1->currentIndex();
                QTest::keyClick(dialog->Combo1, Qt::Key_Down);
                // A key that leaves the row unchanged would do so again, so the loop stops here
                // instead of running for ever.
                if (dialog->Combo1->currentIndex() == before)
                    break;
            }
            EXPECT_EQ(dialog->Combo1->currentIndex(), scene - 1) << "scene " << scene << " cannot be chosen";
        }
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    };
}

ModalAnswers::Answer SaveUnder(const QString& name)
{
    return [name](QWidget& window) {
        auto* dialog = qobject_cast<frmOpen*>(&window);
        ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
        dialog->Text2->setFocus();
        QTest::keyClicks(dialog->Text2, name);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    };
}

ProgramFixture::ProgramFixture(QStringList simulatorOptions) : simulator(simulatorOptions) {}

ProgramFixture::ProgramFixture(bool logTraffic, const QStringList& moreOptions)
    : simulator(DefaultOptions() + moreOptions
                + (logTraffic ? QStringList{QStringLiteral("--log"), TrafficLog()} : QStringList{}))
{
}

void ProgramFixture::SetUp()
{
    InstallProgramFiles();
    StartProgram(simulator, {});
}

void ProgramFixture::InstallProgramFiles()
{
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"Initial.i4t", "factory.i4t"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(KDM_BIN_DIR "/") + QLatin1String(name), dir.filePath(QLatin1String(name))));
}

bool ProgramFixture::Launch(const QString& port, int replyTimeoutMs, const QStringList& arguments)
{
    // The program before holds the single-instance lock and the main window until it goes.
    editor.reset();
    // Objects handed to deleteLater() go only when an event loop takes them, and none need run
    // between two programs, so they are flushed by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The port has to be in the environment before the editor is made and started.
    qputenv("KDM_Q410T_PORT", port.toLocal8Bit());
    editor = std::make_unique<EditorApplication>(dir.path(), dir.path(), &beeper);
    editor->Session().Link.SetReplyTimeout(replyTimeoutMs);
    // A failed Start gives false without the wait; a started program has up to 30 seconds to show
    // a screen.
    return editor->Start(arguments) && WaitFor([&] { return editor->ShownScreen() != nullptr; }, 30000);
}

void ProgramFixture::StartProgram(DeviceSimulator& device, const QStringList& arguments)
{
    ASSERT_TRUE(device.isRunning());
    ASSERT_TRUE(Launch(device.portPath(), device.LinkReplyTimeout(), arguments));
    // Launch promises a screen only, and a program without a device shows one too, so the link is
    // awaited separately.
    ASSERT_TRUE(WaitFor([&] { return Session().OnLine(); }, Patience));
    // Active as the user sees it, so that a click gives the focus where it would.
    editor->MainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
}

void ProgramFixture::StartOffLine(const QStringList& arguments, const QString& port)
{
    // The default path lies in the test's own folder, so that no serial port of the machine is
    // opened by chance. With no simulator to name a reply time-out, ReplyTimeoutMs is used.
    ASSERT_TRUE(Launch(port.isEmpty() ? dir.filePath(QStringLiteral("ttyUSB9")) : port, ReplyTimeoutMs, arguments));
}

void ProgramFixture::StartLosing(DeviceSimulator& device, const QStringList& arguments)
{
    ASSERT_TRUE(device.isRunning());
    // StartProgram's waits for the link and the active window are left out, as a device lost
    // during start-up might never let the first one end.
    ASSERT_TRUE(Launch(device.portPath(), device.LinkReplyTimeout(), arguments));
}

void ProgramFixture::TearDown()
{
    // TearDown also runs after a SetUp that failed before an editor was made. The editor outlives
    // this call and is destroyed before the simulator, being declared after it.
    if (editor)
        editor->Session().Link.EndLink();
    qunsetenv("KDM_Q410T_PORT");
}

bool ProgramFixture::ShowScreen(Integer screen)
{
    // Frame() dereferences the shown screen, so the null test must come first. A screen already on
    // display is not asked for again, but the wait below still applies.
    if (!editor->ShownScreen() || Frame().Id() != screen)
        editor->Navigator().ShowScreen(screen);
    // The main window shows a new screen from its event loop.
    return WaitFor([&] { return editor->ShownScreen() && Frame().Id() == screen && Frame().isVisible(); }, Patience);
}

bool ProgramFixture::SelectStoredScene(int scene)
{
    // Scenes count from 1 and the array from 0: scene 20 is index 19. Only the flag changes, not
    // what the scene holds.
    Image().SceneEmpty[static_cast<std::size_t>(scene - 1)] = False;
    if (!ShowScreen(ScreenScene))
        return false;
    QTest::mouseClick(Frame().findChild<QWidget*>(ControlObjectName({ControlArray::Command3, scene - 1})), Qt::LeftButton);
    return Image().SceneHeader.CurrentScene == scene;
}

void ProgramFixture::RunMenu(const char* item)
{
    QAction* action = nullptr;
    // The match is on the object name, not on the text shown. Where several actions share the
    // name, the last enabled one is taken.
    for (auto* candidate : editor->MainWindow().menuBar()->findChildren<QAction*>(QString::fromLatin1(item)))
        if (candidate->isEnabled())
            action = candidate;
    ASSERT_NE(action, nullptr) << item;
    // trigger() runs the command before it returns, so answers for any modal window it opens must
    // be queued beforehand.
    action->trigger();
}

void ProgramFixture::ChooseUserDefineProjector()
{
    ASSERT_TRUE(ShowScreen(ScreenRemote));
    QComboBox* projector = Shown<frmRemote>()->Combo(ProjectorCombo);
    const int userDefine = projector->findText(QStringLiteral("USER DEFINE"));
    ASSERT_GE(userDefine, 0);
    projector->setCurrentIndex(userDefine);
    // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so it is
    // emitted here for the handlers that listen to it.
    emit projector->activated(userDefine);
}

void ProgramFixture::InUserDefineEditor(const std::function<void(frmUserdefine&, ModalAnswers&)>& work)
{
    ChooseUserDefineProjector();
    // A fatal failure in the helper returns only from the helper; this check stops the work here
    // as well.
    ASSERT_FALSE(HasFatalFailure());
    auto* button = Frame().findChild<QAbstractButton*>(ControlObjectName({ControlArray::UserdefineButton, 0}));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(WaitFor([&] { return button->isEnabled(); }, Patience));

    ModalAnswers answers;
    bool worked = false;
    answers.Then([&](QWidget& window) {
        // This editor is the dialog and hides the fixture's member of the same name.
        auto* editor = qobject_cast<frmUserdefine*>(&window);
        ASSERT_NE(editor, nullptr) << window.windowTitle().toStdString();
        // answers is passed on so that work can queue replies for windows opened over the editor
        // while this answer is still running.
        work(*editor, answers);
        worked = true;
        editor->ExitButton->click();
    });
    // The checks that follow count on the click returning only after the modal editor has closed.
    // worked stays false if the editor never came up or another window took its answer.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(worked);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
}

QStringList ProgramFixture::ExitSayingYesToEverything()
{
    ModalAnswers answers;
    // More than Exit can ask: the save question, the overwrite question, the file dialog.
    for (int i = 0; i < 4; ++i)
        answers.Then(Affirm());
    // The spy is set before the menu item runs, since the signal would be emitted during it.
    QSignalSpy ended(&Session().Link, &LinkController::programEnd);
    RunMenu("Exit");
    EXPECT_EQ(ended.count(), 0) << "the program ended; asked: " << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    return answers.Seen();
}

QList<HeardFrame> ProgramFixture::HeardFrames() const
{
    QFile file(TrafficLog());
    QList<HeardFrame> heard;
    // A run without logging has no file, so an empty list can also mean that nothing was logged.
    if (!file.open(QIODevice::ReadOnly))
        return heard;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // A line holds the time, the direction and then the bytes in hex: "12.5 rx 52 41 53 54 0d"
        // becomes the frame RAST at 12.5 ms, its carriage return trimmed.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        const QByteArray bytes = QByteArray::fromHex(fields.mid(2).join());
        if (fields[1] == "rx")
            heard.append({fields[0].toDouble(), bytes.trimmed(), {}});
        else if (fields[1] == "tx" && !heard.isEmpty() && heard.back().Answer.isEmpty())
            heard.back().Answer = bytes;
    }
    return heard;
}

QList<QByteArray> ProgramFixture::ReceivedFrames() const
{
    QList<QByteArray> frames;
    for (const HeardFrame& h : HeardFrames())
        frames.append(h.Frame);
    return frames;
}

QList<QByteArray> ProgramFixture::WritesReceivedSince(qsizetype from) const
{
    QList<QByteArray> writes;
    const QList<QByteArray> frames = ReceivedFrames();
    // from counts all frames, reads included, so it is a size of ReceivedFrames() taken earlier,
    // not a number of writes.
    for (qsizetype i = from; i < frames.size(); ++i)
        if (frames[i].startsWith('C'))
            writes.append(frames[i]);
    return writes;
}

QStringList ProgramFixture::BlocksDifferingFromTheDevice(const HalfSteps& halfSteps)
{
    // Rounded, not cut off: in double arithmetic 1.15 * 100 falls just below 115 and would become
    // 114.
    const int hundredths = qRound(Session().FirmwareVersion() * 100);
    // The comparison is with the fixture's own simulator, even when StartProgram was given another
    // device.
    return ValuesDifferingFromTheDevice(Image(), simulator.state(), hundredths, halfSteps);
}

QStringList ProgramFixture::BlockDifferingFromTheDevice(const QString& stem, char selector)
{
    const QString key = stem + u' ' + QLatin1Char(selector);
    QStringList lines = BlocksDifferingFromTheDevice();
    // The space or colon after the key ends the match: for "IM1" and '0', "IM1 0:" and "IM1 0 "
    // stay, while a line starting "IM1 01" goes.
    lines.removeIf([&](const QString& line) { return !line.startsWith(key + u' ') && !line.startsWith(key + u':'); });
    return lines;
}

qsizetype ProgramFixture::IndexOf(const QList<QByteArray>& frames, const QByteArray& start, qsizetype from)
{
    for (qsizetype i = from; i < frames.size(); ++i)
        if (frames[i].startsWith(start))
            return i;
    return -1;
}

bool ProgramFixture::StatusReplyOnItsWay()
{
    const CommRecord& reply = Session().Link.State().Reply();
    return isTrue(reply.Active) && reply.Kind == ReadKind::Status;
}

void ProgramFixture::LetTheLinkCatchUp()
{
    const qsizetype from = ReceivedFrames().size();
    ASSERT_TRUE(WaitFor(
        [&] {
            const QList<QByteArray> frames = ReceivedFrames();
            const qsizetype first = IndexOf(frames, "RAST", from);
            // The first status read may have been under way when the wait began; the second was
            // sent after it. Without the traffic log no frame is ever found and the wait fails.
            return first >= 0 && IndexOf(frames, "RAST", first + 1) >= 0;
        },
        Patience))
        << "no two status reads came";
}

bool ProgramFixture::WaitFor(const std::function<bool()>& condition, int ms)
{
    const QDeadlineTimer deadline(ms);
    // The condition is asked again and again, and once more after the loop, so it should change
    // nothing. The last call lets a state reached in the final round still count.
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // A screen left is deleted later, which a test's own loop never reaches.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return condition();
}

} // namespace kdm::test
