// Text typed into a box and neither entered with Enter nor left, then a
// command. One that sends, stores or keeps the settings takes the text first,
// as leaving the box does (an EQ entry, whose leaving drops what was typed,
// drops it): the device gets it, the box shows it as stored and Exit asks to
// save it. One that replaces the settings drops it: the box shows what was
// loaded and Exit does not ask. Either way the box never shows what the
// settings do not hold. A replacing command cancelled leaves the typed text
// to the user, to enter or leave as before.

#include "app/parameter_file.h"
#include "app/startup.h"
#include "app/ui/frm_open.h"
#include "navigation/ui/screen_frame.h"
#include "program/editor_application.h"
#include "scenes/scene_screen.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"
#include "support/text_entry.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace kdm {
namespace {

using enum ControlArray;

constexpr char JobFile[] = "job.q4t";
const QString SaveQuestion = QStringLiteral("Some Paramaters have been changed.");

enum class Command { Upload, Disconnect, UploadThenStore, Save, Exit, ScreenSwitch, Open, OpenCancelled, Download, New, Recall };
// Off line the box is typed into after a Disconnect, and the command runs off line.
enum class Line { On, Off };
enum class Outcome { Entered, Dropped, Kept };

struct TypedRow {
    const char* Name;
    Integer Screen;
    ControlRef Box;
    const char* Typed;
    Line TypedLine;
    Command Run;
    Outcome End;
    const char* Shown; // what the box shows once the text is entered (the stored form)
};

void PrintTo(const TypedRow& row, std::ostream* os) { *os << row.Name; }

const TypedRow Rows[] = {
    {"BlockNameUpload", ScreenBlock, {Text1, 0}, "EDITED1", Line::Off, Command::Upload, Outcome::Entered, "EDITED1"},
    {"GroupNameDisconnect", ScreenGroupFader, {Text1, 2}, "EDITED1", Line::On, Command::Disconnect, Outcome::Entered,
     "EDITED1"},
    {"SceneNameUploadThenStore", ScreenScene, {Text1, 0}, "EDITED1", Line::Off, Command::UploadThenStore,
     Outcome::Entered, "EDITED1"},
    {"SceneNameExit", ScreenScene, {Text1, 0}, "EDITED1", Line::On, Command::Exit, Outcome::Entered, "EDITED1"},
    {"SceneInformationRecall", ScreenScene, {Text2, 0}, "EDITED INFO", Line::On, Command::Recall, Outcome::Entered,
     "EDITED INFO"},
    {"InputTrimSave", ScreenInput, {Text2, 2}, "-55", Line::On, Command::Save, Outcome::Entered, "-55dBu"},
    {"InputGainLimitDisconnect", ScreenInput, {Text3, 0}, "-7", Line::On, Command::Disconnect, Outcome::Entered,
     "-7dB"},
    {"OutputTrimExit", ScreenOutput, {Text3, 7}, "-7", Line::On, Command::Exit, Outcome::Entered, "-7dB"},
    {"SpeakerAttUpload", ScreenOutput, {Text5, 0}, "12", Line::Off, Command::Upload, Outcome::Entered, "12dB"},
    {"OutputDelayScreenSwitch", ScreenOutput, {Text6, 2}, "99", Line::On, Command::ScreenSwitch, Outcome::Entered,
     "98.6ms"},
    {"EqGainUpload", ScreenInputEq, {Text4, 0}, "7", Line::Off, Command::Upload, Outcome::Dropped, ""},
    {"BlockNameOpen", ScreenBlock, {Text1, 0}, "EDITED1", Line::On, Command::Open, Outcome::Dropped, ""},
    {"GroupNameDownload", ScreenGroupFader, {Text1, 2}, "EDITED1", Line::Off, Command::Download, Outcome::Dropped, ""},
    {"InputGainLimitDownload", ScreenInput, {Text3, 0}, "-7", Line::Off, Command::Download, Outcome::Dropped, ""},
    {"SceneInformationNew", ScreenScene, {Text2, 0}, "EDITED INFO", Line::On, Command::New, Outcome::Dropped, ""},
    {"InputTrimOpenCancelled", ScreenInput, {Text2, 2}, "-55", Line::On, Command::OpenCancelled, Outcome::Kept,
     "-55dBu"},
    {"OutputTrimOpen", ScreenOutput, {Text3, 7}, "-7", Line::Off, Command::Open, Outcome::Dropped, ""},
};

class TypedTextTest : public test::ProgramFixture, public ::testing::WithParamInterface<TypedRow> {
protected:
    TypedTextTest() : ProgramFixture(true) {}

    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        ProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The file Open loads: the settings the device got at start-up.
        ASSERT_FALSE(SaveParameterFile(Image(), dir.filePath(QLatin1String(JobFile))));
    }

    QWidget* Box()
    {
        QWidget* box = Frame().findChild<QWidget*>(ControlObjectName(GetParam().Box));
        EXPECT_NE(box, nullptr);
        return box;
    }

