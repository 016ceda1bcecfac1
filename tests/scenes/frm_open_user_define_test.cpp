/*
 * Checks the dialog that opens and saves projector command sets, with simulated key presses and
 * clicks on a shown window. The fixture owns the image store, the link and dialog state, a fake
 * message box and a temporary folder, and the tests build dialogs over them, each for one mode.
 * Results are read back from the widgets, the folder, the shared state and the store, so the tests
 * cover the path from input to a loaded or written set.
 */
#include "scenes/ui/frm_open_user_define.h"

#include "scenes/user_define.h"
#include "support/fake_message_box.h"
#include "support/sample_image.h"
#include "support/title_room.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kdm {
namespace {

class FrmOpenUserDefineTest : public testing::Test {
protected:
    FrmOpenUserDefineTest()
    {
        InitUserDefine(store.Image);
        store.Image.defPJ_Format.Index = Text("MINE");
    }

    static NameText Text(const char* s) { return test::Text<8>(s); }

    // Waits until the dialog is the active window, because hasFocus() is true only there and the
    // tests check and move the focus. The dialog works on the fixture's members, which outlive it
    // as the caller holds it in a local.
    std::unique_ptr<frmOpenUserDefine> show(Integer mode)
    {
        auto dialog = std::make_unique<frmOpenUserDefine>(store, link, state, box, mode, QStringList{dir.path()},
                                                          dir.path());
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }

    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list itself; the row must exist.
    static void click(QListWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    QTemporaryDir dir;
    ImageStore store;
    LinkState link;
    UserDefineState state;
    FakeMessageBox box;
};

TEST_F(FrmOpenUserDefineTest, IsWideEnoughForItsWholeTitleInEveryMode)
{
    for (const Integer mode : {UserDefineModeOpen, UserDefineModeSave, UserDefineModeSaveAs})
        EXPECT_TRUE(test::ShowsItsTitleWhole(*show(mode))) << "mode " << mode;
}

TEST_F(FrmOpenUserDefineTest, SaveAsTakesATypedNameAndEnterOnlyMovesToTheButton)
{
    auto dialog = show(UserDefineModeSaveAs);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("KDM-Q410T Manager Ver.1.3"));
    EXPECT_EQ(dialog->ActionCommand->text(), QStringLiteral("Save as"));
    EXPECT_EQ(dialog->IndexLabel->text(), QStringLiteral("MINE"));
    EXPECT_TRUE(dialog->InputText->isEnabled());

    dialog->InputText->setFocus();
    QTest::keyClicks(dialog->InputText, QStringLiteral("hall<?.txt"));
    EXPECT_EQ(dialog->InputText->text(), QStringLiteral("hall.txt"));
    QTest::keyClick(dialog->InputText, Qt::Key_Return);
    EXPECT_TRUE(dialog->ActionCommand->hasFocus());
    EXPECT_TRUE(dialog->isVisible());

    QTest::keyClick(dialog->ActionCommand, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    // The typed extension is replaced, not added to: hall.txt is written as hall.pj4.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("hall.pj4")});
    EXPECT_EQ(state.UserDefineTitle, QStringLiteral("hall.pj4"));
}

TEST_F(FrmOpenUserDefineTest, OpenPreviewsAClickedFileAndLoadsIt)
{
    // A copy, so the store still holds MINE and THEIRS can only reach the label or the store
    // through the file.
    ParameterImage other = store.Image;
    other.defPJ_Format.Index = Text("THEIRS");
    // A false result means the file was written.
    ASSERT_FALSE(WriteUserDefineFile(other, dir.filePath(QStringLiteral("theirs.pj4"))));

    auto dialog = show(UserDefineModeOpen);
    EXPECT_EQ(dialog->ActionCommand->text(), QStringLiteral("Open"));
    EXPECT_FALSE(dialog->InputText->isEnabled());
    EXPECT_EQ(dialog->IndexLabel->text(), QString());
    dialog->ActionCommand->click(); // nothing chosen: stays
    EXPECT_TRUE(dialog->isVisible());

    ASSERT_EQ(dialog->File1->count(), 1);
    click(dialog->File1, 0);
    EXPECT_EQ(dialog->IndexLabel->text(), QStringLiteral("THEIRS"));
    dialog->ActionCommand->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->OpenResult(), UserDefineOpened);
    EXPECT_EQ(store.Image.defPJ_Format.Index, Text("THEIRS"));
}

TEST_F(FrmOpenUserDefineTest, EscapeCancels)
{
    auto dialog = show(UserDefineModeOpen);
    QTest::keyClick(dialog->File1, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->OpenResult(), UserDefineNotOpened);
}

} // namespace
} // namespace kdm
