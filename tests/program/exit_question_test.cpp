// Whether closing the program asks to save, after each way the working
// settings can change or come to match a file or a fresh start, on line and
// off line: it asks exactly when the user changed them since the last Open,
// Save, New, Factory Preset, Download or start (an edit, a scene taken from a
// file or from the scene memory, a scene stored or cleared, a user-defined set
// opened from its file), never for what a transfer to or from the device did
// on its own; a Download that gave commands up or was cut off leaves settings
// that match nothing: no file, and the question. Open, New, Factory Preset and
// Download ask the same question before they replace changed settings. Yes
// saves what the screen shows; a save that failed or was cancelled keeps the
// program running and keeps the replacing commands from replacing the
// settings, and a failed Factory Preset keeps the settings and their file.

#include "app/parameter_file.h"
#include "app/startup.h"
#include "app/ui/frm_open.h"
#include "model/projector_tables.h"
#include "model/scene_sections.h"
#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "scenes/scene_screen.h"
#include "scenes/ui/frm_open_user_define.h"
#include "scenes/ui/frm_userdefine.h"
#include "scenes/user_define.h"
#include "support/device_simulator.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/sample_image.h"
#include "support/shown_again.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <string_view>

namespace kdm {
namespace {

using enum ControlArray;

constexpr char JobFile[] = "job.q4t";
constexpr char SetFile[] = "set.pj4";
// A folder under the name the failing save chooses: no file can be written there.
constexpr char BlockedName[] = "blocked";
constexpr int StoredScene = 1;
constexpr int EmptyScene = 2;
// The cable pulled among the current settings a Download reads.
constexpr int AnsweredBeforePull = 10;

const QString SaveQuestion = QStringLiteral("Some Paramaters have been changed.");

// On line from the start; disconnected by the user; started with no device at the port.
enum class Line { On, Disconnected, NoDevice };

// How the close request is answered, and what must follow.
enum class Ending {
    Unasked,           // no question; the program ends
    SavedOnYes,        // the question; Yes, OK to overwrite: the file re-reads to the screen
    SaveFailsAndStays,  // the question; Yes, a write that fails in the dialog, Cancel: the program goes on
    CancelledSaveStays, // the question; Yes, the dialog cancelled: the program goes on
};

class ExitQuestionTest;

struct PathRow {
    const char* Name;
    Line StartLine;
    std::function<void(ExitQuestionTest&)> Path;
    Ending End;
};

void PrintTo(const PathRow& row, std::ostream* os) { *os << row.Name; }

class ExitQuestionTest : public test::ProgramFixture, public ::testing::WithParamInterface<PathRow> {
public:
    using ProgramFixture::dir;
    using ProgramFixture::Image;
    using ProgramFixture::Session;

    // The set is started with its file, which holds scene 1 stored with MIC 1
    // muted and the user-defined projector protocol chosen; on line the
    // device gets it at start-up.
    void StartWithTheJobFile(Line line)
    {
        ImageStore store;
        EquipmentTables tables;
        ASSERT_FALSE(LoadParameterFile(store, {tables, {}}, true, dir.filePath(QString::fromLatin1(StartupFileName))));
        ParameterImage& file = store.Image;
        RecallCurrentScene(file);
        file.RemoteSetup.Projector.Code = UserDefineProtocol;
        SceneBlock& scene = file.SceneMemory[StoredScene];
        scene = file.SceneMemory[0];
        scene.InputBlock.Channel[MIC1].Switch[SwMuting] = True;
        scene.SceneRecord.RecallFilter[SectionInputMuting] = True;
        file.SceneHeader.SceneTable[StoredScene - 1].RecallFilter[SectionInputMuting] = True;
        file.SceneEmpty[StoredScene - 1] = False;
        ASSERT_FALSE(SaveParameterFile(file, JobPath()));

        ParameterImage set = file;
        set.defPJ_Format.Index = test::Text<8>("LOADED");
        set.UserCommands[0] = test::Text<48>("A1B2");
        ASSERT_FALSE(WriteUserDefineFile(set, dir.filePath(QLatin1String(SetFile))));

        if (line == Line::NoDevice) {
            StartOffLineWithTheFile();
            return;
        }
        StartOnLine();
        if (line == Line::Disconnected && !HasFatalFailure())
            Disconnect();
    }