    void Disconnect()
    {
        answers.Then(QMessageBox::Ok); // "Are you sure you want to disconnect?"
        RunMenu("OffLine");
        ASSERT_FALSE(Session().OnLine());
        editor->MainWindow().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow(), Patience));
    }

    void Connect(Integer button)
    {
        answers.Then(test::ConnectWith(button));
        if (button == UploadButton)
            answers.Then(QMessageBox::Ok); // "A sudden large sound may occur."
        RunMenu("OnLine");
        ASSERT_TRUE(Session().OnLine());
    }

    void SceneButton(ControlArray array, int index)
    {
        QWidget* button = Frame().findChild<QWidget*>(ControlObjectName({array, index}));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Open asks first whether to save settings changed before it (typed text
    // not yet entered is no change): No.
    void LetChangesGo()
    {
        if (Session().Match.Changed())
            answers.Then(QMessageBox::No);
    }

    // The command of the row, with its questions answered yes.
    void RunCommand(Command command)
    {
        switch (command) {
        case Command::Upload: Connect(UploadButton); break;
        case Command::Download: Connect(DownloadButton); break;
        case Command::Disconnect: Disconnect(); break;
        case Command::UploadThenStore:
            Connect(UploadButton);
            ASSERT_FALSE(HasFatalFailure());
            answers.Then(QMessageBox::Ok); // "Are you sure you want to store SCENE No.1?"
            SceneButton(Command4, StoreButton);
            break;
        case Command::Recall:
            answers.Then(QMessageBox::Ok); // "Are you sure you want to recall ..."
            SceneButton(Command4, RecallButton);
            break;
        case Command::Save:
            Image().SystemStatus.CurrentFileName = QFile::encodeName(dir.filePath(QLatin1String(JobFile)));
            answers.Then(QMessageBox::Ok); // "Are you sure you want to overwrite this file?"
            RunMenu("Save");
            break;
        case Command::Exit: {
            QSignalSpy ended(&Session().Link, &LinkController::programEnd);
            answers.Then(QMessageBox::No);
            RunMenu("Exit");
            EXPECT_EQ(ended.count(), 1);
            break;
        }
        case Command::ScreenSwitch: {
            QWidget* blockTab = Frame().TabWidget(0);
            ASSERT_NE(blockTab, nullptr);
            QTest::mouseClick(blockTab, Qt::LeftButton);
            ASSERT_TRUE(WaitFor([&] { return Frame().Id() == ScreenBlock && Frame().isVisible(); }, Patience));
            ASSERT_TRUE(ShowScreen(GetParam().Screen));
            break;
        }
        case Command::Open:
            LetChangesGo();
            answers.Then(test::ChooseFile(QLatin1String(JobFile)));
            answers.Then(QMessageBox::Ok); // "Click 'OK' to open this file"
            RunMenu("Open");
            break;
        case Command::OpenCancelled:
            LetChangesGo();
            answers.Then([](QWidget& window) {
                auto* dialog = qobject_cast<frmOpen*>(&window);
                ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
                dialog->Command2->click();
            });
            RunMenu("Open");
            break;
        case Command::New:
            answers.Then(QMessageBox::Ok); // the question before the reset
            RunMenu("New");
            break;
        }
    }

    test::ModalAnswers answers;
};

TEST_P(TypedTextTest, KeepingCommandsEnterItAndReplacingOnesDropIt)
{
    const TypedRow& row = GetParam();
    ASSERT_TRUE(ShowScreen(row.Screen));
    // A scene name is edited for the scene selected, a stored one, which RECALL takes.
    if (row.Screen == ScreenScene)
        ASSERT_TRUE(SelectStoredScene(1));
    if (row.TypedLine == Line::Off) {
        Disconnect();
        ASSERT_FALSE(HasFatalFailure());
    }
    QWidget* box = Box();
    ASSERT_NE(box, nullptr);
    const QString typed = QString::fromUtf8(row.Typed);
    ASSERT_NE(test::BoxText(*box), typed);
    const QMap<QString, QByteArray> deviceBefore = simulator.state();

    test::SelectWholeText(*box);
    // Leaving the box focused before may have changed something already.
    const bool changedBefore = Session().Match.Changed();
    test::TypeCharacters(*box, typed);
    ASSERT_TRUE(box->hasFocus());
    ASSERT_EQ(test::BoxText(*box), typed);

    RunCommand(row.Run);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(answers.Pending(), 0U) << answers.Seen().join(u'|').toStdString();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();

    if (row.Run == Command::Exit) {
        ASSERT_FALSE(answers.Seen().isEmpty()) << "Exit did not ask";
        EXPECT_TRUE(answers.Seen()[0].startsWith(SaveQuestion)) << answers.Seen().join(u'|').toStdString();
        return;
    }
    box = Box();
    ASSERT_NE(box, nullptr);
    if (row.End == Outcome::Kept) {
        EXPECT_EQ(test::BoxText(*box), typed) << "the typed text was lost";
        EXPECT_EQ(Session().Match.Changed(), changedBefore);
        // Still the user's to enter.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(test::BoxText(*box).trimmed().toStdString(), row.Shown);
        return;
    }
    const QString shown = test::BoxText(*box);
    if (row.End == Outcome::Entered)
        EXPECT_EQ(shown.trimmed().toStdString(), row.Shown) << "the box does not show the text as entered";
    else
        EXPECT_NE(shown, typed) << "the box goes on showing the dropped text";
    // Entered, the text is a change; dropped, it leaves the mark as the command leaves it.
    const bool replaced = row.Run == Command::Open || row.Run == Command::Download || row.Run == Command::New;
    const bool asks = row.End == Outcome::Entered ? row.Run != Command::Save : !replaced && changedBefore;
    EXPECT_EQ(Session().Match.Changed(), asks) << "whether Exit would ask";
    // Drawn again from the settings, the box shows the same: they hold it.
    Frame().FormatDisplay();
    EXPECT_EQ(test::BoxText(*Box()).trimmed().toStdString(), shown.trimmed().toStdString())
        << "the settings do not hold what the box shows";

    if (row.End == Outcome::Entered && row.Run != Command::Save) {
        // The device got the text, before a Disconnect took the link down.
        if (Session().OnLine())
            LetTheLinkCatchUp();
        EXPECT_TRUE(simulator.state() != deviceBefore) << "the device did not get the text";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfBox, TypedTextTest, ::testing::ValuesIn(Rows),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
