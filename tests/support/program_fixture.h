#pragma once

// The whole program, started as main() starts it, against the device
// simulator: on line once SetUp returns, its screen shown.

#include "program/editor_application.h"
#include "support/counting_beeper.h"
#include "support/device_simulator.h"
#include "support/device_values.h"
#include "support/modal_answers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QLineEdit;

namespace kdm {
class ScreenFrame;
class frmUserdefine;
}

namespace kdm::test {

// Types text over the name a box shows, as the user does: the box selects its
// name once it has the focus, and the typing replaces it. False when the box
// never selected a name.
bool TypeOverName(QLineEdit& box, const QString& text);

// An editor screen as a case of a test run on every screen.
struct NamedScreen {
    const char* Name;
    Integer Id;
};
// The nine editor screens, named for the cases' names.
extern const std::array<NamedScreen, 9> EditorScreens;
std::string ScreenCaseName(const ::testing::TestParamInfo<NamedScreen>& info);
void PrintTo(const NamedScreen& screen, std::ostream* os);

// Answers the connect dialog with its button: UploadButton, DownloadButton or CancelButton.
ModalAnswers::Answer ConnectWith(Integer button);

// Answers the feedback-reducer set-up's choice with MIC 1/WL 1 ticked and OK.
ModalAnswers::Answer ChooseMicOne();

// Answers the copy dialog: MIC 1 (the INPUT screen's first source) to MIC 2.
ModalAnswers::Answer CopyMicOneToMicTwo();

// The parameter file at path read as Open reads it, with the meters of shown:
// the meters read the device's signal at a moment, and a file keeps none.
ParameterImage FileAsShown(const QString& path, const ParameterImage& shown);

// Answers the file dialog as the user does: the file clicked in its list
// (Open Scene takes scene 1 with it, or the scene, 1 to 20, chosen in its
// list), then OK. A file not listed is a failure; a dialog the choice leaves
// open is then cancelled.
ModalAnswers::Answer ChooseFile(const QString& name, int scene = 0);

// Answers the file dialog in a save mode as the user does: the name typed
// into the folder it opened in, then Save.
ModalAnswers::Answer SaveUnder(const QString& name);

// A frame the simulator heard, when (ms into its run), and what it answered
// (nothing for none).
struct HeardFrame {
    double Ms = 0;
    QByteArray Frame;
    QByteArray Answer;
};

class ProgramFixture : public ::testing::Test {
public:
    // How long to wait for what the program is expected to bring about: long
    // enough for a machine kept busy by other work, and only spent on a failure.
    static constexpr int Patience = 20000;

protected:
    explicit ProgramFixture(QStringList simulatorOptions = DefaultOptions());
    // With logTraffic the simulator writes every frame to TrafficLog();
    // moreOptions follow the default ones.
    explicit ProgramFixture(bool logTraffic, const QStringList& moreOptions = {});

    static QStringList DefaultOptions() { return {QStringLiteral("--version"), QStringLiteral("1.30")}; }
    QString TrafficLog() const { return dir.filePath(QStringLiteral("devicesim.log")); }
    // The frames the simulator has heard, in order (with logTraffic only).
    QList<HeardFrame> HeardFrames() const;
    // The frames the simulator has received, as text without the carriage
    // return, in order (with logTraffic only).
    QList<QByteArray> ReceivedFrames() const;
    // The write frames among them (every frame but the reads), from `from` on.
    QList<QByteArray> WritesReceivedSince(qsizetype from) const;
    // The first of frames from `from` on that starts with `start`; -1 for none.
    static qsizetype IndexOf(const QList<QByteArray>& frames, const QByteArray& start, qsizetype from = 0);

    void SetUp() override;
    void TearDown() override;
    // The program's folder as installed: the start-up file and the factory file.
    void InstallProgramFiles();

    // Starts the program in the folder against device, with arguments as its
    // command line: on line, its screen shown and its window active, once it
    // returns. A program
    // started before goes first; it must have ended its link.
    void StartProgram(DeviceSimulator& device, const QStringList& arguments);
    // Starts the program in the folder with no device at its port, with
    // arguments as its command line; its first screen is shown once it
    // returns, start-up's messages answered by the test. port is the path
    // KDM_Q410T_PORT names; by default one where nothing is.
    void StartOffLine(const QStringList& arguments, const QString& port = QString());
    // Starts the program against device as StartProgram does, for a device
    // lost during start-up: its first screen is shown once it returns, on
    // line or not, start-up's messages answered by the test.
    void StartLosing(DeviceSimulator& device, const QStringList& arguments);

    // Handles events until condition holds or ms have passed.
    static bool WaitFor(const std::function<bool()>& condition, int ms);
    LinkSession& Session() { return editor->Session(); }
    // The link awaits a status reply that is on its way.
    bool StatusReplyOnItsWay();
    // Waits until the device has answered two more status reads: a command
    // queued before them has reached it by then.
    void LetTheLinkCatchUp();
    // The screen on display, when it is a Screen; the main window shows a
    // new screen from its event loop.
    template <typename Screen>
    Screen* Shown() const
    {
        auto* screen = qobject_cast<Screen*>(editor->ShownScreen());
        return screen && screen->isVisible() ? screen : nullptr;
    }
    ParameterImage& Image() { return editor->Session().Store.Image; }
    // The fields in which the simulator holds other settings than the editor
    // shows, at the firmware the session read, one line each: the device's
    // blocks read by the test into values (ValuesDifferingFromTheDevice), so
    // that a command never built shows too; the device keeps the half steps
    // the test names and no others. Empty when the two agree.
    QStringList BlocksDifferingFromTheDevice(const HalfSteps& halfSteps = {});
    // The same for one block: "IM1", '0' is MIC 1 of the current settings.
    QStringList BlockDifferingFromTheDevice(const QString& stem, char selector = '0');
    ScreenFrame& Frame() const { return *editor->ShownScreen(); }
    // Shows screen as a launcher does, and waits until it stands.
    bool ShowScreen(Integer screen);
    // Marks scene (1 to 20) stored, shows SCENE and selects the scene by a
    // click on its button; false when it is not selected then.
    bool SelectStoredScene(int scene);
    // Chooses the enabled menu item of that name on the screen shown, as a
    // click on it does; the item's command has run when it returns.
    void RunMenu(const char* item);
    // Shows REMOTE and chooses the projector USER DEFINE in its list, as the user does.
    void ChooseUserDefineProjector();
    // The projector command set's editor, opened as the user does: USER
    // DEFINE chosen on REMOTE, then the screen's button. work runs while the
    // editor stands, modal, and adds the answers for what it brings up; EXIT
    // closes the editor after it.
    void InUserDefineEditor(const std::function<void(frmUserdefine&, ModalAnswers&)>& work);
    // File > Exit with every question answered yes and the file dialog closed
    // unused, as a user who wants to keep everything does. Returns what was
    // asked; the save cancelled in the dialog keeps the program running, or
    // the test has failed.
    QStringList ExitSayingYesToEverything();

    UnaskedModals unasked;
    // The program's beeps, counted for the whole test.
    CountingBeeper beeper;
    QTemporaryDir dir; // made before the simulator, which may log into it
    DeviceSimulator simulator;
    std::unique_ptr<EditorApplication> editor;

private:
    // Starts the program in the folder with KDM_Q410T_PORT at port; true once
    // its first screen is shown.
    bool Launch(const QString& port, int replyTimeoutMs, const QStringList& arguments);
};

} // namespace kdm::test