    void StartOnLine()
    {
        test::ModalAnswers answers;
        answers.Then(QMessageBox::Ok); // "A sudden large sound may occur."
        StartProgram(simulator, {JobPath()});
        ASSERT_FALSE(HasFatalFailure());
        ExpectAllAnswered(answers);
        ASSERT_FALSE(Session().Match.Changed());
    }

    void StartOffLineWithTheFile()
    {
        test::ModalAnswers answers;
        answers.Then(QMessageBox::Ok); // "Unable to connect to KDM-Q410T."
        StartOffLine({JobPath()});
        ASSERT_FALSE(HasFatalFailure());
        ExpectAllAnswered(answers);
        ASSERT_FALSE(Session().OnLine());
        ASSERT_FALSE(Session().Match.Changed());
    }

    void Disconnect()
    {
        test::ModalAnswers answers;
        answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?"
        RunMenu("OffLine");
        ExpectAllAnswered(answers);
        ASSERT_FALSE(Session().OnLine());
    }

    void Connect(Integer button)
    {
        test::ModalAnswers answers;
        answers.Then(test::ConnectWith(button));
        if (button == UploadButton)
            answers.Then(QMessageBox::Ok); // "A sudden large sound may occur."
        else if (Session().Match.Changed())
            answers.Then(QMessageBox::No); // the changes let go
        RunMenu("OnLine");
        ExpectAllAnswered(answers);
        ASSERT_TRUE(Session().OnLine());
    }

    void MuteMicOne()
    {
        ASSERT_TRUE(ShowScreen(ScreenInput));
        auto* muting = Frame().findChild<ColourButton*>(ControlObjectName({Command8, MIC1}));
        ASSERT_NE(muting, nullptr);
        const bool muted = isTrue(Image().InputBlock.Channel[MIC1].Switch[SwMuting]);
        QTest::mouseClick(muting, Qt::LeftButton);
        ASSERT_NE(isTrue(Image().InputBlock.Channel[MIC1].Switch[SwMuting]), muted);
    }

    // File > Open with the settings changed: the question comes first, its
    // answer and what follows it added by `answer`; the file dialog, for the
    // job file, only when `opens`.
    void OpenAfterTheQuestion(const std::function<void(test::ModalAnswers&)>& answer, bool opens)
    {
        test::ModalAnswers answers;
        answer(answers);
        if (opens) {
            answers.Then(test::ChooseFile(QLatin1String(JobFile)));
            answers.Then(QMessageBox::Ok); // the question before opening
        }
        RunMenu("Open");
        ExpectAllAnswered(answers);
        ASSERT_FALSE(answers.Seen().isEmpty()) << "nothing asked";
        EXPECT_TRUE(answers.Seen()[0].startsWith(SaveQuestion)) << answers.Seen().join(u'|').toStdString();
    }

    // The save dialog of an unnamed set: a name whose write fails, then Cancel.
    void AnswerAFailingSave(test::ModalAnswers& answers)
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(QLatin1String(BlockedName) + QLatin1String(".q4t")));
        answers.Then([](QWidget& window) {
            auto* dialog = qobject_cast<frmOpen*>(&window);
            ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
            QTest::keyClicks(dialog->Text2, QLatin1String(BlockedName));
            dialog->Command1->click(); // the write fails and the dialog stays
            ASSERT_TRUE(dialog->isVisible());
            dialog->Command2->click();
        });
        answers.Then(QMessageBox::Ok); // replace the file?
        answers.Then(QMessageBox::Ok); // the error
    }

    static void AnswerACancelledSave(test::ModalAnswers& answers)
    {
        answers.Then([](QWidget& window) {
            auto* dialog = qobject_cast<frmOpen*>(&window);
            ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
            dialog->Command2->click();
        });
    }

