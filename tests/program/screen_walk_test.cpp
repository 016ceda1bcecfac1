// Every screen of the whole program against the device simulator, walked the
// same way: opened from BLOCK's tab bar or pop-up list, one parameter edited,
// the menu commands run there, RETURN used. Each command's redraw is read
// from the LOCK button: the screen is first drawn with the lock on while the
// image holds it off, so the button shows off again exactly when the screen
// is redrawn from the image.

#include "app/ui/frm_open.h"
#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "screens/ui/name_box.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <functional>

namespace kdm {
namespace {

using enum ControlArray;

constexpr int InputTab = 1;
constexpr int OutputTab = 4;
constexpr int OverviewEntry = 0;
constexpr int EqEntry = 1;

// A value of the image that the screen's whole redraw shows on a button's
// colour, and the value that makes the button differ from its usual look.
struct RedrawProbe {
    Integer& (*Field)(ParameterImage& image);
    Integer Shown;
    ControlRef Button;
};

// Every shell screen draws LOCK from the panel lock; the equaliser screens'
// redraws after New and Download leave LOCK alone.
const RedrawProbe LockProbe{[](ParameterImage& image) -> Integer& { return image.SystemStatus.PanelLockFlag; }, True,
                            {Command2, -1}};
const RedrawProbe InputEqProbe{[](ParameterImage& image) -> Integer& { return image.SystemStatus.InputEqChannel; }, 3,
                               {Command2, 3}};
// OUTPUT EQ's whole refresh colours only the chosen channel's button, so its
// probe is the high-cut switch of OUTPUT 1, which every redraw shows.
const RedrawProbe OutputEqProbe{[](ParameterImage& image) -> Integer& { return image.OutputBlock.Channel[0].Switch[0]; },
                                True, {Command2, 9}};

using Edit = std::function<void(ScreenFrame& screen, test::ModalAnswers& answers, ParameterImage& image)>;

struct ScreenCase {
    const char* Name;
    Integer Id;
    int Tab;          // the tab that opens it from BLOCK
    int Entry;        // the pop-up list's entry on INPUT and OUTPUT tabs, -1 for none
    // One user edit on the screen, and the start of the one write it sends.
    Edit Change;
    QByteArray Command;
    RedrawProbe Probe;
    bool RedrawnAfterUpload;
    bool RedrawnAfterCancel;
    QString CopySource; // Copy's source on the screens with Copy, empty elsewhere
};

ColourButton* FindButton(QWidget& screen, ControlRef control)
{
    return screen.findChild<ColourButton*>(ControlObjectName(control));
}

void Click(QWidget& screen, ControlRef control)
{
    ColourButton* button = FindButton(screen, control);
    ASSERT_NE(button, nullptr) << ControlObjectName(control).toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

Edit ClickOn(ControlRef control)
{
    return [control](ScreenFrame& screen, test::ModalAnswers&, ParameterImage&) { Click(screen, control); };
}

void TypeName(ScreenFrame& screen, test::ModalAnswers&, ParameterImage&)
{
    auto* name = screen.findChild<NameBox*>(ControlObjectName({Text1, 15}));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(test::TypeOverName(*name, QStringLiteral("Hall")));
    QTest::keyClick(name, Qt::Key_Return);
}

void RecallSceneTwo(ScreenFrame& screen, test::ModalAnswers& answers, ParameterImage& image)
{
    image.SceneEmpty[1] = False;
    Click(screen, {Command3, 1});
    answers.Then(QMessageBox::Ok);
    Click(screen, {Command4, 0});
}

const ScreenCase Cases[] = {
    {"Block", ScreenBlock, 0, -1, TypeName, "COL3", LockProbe, false, false, {}},
    {"Input", ScreenInput, InputTab, OverviewEntry, ClickOn({Command8, 2}), "CMUT", LockProbe, true, true,
     QStringLiteral("MIC1/WL1")},
    {"InputEq", ScreenInputEq, InputTab, EqEntry, ClickOn({Command2, 9}), "CIM", InputEqProbe, true, true,
     QStringLiteral("MIC4")},
    {"Routing", ScreenRouting, 3, -1, ClickOn({Command3, 3 * 16 + 2}), "CRL4", LockProbe, false, false, {}},
    {"Output", ScreenOutput, OutputTab, OverviewEntry, ClickOn({Command5, 0}), "CMUT", LockProbe, true, true,
     QStringLiteral("OUTPUT1")},
    {"OutputEq", ScreenOutputEq, OutputTab, EqEntry, ClickOn({Command2, 11}), "COL", OutputEqProbe, false, false,
     QStringLiteral("OUTPUT4")},
    {"Remote", ScreenRemote, 5, -1, ClickOn({Command4, 0}), "CPON", LockProbe, false, false, {}},
    {"GroupFader", ScreenGroupFader, 2, -1, ClickOn({Command5, 7}), "CMUT", LockProbe, true, true, {}},
    {"Scene", ScreenScene, 6, -1, RecallSceneTwo, "CRCL2", LockProbe, false, false, {}},
};

class ScreenWalkTest : public test::ProgramFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    ScreenWalkTest() : ProgramFixture(true) {}

    void SetUp() override
    {
        // The file dialog starts in the home folder while the set has no file.
        qputenv("HOME", dir.path().toLocal8Bit());
        ProgramFixture::SetUp();
    }

    void OpenFromBlock(const ScreenCase& screen)
    {
        QTest::mouseClick(Frame().TabWidget(screen.Tab), Qt::LeftButton);
        if (screen.Entry >= 0) {
            QListWidget* list = Frame().ListWidget(screen.Tab == InputTab ? 0 : 1);
            ASSERT_TRUE(list->isVisibleTo(&Frame()));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(screen.Entry)).center());
        }
        ASSERT_TRUE(WaitFor([&] { return Frame().Id() == screen.Id; }, Patience));
    }

