/*
 * Drives a real frmOpen dialog on a temporary folder with simulated keys and clicks, then checks
 * its widgets, the files left in the folder and what the dialog writes back into the shared
 * session. The mode travels to the dialog through session.Flags, and the outcome comes back as
 * OpenResult together with the fixture's image(). Two parameterised suites repeat size and
 * position checks over several modes, while the plain tests each follow one mode through a user's
 * steps.
 */
#include "app/ui/frm_open.h"

#include "app/file_dialog_fixture.h"
#include "model/scene_sections.h"
#include "support/title_room.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kdm {
namespace {

class FrmOpenTest : public test::FileDialogFixture {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes files when the
    // temporary folder could not be made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The dialog of a mode on the temporary folder, shown and active.
    std::unique_ptr<frmOpen> show(Integer mode, QStringList drives = {})
    {
        // The constructor takes no mode argument; the flag has to be set before the dialog is
        // built.
        session.Flags.OpenMode = mode;
        // With no list given, the temporary folder is the only drive, the same path that is passed
        // as the last argument.
        if (drives.isEmpty())
            drives = {folder()};
        auto dialog = std::make_unique<frmOpen>(session, projector, drives, folder());
        dialog->show();
        // Focus checks and key presses depend on an active window, since hasFocus is false in an
        // inactive one. The wait uses EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        QApplication::setActiveWindow(dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }

    static void click(QListWidget* list, int row)
    {
        // visualItemRect answers in viewport coordinates, so the click is sent to the viewport and
        // not to the list. The row must exist, as item returns null past the end.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    // Reads the disk at each call, so one helper serves before and after a save; subfolders are
    // left out.
    QStringList filesInFolder() const { return QDir(folder()).entryList(QDir::Files); }
};

TEST_F(FrmOpenTest, SaveAsTakesATypedNameAndSavesFromTheButton)
{
    auto dialog = show(OpenModeSaveAs);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save As"));
    EXPECT_EQ(dialog->Command1->text(), QStringLiteral("Save"));
    // A child of a hidden window counts as not visible, so these checks mean something only while
    // the dialog itself is shown.
    EXPECT_FALSE(dialog->Frame1->isVisible());
    EXPECT_FALSE(dialog->Combo1->isVisible());
    EXPECT_TRUE(dialog->Combo2->isVisible());
    EXPECT_EQ(dialog->Combo2->currentText(), QStringLiteral("*.q4t"));
    EXPECT_EQ(dialog->Combo2->count(), 2);

    dialog->Text2->setFocus();
    // Ten characters are typed and eight arrive: the < and the ? drop out one by one, the rest
    // stays.
    QTest::keyClicks(dialog->Text2, QStringLiteral("hall<?.set"));
    EXPECT_EQ(dialog->Text2->text(), QStringLiteral("hall.set")); // refused as typed
    // The text goes in as one piece and the slash gets the whole piece refused, so not even the x
    // and the y arrive.
    dialog->Text2->insert(QStringLiteral("x/y"));                  // and as pasted
    EXPECT_EQ(dialog->Text2->text(), QStringLiteral("hall.set"));

    // Enter in the name box moves on to the button and saves nothing yet.
    QTest::keyClick(dialog->Text2, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->Command1->hasFocus());
    EXPECT_TRUE(filesInFolder().isEmpty());

    QTest::keyClick(dialog->Command1, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The typed hall.set is stored as hall.q4t: the ending is replaced, not added to, which would
    // have given hall.set.q4t.
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("hall.q4t")});
    EXPECT_EQ(session.Flags.OpenResult, OpenResultDone);
    EXPECT_EQ(session.Match.Caption(), QStringLiteral("hall.q4t"));
}

// The folder list stands level with the file list, whatever the mode shows
// above or below the file list.
class FrmOpenLayoutTest : public FrmOpenTest, public ::testing::WithParamInterface<Integer> {};

TEST_P(FrmOpenLayoutTest, TheFolderListIsLevelWithTheFileList)
{
    auto dialog = show(GetParam());
    // geometry is relative to the parent widget, so the two tops compare directly as long as both
    // lists share one parent.
    EXPECT_EQ(dialog->Dir1->geometry().top(), dialog->File1->geometry().top());
}

TEST_P(FrmOpenLayoutTest, IsWideEnoughForItsWholeTitle)
{
    auto dialog = show(GetParam());
    EXPECT_TRUE(test::ShowsItsTitleWhole(*dialog));
}

// A mode added to DialogModes gets both layout tests with no change here.
INSTANTIATE_TEST_SUITE_P(Modes, FrmOpenLayoutTest, ::testing::ValuesIn(test::DialogModes), test::DialogModeName);

// Clicking files whose information differs (none, a short line, four full
// lines of the widest letter) leaves the dialog at the size it was shown at,
// and every control where it stood, so that the next click lands where the
// user aims.
class FrmOpenPreviewTest : public FrmOpenTest, public ::testing::WithParamInterface<Integer> {
protected:
    // The dialog's size and where each of its controls stands, by name.
    static std::string Placement(const frmOpen& dialog)
    {
        // Writes name, position and size as text: a control named Dir1 at 8,40 and 160 wide by 200
        // high becomes "Dir1 8,40 160x200".
        const auto place = [](const QString& name, QPoint at, QSize size) {
            return QStringLiteral("%1 %2,%3 %4x%5").arg(name).arg(at.x()).arg(at.y()).arg(size.width()).arg(size.height());
        };
        // The dialog is entered at 0,0, so its place on the screen plays no part in the
        // comparison, only its size.
        QStringList places{place(QStringLiteral("dialog"), QPoint(), dialog.size())};
        // mapTo turns each position into dialog coordinates, so a control inside a container is
        // also seen to move when only the container moves.
        for (const QWidget* control :
             std::initializer_list<const QWidget*>{dialog.Drive1, dialog.Dir1, dialog.File1, dialog.Frame1,
                                                   dialog.Label1, dialog.Label2, dialog.Combo1, dialog.Label3,
                                                   dialog.Text1, dialog.Command1, dialog.Command2})
            places.append(place(control->objectName(), control->mapTo(&dialog, QPoint()), control->size()));
        // One string for everything lets a failed comparison print both placements with the
        // control names.
        return places.join(QStringLiteral("; ")).toStdString();
    }
};

TEST_P(FrmOpenPreviewTest, KeepsItsSizeWhateverTheClickedFileHolds)
{
    // Must outlive the files array, which keeps only the pointer from c_str.
    const std::string widest(sizeof(InfoText128), 'W');
    const std::pair<const char*, const char*> files[] = {{"blank.q4t", ""}, {"short.q4t", "Hall B"},
                                                         {"widest.q4t", widest.c_str()}};
    for (const auto& [name, information] : files) {
        ParameterImage file = test::SampleImage();
        file.SceneHeader.InfoText = test::Text<128>(information);
        writeFile(QLatin1String(name), file);
    }
    auto dialog = show(GetParam());
    ASSERT_EQ(dialog->File1->count(), 3);
    // Taken before the first click, as the state that each later click is compared with.
    const std::string shown = Placement(*dialog);

    // With the rows in name order this is blank, short, widest and short again, so the information
    // both grows and shrinks between clicks.
    for (const int row : {0, 1, 2, 1}) {
        click(dialog->File1, row);
        QApplication::sendPostedEvents(); // what the click asks of the layout
        EXPECT_EQ(Placement(*dialog), shown) << "after a click on " << dialog->File1->item(row)->text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(OpenModes, FrmOpenPreviewTest, ::testing::Values(OpenModeOpen, OpenModeOpenScene),
                         test::DialogModeName);

TEST_F(FrmOpenTest, OpenScenePreviewsTheClickedFileAndCopiesTheChosenScene)
{
    ParameterImage file = test::SampleImage();
    file.SceneHeader.SceneTable[0].Name = test::Text<8>("Opening");
    file.SceneHeader.SceneTable[2].Name = test::Text<8>("Panel");
    file.SceneHeader.SceneTable[2].RecallFilter[SectionInputFunction] = True;
    // Table entry 2 goes with SceneMemory index 3, one higher. Choosing row 2 below must therefore
    // bring in this -47.
    file.SceneMemory[3].InputBlock.Channel[MIC2].Sensitivity = -47;
    writeFile(QStringLiteral("scenes.q4t"), file);
    // A file with another ending, so that the count of one below shows the list is filtered.
    writeBytes(path(QStringLiteral("notes.txt")), "not listed");

    auto dialog = show(OpenModeOpenScene);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open Scene"));
    EXPECT_EQ(dialog->Command1->text(), QStringLiteral("Open"));
    EXPECT_EQ(dialog->Frame1->title(), QStringLiteral("Infomation"));
    EXPECT_FALSE(dialog->Text2->isVisible());
    EXPECT_FALSE(dialog->Combo1->isEnabled());
    EXPECT_EQ(dialog->Combo1->count(), SceneCount);
    // The scene rows are there from the start, but none is chosen until a file is clicked, which
    // then selects row 0.
    EXPECT_EQ(dialog->Combo1->currentIndex(), -1);
    ASSERT_EQ(dialog->File1->count(), 1);

    click(dialog->File1, 0);
    EXPECT_TRUE(dialog->Label1->text().startsWith(QStringLiteral("Hall B, installed 2026")));
    EXPECT_TRUE(dialog->Combo1->isEnabled());
    EXPECT_EQ(dialog->Combo1->currentIndex(), 0);
    // Names are padded with blanks to eight characters: Opening has seven letters and gets one
    // blank, Panel has five and gets three.
    EXPECT_EQ(dialog->Text1->text(), QStringLiteral("Opening "));

    dialog->Combo1->setCurrentIndex(2);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so the
    // test emits it itself.
    emit dialog->Combo1->activated(2);
    EXPECT_EQ(dialog->Text1->text(), QStringLiteral("Panel   "));

    QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(session.Flags.OpenResult, OpenResultDone);
    EXPECT_EQ(image().InputBlock.Channel[MIC2].Sensitivity, -47);
}

TEST_F(FrmOpenTest, EscapeCancels)
{
    writeFile(QStringLiteral("hall.q4t"), test::SampleImage());
    const ParameterImage before = image();
    auto dialog = show(OpenModeOpen);
    EXPECT_FALSE(dialog->Combo1->isVisible());
    EXPECT_FALSE(dialog->Text2->isVisible());
    // The file is clicked first, so that Escape is tried after a preview and the image must still
    // equal the copy taken before.
    click(dialog->File1, 0);
    QTest::keyClick(dialog->File1, Qt::Key_Escape);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(session.Flags.OpenResult, OpenResultNotDone);
    EXPECT_EQ(image(), before);
    EXPECT_TRUE(box.History.empty());
}

TEST_F(FrmOpenTest, FoldersOpenByDoubleClickAndAnUnreadableDriveIsUndone)
{
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("sub")));
    writeFile(QStringLiteral("sub/inner.q4t"), test::SampleImage());
    // The second drive is a path that is never created, which makes reading it fail.
    auto dialog = show(OpenModeOpen, {folder(), path(QStringLiteral("unplugged"))});

    ASSERT_EQ(dialog->Dir1->count(), 2); // the drive's root, then its folder
    EXPECT_EQ(dialog->File1->count(), 0);
    // Row 1 is sub, because the root stands above it in row 0.
    const QPoint sub = dialog->Dir1->visualItemRect(dialog->Dir1->item(1)).center();
    QTest::mouseClick(dialog->Dir1->viewport(), Qt::LeftButton, {}, sub);
    QTest::mouseDClick(dialog->Dir1->viewport(), Qt::LeftButton, {}, sub);
    ASSERT_EQ(dialog->File1->count(), 1);
    EXPECT_EQ(dialog->File1->item(0)->text(), QStringLiteral("inner.q4t"));
    EXPECT_EQ(dialog->Dir1->currentRow(), 1);

    dialog->Drive1->setCurrentIndex(1);
    emit dialog->Drive1->activated(1);
    ASSERT_EQ(box.History.size(), 1u);
    EXPECT_EQ(box.History[0].Prompt, QStringLiteral("\rNo such file or directory"));
    // The failed change is taken back as a whole: the drive box returns to the first drive and the
    // lists keep the folder opened before.
    EXPECT_EQ(dialog->Drive1->currentIndex(), 0);
    EXPECT_EQ(dialog->File1->count(), 1); // still where it was
}

} // namespace
} // namespace kdm