    // The device plugged in again with faults (devicesim's options), then a
    // Download from it, whose last message starts with `told`; the file name
    // goes, as the settings are neither the file's nor the device's.
    void DownloadFromAFaultyDevice(const QStringList& faults, const QString& told)
    {
        const bool changed = Session().Match.Changed();
        device = std::make_unique<test::DeviceSimulator>(DefaultOptions() + faults);
        ASSERT_TRUE(device->isRunning());
        test::AttachLink(Session().Link, *device);
        Session().Link.Timer1.setInterval(device->LinkReplyTimeout()); // the link runs already
        test::ModalAnswers answers;
        answers.Then(test::ConnectWith(DownloadButton));
        if (changed)
            answers.Then(QMessageBox::No); // the changes let go
        answers.Then(QMessageBox::Ok); // what became of the transfer
        RunMenu("OnLine");
        EXPECT_TRUE(WaitFor([&] { return answers.Pending() == 0; }, Patience)) << "no message";
        ExpectAllAnswered(answers);
        ASSERT_FALSE(answers.Seen().isEmpty());
        EXPECT_TRUE(answers.Seen().back().startsWith(told)) << answers.Seen().join(u'|').toStdString();
        EXPECT_TRUE(Image().SystemStatus.CurrentFileName.isEmpty()) << Image().SystemStatus.CurrentFileName.toStdString();
        EXPECT_EQ(editor->MainWindow().windowTitle().toStdString(), "New File");
    }

    // Open or OpenScene of the job file (Open Scene takes its scene 1).
    void OpenTheJobFile(const char* item)
    {
        test::ModalAnswers answers;
        answers.Then(test::ChooseFile(QLatin1String(JobFile)));
        answers.Then(QMessageBox::Ok); // the question before opening
        RunMenu(item);
        ExpectAllAnswered(answers);
    }

    // A menu command that asks for OK first, and answers nothing else; changed
    // settings it would replace are let go first.
    void Confirmed(const char* item, int furtherBoxes = 0)
    {
        test::ModalAnswers answers;
        if (Session().Match.Changed() && std::string_view(item) != "Save")
            answers.Then(QMessageBox::No);
        for (int i = 0; i <= furtherBoxes; ++i)
            answers.Then(QMessageBox::Ok);
        RunMenu(item);
        ExpectAllAnswered(answers);
    }

    void SceneButton(int scene, int button)
    {
        ASSERT_TRUE(ShowScreen(ScreenScene));
        QTest::mouseClick(Frame().findChild<QWidget*>(ControlObjectName({Command3, scene - 1})), Qt::LeftButton);
        ASSERT_EQ(Image().SceneHeader.CurrentScene, scene);
        test::ModalAnswers answers;
        answers.Then(QMessageBox::Ok); // "... Are you sure?"
        QTest::mouseClick(Frame().findChild<QWidget*>(ControlObjectName({Command4, button})), Qt::LeftButton);
        ExpectAllAnswered(answers);
    }

