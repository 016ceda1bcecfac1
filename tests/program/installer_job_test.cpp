#include "app/parameter_file.h"
#include "app/ui/frm_open.h"
#include "controls/ui/ctl_slider.h"
#include "platform/ui/colour_button.h"
#include "scenes/ui/frm_scene.h"
#include "screens/ui/frm_block.h"
#include "screens/ui/frm_group.h"
#include "screens/ui/frm_input.h"
#include "screens/ui/frm_routing.h"
#include "screens/ui/name_box.h"
#include "support/folder_walk.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace kdm {
namespace {

using enum ControlArray;

constexpr int GroupFaderTab = 2;
constexpr int RoutingTab = 3;
constexpr int SceneTab = 6;

using Store = QMap<QString, QByteArray>;

// The first block, in key order, that the two stores do not hold alike; empty when they do.
QString FirstDifference(const Store& first, const Store& second)
{
    QStringList keys = first.keys() + second.keys();
    keys.sort();
    for (const QString& key : keys)
        if (first.value(key) != second.value(key))
            return QStringLiteral("%1: %2 against %3")
                .arg(key, QString::fromLatin1(first.value(key).toHex()), QString::fromLatin1(second.value(key).toHex()));
    return {};
}

// A parameter file without its first record. That record is the editor's own
// state when the file was written (the file open then, whether the program was
// started with a file, the screen shown, where the focus stood), which no
// opened file gives back; it differs from one run to the next by nature.
QByteArray WithoutEditorState(const QByteArray& file)
{
    constexpr qsizetype EditorStateBytes = 40; // without the recorded file name
    return file.right(ParameterFileSize(0) - EditorStateBytes);
}

// The file dialog in a save mode: walked to folder, the name typed, Save clicked.
test::ModalAnswers::Answer SaveUnder(const QString& folder, const QString& name)
{
    return [folder, name](QWidget& window) {
        auto* dialog = qobject_cast<frmOpen*>(&window);
        ASSERT_NE(dialog, nullptr) << window.windowTitle().toStdString();
        test::GoToFolder(*dialog->Drive1, *dialog->Dir1, folder);
        if (::testing::Test::HasFatalFailure()) {
            dialog->reject(); // rather than leave the test waiting on the dialog
            return;
        }
        QTest::keyClicks(dialog->Text2, name);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    };
}

// One job as an installer does it: the program started with no file against a
// device, edited on four screens, saved under a new name and left; then
// started again with that file against a second, fresh device.
class InstallerJobTest : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Shown<frmBlock>());
    }

    template <typename Widget>
    Widget* Find(ControlRef control) const
    {
        return editor->ShownScreen()->findChild<Widget*>(ControlObjectName(control));
    }
    template <typename Screen>
    Screen* OpenTab(int tab)
    {
        QTest::mouseClick(editor->ShownScreen()->TabWidget(tab), Qt::LeftButton);
        WaitFor([&] { return Shown<Screen>() != nullptr; }, Patience);
        return Shown<Screen>();
    }
    bool Reaches(const QString& stem, const std::function<bool(const QByteArray&)>& holds)
    {
        return WaitFor([&] { return holds(simulator.block(stem, '0')); }, Patience);
    }
    // Types a name over the one shown, as the user does, Enter committing it.
    static void TypeName(NameBox* box, const QString& name)
    {
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(test::TypeOverName(*box, name));
        QTest::keyClick(box, Qt::Key_Return);
    }
    void Run(MenuCommand command) { editor->Commands().Run(*editor->ShownScreen(), command); }

    // The device of the second start, fresh from the factory.
    test::DeviceSimulator secondDevice{DefaultOptions()};
};

