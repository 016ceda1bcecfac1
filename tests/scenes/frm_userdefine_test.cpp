#include "scenes/ui/frm_userdefine.h"

#include "link/dirty_categories.h"
#include "scenes/user_define.h"
#include "support/fake_message_box.h"
#include "support/sample_image.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kdm {
namespace {

using test::Text;

class FrmUserdefineTest : public testing::Test {
protected:
    FrmUserdefineTest()
    {
        InitUserDefine(store.Image);
        store.Image.defPJ_Format.Index = Text<8>("PJ");
        store.Image.UserCommands[4] = Text<48>("AABB");
        // Connected: the device holds the same set.
        store.DeviceShadow.defPJ_Format = store.Image.defPJ_Format;
        store.DeviceShadow.UserCommands = store.Image.UserCommands;
    }

    std::unique_ptr<frmUserdefine> show()
    {
        auto window = std::make_unique<frmUserdefine>(UserDefineWindowLinks{
            store, flags, state, edit, box, [this](Integer c) { marks.push_back(c); }, [this] { ++sends; }});
        window->ShowFileDialog = [this](Integer mode) {
            modes.push_back(mode);
            return dialogResult;
        };
        window->show();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

    QTemporaryDir dir;
    ImageStore store;
    DirtyFlagArray flags{};
    UserDefineState state;
    EditContext edit;
    FakeMessageBox box;
    std::vector<Integer> marks;
    std::vector<Integer> modes;
    Integer dialogResult = UserDefineNotOpened;
    int sends = 0;
};

TEST_F(FrmUserdefineTest, LoadShowsTheSetWithoutMarking)
{
    auto window = show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KDM-Q410T Manager Ver.1.3"));
    EXPECT_EQ(window->IndexText->text(), QStringLiteral("PJ"));
    EXPECT_EQ(window->bitsCombo->count(), 3);
    EXPECT_EQ(window->bitsCombo->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(window->ParityCombo->currentText(), QStringLiteral("NONE"));
    EXPECT_EQ(window->TimeText[0]->text(), QStringLiteral("60"));
    EXPECT_EQ(window->TimeText[3]->text(), QStringLiteral("9"));
    EXPECT_TRUE(marks.empty());
}

TEST_F(FrmUserdefineTest, TypingACommandTakesHexOnlyAndEnterCommitsIt)
{
    auto window = show();
    QTest::keyClicks(window->CommandText[0], QStringLiteral("azbc"));
    EXPECT_EQ(window->CommandText[0]->text(), QStringLiteral("ABC"));
    QTest::keyClick(window->CommandText[0], Qt::Key_Return);
    EXPECT_EQ(window->CommandText[0]->text(), QStringLiteral("AB0C"));
    EXPECT_EQ(store.Image.UserCommands[0], Text<48>("AB0C"));
    EXPECT_EQ(marks, std::vector<Integer>{DirtyUserCommands});
}

TEST_F(FrmUserdefineTest, GroupsTestAndSpinButtons)
{
    auto window = show();
    window->SelectButton[1]->click();
    EXPECT_EQ(window->CommandText[2]->text(), QStringLiteral("AABB"));
    window->testButton[2]->click();
    EXPECT_EQ(edit.UserTestCode, '3');
    window->TimeUp[0]->click();
    EXPECT_EQ(window->TimeText[0]->text(), QStringLiteral("70"));
    EXPECT_EQ(store.Image.defPJ_Format.Time[0], '6');
    EXPECT_EQ(marks, (std::vector<Integer>{DirtyUserTest, DirtyUserFormat}));
}

TEST_F(FrmUserdefineTest, SaveWithoutAFileOpensTheDialogAndCommitsPendingWaits)
{
    auto window = show();
    window->TimeText[0]->setText(QStringLiteral("65"));
    window->Save();
    EXPECT_EQ(modes, std::vector<Integer>{UserDefineModeSave});
    EXPECT_EQ(store.Image.defPJ_Format.Time[0], '6');
    EXPECT_EQ(window->TimeText[0]->text(), QStringLiteral("65"));

    state.UserDefinePath = dir.filePath(QStringLiteral("set.pj4"));
    state.UserDefineTitle = QStringLiteral("set.pj4");
    window->Save();
    EXPECT_EQ(modes.size(), 1u); // only the overwrite question this time
    EXPECT_TRUE(box.History.back().Prompt.contains(QStringLiteral("overwrite")));
    EXPECT_TRUE(QFileInfo::exists(state.UserDefinePath));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("set.pj4 - [KDM-Q410T Manager Ver.1.3]"));
}

TEST_F(FrmUserdefineTest, OpenShowsTheLoadedSetAndSendsItOnLine)
{
    auto window = show();
    store.Image.SystemStatus.OnLineFlag = True;
    dialogResult = UserDefineOpened;
    window->ShowFileDialog = [this](Integer mode) {
        modes.push_back(mode);
        store.Image.defPJ_Format.Index = Text<8>("LOADED"); // what the dialog read
        return dialogResult;
    };
    window->Open();
    EXPECT_EQ(modes, std::vector<Integer>{UserDefineModeOpen});
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(window->IndexText->text(), QStringLiteral("LOADED"));
}

TEST_F(FrmUserdefineTest, ExitClosesOverARefusedEntryAfterReportingItTwice)
{
    auto window = show();
    window->TimeText[2]->setText(QStringLiteral("x"));
    window->ExitButton->click();
    EXPECT_FALSE(window->isVisible());
    // Reported by the check of the close request and again by the commit.
    EXPECT_EQ(box.History.size(), 2u);
    EXPECT_EQ(window->UserdefineButtonCaption(), QStringLiteral("PJ"));
}

TEST_F(FrmUserdefineTest, EscapeDoesNotCloseTheEditorAndListsTakeOnlyTheArrows)
{
    auto window = show();
    window->IndexText->setFocus();
    QTest::keyClick(window->IndexText, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());

    window->bitsCombo->setFocus();
    QTest::keyClick(window->bitsCombo, Qt::Key_End);
    EXPECT_EQ(window->bitsCombo->currentIndex(), 0);
    QTest::keyClick(window->bitsCombo, Qt::Key_Down);
    EXPECT_EQ(window->bitsCombo->currentIndex(), 1);
    QTest::keyClick(window->bitsCombo, Qt::Key_Tab);
    EXPECT_TRUE(window->ParityCombo->hasFocus());
    EXPECT_EQ(store.Image.defPJ_Format.Bps, '1'); // chosen, or committed on leaving
    EXPECT_EQ(store.DeviceShadow.defPJ_Format.Bps, '1');
}

// Opening the File menu or a list's pop-up takes the focus without leaving
// the entry: nothing is committed or refused then.
TEST_F(FrmUserdefineTest, OpeningAMenuCommitsNothing)
{
    auto window = show();
    for (const Qt::FocusReason reason : {Qt::MenuBarFocusReason, Qt::PopupFocusReason}) {
        window->TimeText[0]->setText(QStringLiteral("65"));
        QFocusEvent waitLeft(QEvent::FocusOut, reason);
        QApplication::sendEvent(window->TimeText[0], &waitLeft);
        EXPECT_EQ(window->TimeText[0]->text(), QStringLiteral("65"));

        window->CommandText[0]->setText(QStringLiteral("ZZ")); // refused once committed
        QFocusEvent commandLeft(QEvent::FocusOut, reason);
        QApplication::sendEvent(window->CommandText[0], &commandLeft);
    }
    EXPECT_TRUE(box.History.empty());
    EXPECT_TRUE(marks.empty());

    // Really leaving commits the wait.
    QFocusEvent tabbedAway(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(window->TimeText[0], &tabbedAway);
    EXPECT_EQ(window->TimeText[0]->text(), QStringLiteral("60"));
    EXPECT_FALSE(marks.empty());
}

} // namespace
} // namespace kdm