    // REMOTE's USER DEFINE, then the editor's File > Open of the set file.
    void OpenTheUserDefinedSet()
    {
        ASSERT_TRUE(ShowScreen(ScreenRemote));
        QWidget* button = Frame().findChild<QWidget*>(ControlObjectName({UserdefineButton, 0}));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        test::ModalAnswers answers;
        answers.Then([](QWidget& window) {
            auto* editorWindow = qobject_cast<frmUserdefine*>(&window);
            ASSERT_NE(editorWindow, nullptr) << window.windowTitle().toStdString();
            // On line the set goes out with the editor closed, which then shows
            // again until the user closes it.
            const QPointer<frmUserdefine> shown(editorWindow);
            {
                test::CloseWhenShownAgain closer(*editorWindow);
                editorWindow->Open();
            }
            if (shown)
                shown->close();
        });
        answers.Then([](QWidget& window) {
            auto* dialog = qobject_cast<frmOpenUserDefine*>(&window);
            ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
            const QList<QListWidgetItem*> items = dialog->File1->findItems(QLatin1String(SetFile), Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            QTest::mouseClick(dialog->File1->viewport(), Qt::LeftButton, {},
                              dialog->File1->visualItemRect(items[0]).center());
            dialog->ActionCommand->click();
            if (dialog->isVisible())
                dialog->reject();
        });
        answers.Then(QMessageBox::Ok); // the question before opening
        QTest::mouseClick(button, Qt::LeftButton);
        ExpectAllAnswered(answers);
        ASSERT_EQ(Image().defPJ_Format.Index, test::Text<8>("LOADED"));
    }

    // The close request, answered as the row ends it.
    void CloseAndAnswer(Ending end)
    {
        const ParameterImage shown = Image();
        test::ModalAnswers answers;
        QSignalSpy ended(&Session().Link, &LinkController::programEnd);
        switch (end) {
        case Ending::Unasked: answers.Then(QMessageBox::No); break; // should it come
        case Ending::SavedOnYes: answers.Then(QMessageBox::Yes).Then(QMessageBox::Ok); break;
        case Ending::SaveFailsAndStays:
            answers.Then(QMessageBox::Yes);
            AnswerAFailingSave(answers);
            ASSERT_FALSE(HasFatalFailure());
            break;
        case Ending::CancelledSaveStays:
            answers.Then(QMessageBox::Yes);
            AnswerACancelledSave(answers);
            break;
        }
        editor->MainWindow().close();

        const QStringList seen = answers.Seen();
        if (end == Ending::Unasked) {
            EXPECT_TRUE(seen.isEmpty()) << seen.join(u'|').toStdString();
        } else {
            ASSERT_FALSE(seen.isEmpty()) << "no question";
            EXPECT_TRUE(seen[0].startsWith(SaveQuestion)) << seen.join(u'|').toStdString();
            EXPECT_EQ(answers.Pending(), 0U) << seen.join(u'|').toStdString();
        }
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();

        if (end == Ending::SaveFailsAndStays || end == Ending::CancelledSaveStays) {
            EXPECT_EQ(ended.count(), 0) << "the program ended with the change unsaved";
            EXPECT_TRUE(editor->MainWindow().isVisible());
            EXPECT_TRUE(Session().Match.Changed());
            EXPECT_EQ(Image().InputBlock, shown.InputBlock);
            return;
        }
        EXPECT_EQ(ended.count(), 1);
        // On line the device's status may have moved the lamps and meters on
        // screen while the question was open: the image holds what was saved.
        if (end == Ending::SavedOnYes)
            ExpectTheFileHolds(Image());
    }

    // The saved file, read as Open reads it, holds the settings the screen showed.
    void ExpectTheFileHolds(const ParameterImage& shown)
    {
        const ParameterImage file = test::FileAsShown(JobPath(), shown);
        EXPECT_EQ(file.InputBlock, shown.InputBlock);
        EXPECT_EQ(file.AmxRecord, shown.AmxRecord);
        EXPECT_EQ(file.RoutingMatrix, shown.RoutingMatrix);
        EXPECT_EQ(file.OutputBlock, shown.OutputBlock);
        EXPECT_EQ(file.GroupTable, shown.GroupTable);
        EXPECT_EQ(file.RemoteSetup, shown.RemoteSetup);
        EXPECT_EQ(file.SceneHeader.SceneTable, shown.SceneHeader.SceneTable);
        EXPECT_EQ(file.AutoMixData, shown.AutoMixData);
        EXPECT_EQ(file.defPJ_Format, shown.defPJ_Format);
        EXPECT_EQ(file.UserCommands, shown.UserCommands);
        EXPECT_EQ(file.SceneEmpty, shown.SceneEmpty);
        for (int scene = 1; scene <= SceneCount; ++scene)
            EXPECT_EQ(file.SceneMemory[scene], shown.SceneMemory[scene]) << "scene " << scene;
    }

    QString JobPath() const { return dir.filePath(QLatin1String(JobFile)); }

protected:
    // The device plugged in after a disconnection, in place of the simulator.
    std::unique_ptr<test::DeviceSimulator> device;

    void SetUp() override
    {
        // The file dialogs start in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        InstallProgramFiles();
    }

    static void ExpectAllAnswered(const test::ModalAnswers& answers)
    {
        EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
        EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    }
};

// Each path, after the start with the job file.
using Steps = std::function<void(ExitQuestionTest&)>;

const Steps NoStep = [](ExitQuestionTest&) {};
const Steps Edit = [](ExitQuestionTest& t) { t.MuteMicOne(); };
const Steps EditThenOpenUnsaved = [](ExitQuestionTest& t) {
    t.MuteMicOne();
    t.OpenAfterTheQuestion([](test::ModalAnswers& answers) { answers.Then(QMessageBox::No); }, true);
    EXPECT_FALSE(isTrue(t.Image().InputBlock.Channel[MIC1].Switch[SwMuting])) << "the file's settings";
};
const Steps EditThenOpenSavedFirst = [](ExitQuestionTest& t) {
    t.MuteMicOne();
    // Yes, then OK to overwrite the job file, which Open then reads back.
    t.OpenAfterTheQuestion([](test::ModalAnswers& answers) { answers.Then(QMessageBox::Yes).Then(QMessageBox::Ok); },
                           true);
    EXPECT_TRUE(isTrue(t.Image().InputBlock.Channel[MIC1].Switch[SwMuting])) << "the edit saved and opened";
};
const Steps EditThenOpenCancelled = [](ExitQuestionTest& t) {
    t.MuteMicOne();
    t.OpenAfterTheQuestion([](test::ModalAnswers& answers) { answers.Then(QMessageBox::Cancel); }, false);
    EXPECT_TRUE(isTrue(t.Image().InputBlock.Channel[MIC1].Switch[SwMuting])) << "the edit kept";
};
// A new, unnamed set edited: Yes opens the save dialog, and the Open waits on what it did.
const Steps EditNewSetThenOpenWithAFailedSave = [](ExitQuestionTest& t) {
    t.Confirmed("New");
    t.MuteMicOne();
    t.OpenAfterTheQuestion(
        [&t](test::ModalAnswers& answers) {
            answers.Then(QMessageBox::Yes);
            t.AnswerAFailingSave(answers);
        },
        false);
    EXPECT_TRUE(isTrue(t.Image().InputBlock.Channel[MIC1].Switch[SwMuting])) << "the edit kept";
    EXPECT_TRUE(t.Image().SystemStatus.CurrentFileName.isEmpty()) << "no file opened";
};
const Steps EditNewSetThenOpenWithTheSaveCancelled = [](ExitQuestionTest& t) {
    t.Confirmed("New");
    t.MuteMicOne();
    t.OpenAfterTheQuestion(
        [](test::ModalAnswers& answers) {
            answers.Then(QMessageBox::Yes);
            ExitQuestionTest::AnswerACancelledSave(answers);
        },
        false);
    EXPECT_TRUE(isTrue(t.Image().InputBlock.Channel[MIC1].Switch[SwMuting])) << "the edit kept";
};
const Steps OpenScene = [](ExitQuestionTest& t) {
    t.OpenTheJobFile("OpenScene");
    EXPECT_TRUE(isTrue(t.Image().InputBlock.Channel[MIC1].Switch[SwMuting])) << "scene 1 taken";
};
const Steps Upload = [](ExitQuestionTest& t) { t.Connect(UploadButton); };
const Steps EditThenUpload = [](ExitQuestionTest& t) {
    t.MuteMicOne();
    t.Connect(UploadButton);
};
const Steps Download = [](ExitQuestionTest& t) { t.Connect(DownloadButton); };
const Steps New = [](ExitQuestionTest& t) { t.Confirmed("New"); };
const Steps FactoryPreset = [](ExitQuestionTest& t) { t.Confirmed("FactoryPreset"); };
// What the user changed is replaced by a fresh start: nothing of it is left to save.
const Steps EditThenDownload = [](ExitQuestionTest& t) {
    t.MuteMicOne();
    t.Connect(DownloadButton);
};
// Routing row 3 of the current settings goes unanswered; the rest is read.
const Steps DownloadGivingACommandUp = [](ExitQuestionTest& t) {
    t.DownloadFromAFaultyDevice({QStringLiteral("--silent"), QStringLiteral("3"), QStringLiteral("--silent-on"),
                                 QStringLiteral("RRL30")},
                                QStringLiteral("KDM-Q410T did not answer 1 command of the transfer."));
};
const Steps EditThenDownloadGivingACommandUp = [](ExitQuestionTest& t) {
    t.MuteMicOne();
    DownloadGivingACommandUp(t);
};
const Steps EditThenDownloadCutOff = [](ExitQuestionTest& t) {
    t.MuteMicOne();
    t.DownloadFromAFaultyDevice({QStringLiteral("--close-after"), QString::number(AnsweredBeforePull)},
                                QStringLiteral("Unable to connect to KDM-Q410T."));
    EXPECT_FALSE(t.Session().OnLine());
};
const Steps EditThenNew = [](ExitQuestionTest& t) {
    t.MuteMicOne();
    t.Confirmed("New");
};
const Steps EditThenFactoryPreset = [](ExitQuestionTest& t) {
    t.MuteMicOne();
    t.Confirmed("FactoryPreset");
};
const Steps Store = [](ExitQuestionTest& t) { t.SceneButton(EmptyScene, StoreButton); };
const Steps Recall = [](ExitQuestionTest& t) {
    t.SceneButton(StoredScene, RecallButton);
    EXPECT_TRUE(isTrue(t.Image().InputBlock.Channel[MIC1].Switch[SwMuting])) << "scene 1 recalled";
};
const Steps Clear = [](ExitQuestionTest& t) {
    t.SceneButton(StoredScene, ClearButton);
    EXPECT_TRUE(isTrue(t.Image().SceneEmpty[StoredScene - 1])) << "scene 1 cleared";
};
const Steps EditThenSave = [](ExitQuestionTest& t) {
    t.MuteMicOne();
    t.Confirmed("Save"); // "Are you sure you want to overwrite this file?"
};
const Steps OpenUserDefinedSet = [](ExitQuestionTest& t) { t.OpenTheUserDefinedSet(); };
// A new, unnamed set edited: Exit's Yes opens the Save dialog.
const Steps EditNewSet = [](ExitQuestionTest& t) {
    t.Confirmed("New");
    t.MuteMicOne();
};
const Steps EditThenFactoryPresetWithoutItsFile = [](ExitQuestionTest& t) {
    ASSERT_TRUE(QFile::remove(t.dir.filePath(QString::fromLatin1(FactoryFileName))));
    t.MuteMicOne();
    t.Confirmed("FactoryPreset", 1); // then "File not found: factory.i4t"
    EXPECT_TRUE(isTrue(t.Image().InputBlock.Channel[MIC1].Switch[SwMuting])) << "the edit kept";
    EXPECT_EQ(t.Image().SystemStatus.CurrentFileName, QFile::encodeName(t.JobPath()));
};

const PathRow Rows[] = {
    {"EditOffLine", Line::NoDevice, Edit, Ending::SavedOnYes},
    {"EditOnLine", Line::On, Edit, Ending::SavedOnYes},
    {"OpenAfterAnEditUnsavedOffLine", Line::NoDevice, EditThenOpenUnsaved, Ending::Unasked},
    {"OpenAfterAnEditUnsavedOnLine", Line::On, EditThenOpenUnsaved, Ending::Unasked},
    {"OpenAfterAnEditSavedFirst", Line::On, EditThenOpenSavedFirst, Ending::Unasked},
    {"OpenAfterAnEditCancelled", Line::NoDevice, EditThenOpenCancelled, Ending::SavedOnYes},
    {"OpenAfterAnEditWithAFailedSave", Line::NoDevice, EditNewSetThenOpenWithAFailedSave, Ending::CancelledSaveStays},
    {"OpenAfterAnEditWithTheSaveCancelled", Line::NoDevice, EditNewSetThenOpenWithTheSaveCancelled,
     Ending::CancelledSaveStays},
    {"OpenSceneOffLine", Line::NoDevice, OpenScene, Ending::SavedOnYes},
    {"OpenSceneOnLine", Line::On, OpenScene, Ending::SavedOnYes},
    {"Upload", Line::Disconnected, Upload, Ending::Unasked},
    {"UploadAfterAnEdit", Line::Disconnected, EditThenUpload, Ending::SavedOnYes},
    {"Download", Line::Disconnected, Download, Ending::Unasked},
    {"DownloadAfterAnEdit", Line::Disconnected, EditThenDownload, Ending::Unasked},
    {"DownloadGivingACommandUp", Line::Disconnected, DownloadGivingACommandUp, Ending::CancelledSaveStays},
    {"DownloadAfterAnEditGivingACommandUp", Line::Disconnected, EditThenDownloadGivingACommandUp,
     Ending::CancelledSaveStays},
    {"DownloadAfterAnEditCutOff", Line::Disconnected, EditThenDownloadCutOff, Ending::CancelledSaveStays},
    {"StartWithAFileOffLine", Line::NoDevice, NoStep, Ending::Unasked},
    {"StartWithAFileOnLine", Line::On, NoStep, Ending::Unasked},
    {"NewOffLine", Line::NoDevice, New, Ending::Unasked},
    {"NewOnLine", Line::On, New, Ending::Unasked},
    {"FactoryPresetOffLine", Line::NoDevice, FactoryPreset, Ending::Unasked},
    {"FactoryPresetOnLine", Line::On, FactoryPreset, Ending::Unasked},
    {"NewAfterAnEditOffLine", Line::NoDevice, EditThenNew, Ending::Unasked},
    {"NewAfterAnEditOnLine", Line::On, EditThenNew, Ending::Unasked},
    {"FactoryPresetAfterAnEditOffLine", Line::NoDevice, EditThenFactoryPreset, Ending::Unasked},
    {"FactoryPresetAfterAnEditOnLine", Line::On, EditThenFactoryPreset, Ending::Unasked},
    {"StoreOffLine", Line::NoDevice, Store, Ending::SavedOnYes},
    {"StoreOnLine", Line::On, Store, Ending::SavedOnYes},
    {"RecallOffLine", Line::NoDevice, Recall, Ending::SavedOnYes},
    {"RecallOnLine", Line::On, Recall, Ending::SavedOnYes},
    {"ClearOffLine", Line::NoDevice, Clear, Ending::SavedOnYes},
    {"ClearOnLine", Line::On, Clear, Ending::SavedOnYes},
    {"SaveAfterAnEditOffLine", Line::NoDevice, EditThenSave, Ending::Unasked},
    {"SaveAfterAnEditOnLine", Line::On, EditThenSave, Ending::Unasked},
    {"UserDefinedSetOpenedOffLine", Line::NoDevice, OpenUserDefinedSet, Ending::SavedOnYes},
    {"UserDefinedSetOpenedOnLine", Line::On, OpenUserDefinedSet, Ending::SavedOnYes},
    {"SaveDialogWithAFailedWriteCancelled", Line::NoDevice, EditNewSet, Ending::SaveFailsAndStays},
    {"SaveDialogCancelled", Line::NoDevice, EditNewSet, Ending::CancelledSaveStays},
    {"FactoryPresetWithoutItsFile", Line::NoDevice, EditThenFactoryPresetWithoutItsFile, Ending::SavedOnYes},
};

TEST_P(ExitQuestionTest, AsksExactlyWhenTheSettingsWouldBeLost)
{
    const PathRow& row = GetParam();
    StartWithTheJobFile(row.StartLine);
    ASSERT_FALSE(HasFatalFailure());
    row.Path(*this);
    ASSERT_FALSE(HasFailure());
    CloseAndAnswer(row.End);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, ExitQuestionTest, ::testing::ValuesIn(Rows),
                         [](const ::testing::TestParamInfo<PathRow>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