TEST_F(InstallerJobTest, AJobSavedFromOneDeviceIsUploadedWholeToAFreshOneAndSavesTheSameFile)
{
    test::ModalAnswers answers;

    // BLOCK: OUTPUT 3 gets a name.
    TypeName(Find<NameBox>({Text1, 15}), QStringLiteral("Hall"));
    EXPECT_TRUE(Reaches(QStringLiteral("OL3"), [](const QByteArray& b) { return b.startsWith("Hall    "); }));

    // INPUT: the fader of MIC 1 one step up.
    QTest::mouseClick(Find<QWidget>({ctl_fader1, MIC1}), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return Shown<frmInput>() != nullptr; }, Patience));
    const QByteArray faderBefore = simulator.block(QStringLiteral("IM1"), '0');
    auto* fader = Find<ctl_slider>({ctl_slider1, MIC1});
    ASSERT_NE(fader, nullptr);
    fader->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(fader, Qt::Key_Up);
    EXPECT_TRUE(Reaches(QStringLiteral("IM1"), [&](const QByteArray& b) { return b != faderBefore; }));

    // ROUTING: OUTPUT 4 takes MIC 3.
    ASSERT_NE(OpenTab<frmRouting>(RoutingTab), nullptr);
    const QByteArray rowBefore = simulator.block(QStringLiteral("RL4"), '0');
    QTest::mouseClick(Find<ColourButton>({Command3, 3 * 16 + 2}), Qt::LeftButton);
    EXPECT_TRUE(Reaches(QStringLiteral("RL4"), [&](const QByteArray& b) { return b != rowBefore; }));

    // GROUP FADER: group A gets a name.
    ASSERT_NE(OpenTab<frmGroup>(GroupFaderTab), nullptr);
    TypeName(Find<NameBox>({Text1, 0}), QStringLiteral("Stage"));
    EXPECT_TRUE(Reaches(QStringLiteral("GFA"), [](const QByteArray& b) { return b.startsWith("Stage   "); }));

    // SCENE: the job stored as scene 5, which the device keeps as a scene memory.
    ASSERT_NE(OpenTab<frmScene>(SceneTab), nullptr);
    QTest::mouseClick(Find<ColourButton>({Command3, 4}), Qt::LeftButton);
    answers.Then(QMessageBox::Ok);
    QTest::mouseClick(Find<ColourButton>({Command4, StoreButton}), Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return simulator.block(QStringLiteral("GFA"), '5').startsWith("Stage   "); }, Patience));

    const QString folder = QDir(dir.path()).canonicalPath();
    const QString job = folder + QStringLiteral("/Job.q4t");
    answers.Then(SaveUnder(folder, QStringLiteral("Job")));
    Run(MenuCommand::SaveAs);
    ASSERT_TRUE(QFile::exists(job));
    EXPECT_EQ(editor->MainWindow().windowTitle(), QStringLiteral("Job.q4t"));

    // Nothing changed since the save: Exit asks nothing and ends the link.
    QSignalSpy ended(&Session().Link, &LinkController::programEnd);
    Run(MenuCommand::Exit);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    const Store first = simulator.state();
    EXPECT_TRUE(first.value(QStringLiteral("OL3 0")).startsWith("Hall    "));
    EXPECT_TRUE(first.value(QStringLiteral("GFA 0")).startsWith("Stage   "));
    QFile saved(job);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray savedBytes = saved.readAll();
    saved.close();

    // Started with the file on a fresh device, the program sends it after its warning.
    answers.Then(QMessageBox::Ok);
    StartProgram(secondDevice, {job});
    EXPECT_EQ(answers.Pending(), 0U);
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(Image().SystemStatus.CurrentFileName, QFile::encodeName(job));
    const QString difference = FirstDifference(first, secondDevice.state());
    EXPECT_TRUE(difference.isEmpty()) << "held otherwise by the second device: " << difference.toStdString();

    // Saved again over itself, the file holds the same parameters to the byte.
    answers.Then(QMessageBox::Ok);
    Run(MenuCommand::Save);
    EXPECT_EQ(answers.Pending(), 0U);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray resaved = saved.readAll();
    EXPECT_EQ(resaved.size(), ParameterFileSize(QFile::encodeName(job).size()));
    EXPECT_EQ(WithoutEditorState(resaved), WithoutEditorState(savedBytes));
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    // The question before storing, the dialog of Save As, the warning before the upload, the question before overwriting.
    ASSERT_EQ(answers.Seen().size(), 4) << answers.Seen().join(u'|').toStdString();
    EXPECT_EQ(answers.Seen()[0], QStringLiteral("Are you sure you want to store SCENE No.5?"));
    EXPECT_EQ(answers.Seen()[1], QStringLiteral("Save As"));
    EXPECT_TRUE(answers.Seen()[2].startsWith(QStringLiteral("A sudden large sound may occur.")));
    EXPECT_EQ(answers.Seen()[3], QStringLiteral("Are you sure you want to overwrite this file?"));
}

} // namespace
} // namespace kdm