    ColourButton* ProbeButton() const
    {
        const ControlRef button = GetParam().Probe.Button;
        // The shell's LOCK is one button, not an array.
        return Frame().findChild<ColourButton*>(button.Index < 0 ? QStringLiteral("Command2")
                                                                 : ControlObjectName(button));
    }
    // The screen is drawn from the probe's value while the image keeps its own.
    void DrawProbeBehindTheImage()
    {
        Integer& field = GetParam().Probe.Field(Image());
        const Integer kept = field;
        ASSERT_NE(kept, GetParam().Probe.Shown);
        field = GetParam().Probe.Shown;
        Frame().FormatDisplay();
        field = kept;
        probeColour = ProbeButton()->Colour();
        ASSERT_NE(probeColour, ButtonFaceColour);
    }
    bool Redrawn() const { return ProbeButton()->Colour() != probeColour; }

    void Run(const char* item)
    {
        RunMenu(item);
        ASSERT_NE(editor->ShownScreen(), nullptr);
    }

    test::ModalAnswers answers;
    RgbColour probeColour;
};

TEST_P(ScreenWalkTest, EveryWayInAndOutAndEveryCommandRedrawsAsItShould)
{
    const ScreenCase& screen = GetParam();
    if (screen.Id != ScreenBlock) {
        OpenFromBlock(screen);
        EXPECT_EQ(Image().SystemStatus.CurrentScreen, screen.Id);
    }

    // One edit, one command.
    const qsizetype before = ReceivedFrames().size();
    screen.Change(Frame(), answers, Image());
    EXPECT_TRUE(WaitFor([&] { return !WritesReceivedSince(before).isEmpty(); }, Patience)) << "no write for " << screen.Name;
    WaitFor([] { return false; }, 500); // a second command would show by now
    const QList<QByteArray> writes = WritesReceivedSince(before);
    ASSERT_EQ(writes.size(), 1) << writes.join(' ').toStdString();
    EXPECT_TRUE(writes[0].startsWith(screen.Command)) << writes[0].toStdString();

    // Disconnect asks, then goes off line and redraws.
    DrawProbeBehindTheImage();
    answers.Then(QMessageBox::Ok);
    Run("OffLine");
    EXPECT_FALSE(Session().OnLine());
    EXPECT_TRUE(Redrawn()) << "Disconnect";

    // Connect cancelled: only the screens that redraw whatever the outcome.
    DrawProbeBehindTheImage();
    answers.Then(test::ConnectWith(CancelButton));
    Run("OnLine");
    EXPECT_FALSE(Session().OnLine());
    EXPECT_EQ(Redrawn(), screen.RedrawnAfterCancel) << "Connect, Cancel";

    // Connect with Upload: the device takes the editor's set.
    DrawProbeBehindTheImage();
    answers.Then(test::ConnectWith(UploadButton)).Then(QMessageBox::Ok); // the warning of a sudden sound
    Run("OnLine");
    ASSERT_TRUE(Session().OnLine());
    EXPECT_EQ(Redrawn(), screen.RedrawnAfterUpload) << "Connect, Upload";

    // Connect with Download: every screen redraws from the device's set.
    answers.Then(QMessageBox::Ok);
    Run("OffLine");
    DrawProbeBehindTheImage();
    answers.Then(test::ConnectWith(DownloadButton));
    if (Session().Match.Changed())
        answers.Then(QMessageBox::No); // the changes let go
    Run("OnLine");
    ASSERT_TRUE(Session().OnLine());
    EXPECT_TRUE(Redrawn()) << "Connect, Download";

    // Save As and Save write the file and draw nothing.
    DrawProbeBehindTheImage();
    const QString title = QStringLiteral("walk-%1.q4t").arg(QString::fromLatin1(screen.Name).toLower());
    answers.Then([&](QWidget& window) {
        auto* dialog = qobject_cast<frmOpen*>(&window);
        ASSERT_NE(dialog, nullptr);
        dialog->Text2->setFocus();
        QTest::keyClicks(dialog->Text2, title.chopped(4));
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    });
    Run("SaveAs");
    const QString file = QDir(dir.path()).filePath(title);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(editor->MainWindow().windowTitle(), title);
    answers.Then(QMessageBox::Ok); // overwrite
    Run("Save");
    EXPECT_FALSE(Session().Match.Changed());
    EXPECT_FALSE(Redrawn()) << "Save";

    // Open redraws and, on line, sends the file's set.
    answers.Then(test::ChooseFile(title));
    answers.Then(QMessageBox::Ok); // the set in the editor goes
    const qsizetype beforeOpen = ReceivedFrames().size();
    Run("Open");
    EXPECT_TRUE(Redrawn()) << "Open";
    EXPECT_FALSE(WritesReceivedSince(beforeOpen).isEmpty()) << "Open sent nothing";

    // New starts from the factory file and redraws.
    DrawProbeBehindTheImage();
    answers.Then(QMessageBox::Ok);
    Run("New");
    EXPECT_TRUE(Redrawn()) << "New";
    EXPECT_EQ(editor->MainWindow().windowTitle(), QStringLiteral("New File"));

    // Factory Preset resets the device and redraws.
    DrawProbeBehindTheImage();
    answers.Then(QMessageBox::Ok);
    Run("FactoryPreset");
    EXPECT_TRUE(Redrawn()) << "Factory Preset";

    // RETURN leads back to BLOCK, and BLOCK's back again.
    if (screen.Id != ScreenBlock) {
        QTest::mouseClick(Frame().findChild<QWidget*>(QStringLiteral("RETURN")), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return Frame().Id() == ScreenBlock; }, Patience));
        QTest::mouseClick(Frame().findChild<QWidget*>(QStringLiteral("RETURN")), Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return Frame().Id() == screen.Id; }, Patience));
    }

    // A pulled cable takes the program off line with its message and redraws the screen.
    DrawProbeBehindTheImage();
    answers.Then(QMessageBox::Ok);
    ASSERT_TRUE(simulator.pullCable());
    EXPECT_TRUE(WaitFor([&] { return !Session().OnLine() && answers.Pending() == 0 && Redrawn(); }, Patience))
        << "pulled cable";
    EXPECT_TRUE(answers.Seen().back().startsWith(QStringLiteral("Unable to connect to KDM-Q410T.")));

    // Copy takes its source from the screen it is opened on.
    if (!screen.CopySource.isEmpty()) {
        // The equaliser screens copy from the channel they show.
        if (screen.Id == ScreenInputEq || screen.Id == ScreenOutputEq)
            Click(Frame(), {Command2, 3});
        QString source;
        answers.Then([&](QWidget& window) {
            auto* list = window.findChild<QComboBox*>(QStringLiteral("Copy_from"));
            ASSERT_NE(list, nullptr);
            source = list->currentText();
            QTest::keyClick(&window, Qt::Key_Escape);
        });
        Run("Copy");
        EXPECT_EQ(source, screen.CopySource);
    }

    EXPECT_EQ(answers.Pending(), 0U);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(QLatin1Char('|')).toStdString() << "\nseen: "
                                                << answers.Seen().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenWalkTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
