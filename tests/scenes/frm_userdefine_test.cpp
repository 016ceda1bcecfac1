/*
 * Exercises the projector command set editor as a shown window over a plain image store and a fake
 * message box. The fixture stands in for the surrounding program: its callbacks record the
 * categories marked as changed, the file dialog modes asked for and the requests to send a whole
 * set. The behaviour tests act through the window and compare what it shows with what reached the
 * image and those records. The layout tests measure captions, overlaps, and the byte scale against
 * the cursor of its entry.
 */
#include "scenes/ui/frm_userdefine.h"

#include "scenes/ui/byte_scale.h"

#include "link/dirty_categories.h"
#include "scenes/user_define.h"
#include "support/fake_message_box.h"
#include "support/modal_answers.h"
#include "support/sample_image.h"
#include "support/title_room.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest-spi.h>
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
        // Command 4 is the first entry of group 1: two entries come before the groups and each
        // group holds two, 2 + 2 * 1 = 4.
        store.Image.UserCommands[4] = Text<48>("AABB");
        // Connected: the device holds the same set.
        store.DeviceShadow.defPJ_Format = store.Image.defPJ_Format;
        store.DeviceShadow.UserCommands = store.Image.UserCommands;
    }

    // Wires the callbacks to the fixture's records. ShowFileDialog is replaced before the window
    // is shown, so no real file dialog opens; it answers with dialogResult, which a test may
    // change between calls because it is read at each call.
    std::unique_ptr<frmUserdefine> show()
    {
        auto window = std::make_unique<frmUserdefine>(UserDefineWindowLinks{
            store, link, state, edit, box, [this](Integer c) { marks.push_back(c); }, [this] { ++sends; }});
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
    LinkState link;
    UserDefineState state;
    EditContext edit;
    FakeMessageBox box;
    std::vector<Integer> marks;
    std::vector<Integer> modes;
    Integer dialogResult = UserDefineNotOpened;
    int sends = 0;
};

TEST_F(FrmUserdefineTest, IsWideEnoughForItsWholeTitle)
{
    EXPECT_TRUE(test::ShowsItsTitleWhole(*show()));
}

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
    // The z is refused and the letters are raised to capitals. On Enter the odd digit gets a
    // leading zero in its own byte, so ABC becomes AB and 0C, not 0A and BC.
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
    // The test code follows the row, not the command shown in it: row 2 gives '3' although group 1
    // puts command 4 there.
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
    // setText moves no focus, so it is Save itself that commits the wait, even though the dialog
    // answers that nothing was done.
    EXPECT_EQ(store.Image.defPJ_Format.Time[0], '6');
    EXPECT_EQ(window->TimeText[0]->text(), QStringLiteral("65"));

    state.UserDefinePath = dir.filePath(QStringLiteral("set.pj4"));
    state.UserDefineTitle = QStringLiteral("set.pj4");
    window->Save();
    // The question hangs on the remembered path, not on the disk: set.pj4 does not exist yet when
    // Save asks.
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
    // Stands in for a dialog that has read a file: the image changes before the call returns, and
    // Open must then refill the controls and ask for the send.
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

TEST_F(FrmUserdefineTest, OpenHandsOnASetReadOffLineTooButNoneWhenNothingWasRead)
{
    auto window = show();
    window->Open();
    EXPECT_EQ(sends, 0);
    dialogResult = UserDefineOpened;
    window->Open();
    EXPECT_EQ(sends, 1); // to be marked as changed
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
    // End would take an unfiltered combo box to its last entry, so the index staying 0 shows that
    // the key is swallowed.
    QTest::keyClick(window->bitsCombo, Qt::Key_End);
    EXPECT_EQ(window->bitsCombo->currentIndex(), 0);
    QTest::keyClick(window->bitsCombo, Qt::Key_Down);
    EXPECT_EQ(window->bitsCombo->currentIndex(), 1);
    QTest::keyClick(window->bitsCombo, Qt::Key_Tab);
    EXPECT_TRUE(window->ParityCombo->hasFocus());
    EXPECT_EQ(store.Image.defPJ_Format.Bps, '1'); // chosen, or committed on leaving
    EXPECT_EQ(store.DeviceShadow.defPJ_Format.Bps, '1');
}

// Escape leaves the editor open, so a test that meets it unforeseen cannot
// end it that way: the test fails and the editor is closed all the same,
// rather than the test waiting on it for ever.
TEST_F(FrmUserdefineTest, ATestThatMeetsTheEditorUnforeseenFailsAndEnds)
{
    frmUserdefine window(UserDefineWindowLinks{store, link, state, edit, box, [](Integer) {}, [] {}});
    // The macro catches the failure that the helper reports and passes only if there is exactly
    // one, with this text. exec() blocks, so the helper has to close the window for the statement
    // to end at all.
    EXPECT_NONFATAL_FAILURE(
        {
            test::ModalAnswers answers; // none for the editor
            window.exec();
        },
        "unexpected modal window");
    EXPECT_FALSE(window.isVisible());
}

// Opening the File menu or a list's pop-up takes the focus without leaving
// the entry: nothing is committed or refused then.
TEST_F(FrmUserdefineTest, OpeningAMenuCommitsNothing)
{
    auto window = show();
    // The focus-out events are sent directly, with the reason Qt gives for a menu or a pop-up, so
    // the handler is tested without opening either. The entries are refilled on each pass, so the
    // second reason meets uncommitted text too.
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

enum class Side { Above, Left };

// Whether a label with this text stands just above the control, in its
// column, or just left of it, in its row.
bool CaptionBeside(const QWidget& window, const QWidget& control, const QString& text, Side side)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const bool lined = side == Side::Above ? label->x() == control.x() : label->y() == control.y();
        // QRect's bottom() and right() name the last pixel inside, so touching widgets have a gap
        // of 1 and overlapping ones 0 or less. A label at y 20 and 15 high has bottom 34; with a
        // control at y 40 the gap is 6, which passes.
        const int gap = side == Side::Above ? control.y() - label->geometry().bottom()
                                            : control.x() - label->geometry().right();
        if (label->text() == text && label->isVisible() && lined && gap > 0 && gap <= 8)
            return true;
    }
    return false;
}

std::vector<QString> LabelTexts(const QWidget& window)
{
    std::vector<QString> texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts.push_back(label->text());
    return texts;
}

TEST_F(FrmUserdefineTest, CaptionsStandBesideEveryCommandRow)
{
    auto window = show();
    const std::vector<QString> texts = LabelTexts(*window);
    for (const char* title : {"INDEX", "PORT SETTINGS", "BITS PER SECOND", "PARITY BIT", "PROJECTOR POWER ON",
                              "PROJECTOR POWER STANDBY", "PROJECTOR INPUT SELECT"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), QLatin1String(title)), texts.end()) << title;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(CaptionBeside(*window, *window->CommandText[i], QStringLiteral("COMMAND"), Side::Above)) << i;
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(CaptionBeside(*window, *window->TimeText[i], QStringLiteral("WAIT [SEC.]"), Side::Above)) << i;
    EXPECT_TRUE(CaptionBeside(*window, *window->TimeText[2], QStringLiteral("WAIT"), Side::Above));
    for (int row = 0; row < 2; ++row) {
        const QString mark = QString::number(row + 1);
        EXPECT_TRUE(CaptionBeside(*window, *window->CommandText[2 + row], mark, Side::Left)) << row;
        EXPECT_TRUE(CaptionBeside(*window, *window->TimeText[2 + row], mark, Side::Left)) << row;
    }
}

// Every control shows whole inside the window, and none covers another.
TEST_F(FrmUserdefineTest, ControlsLieInsideTheWindowApart)
{
    auto window = show();
    std::vector<const QWidget*> controls;
    // Direct children only, since geometry() is relative to the parent and is compared with the
    // window's own rectangle; the parts inside a combo box would be measured from the wrong
    // origin.
    for (const QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible())
            continue;
        EXPECT_TRUE(window->rect().contains(child->geometry())) << child->metaObject()->className();
        // QLabel derives from QFrame, so this cast drops captions as well as frames, while line
        // edits, buttons and combo boxes stay.
        if (!qobject_cast<const QFrame*>(child)) // frames and captions lie under the controls
            controls.push_back(child);
    }
    for (std::size_t a = 0; a < controls.size(); ++a)
        for (std::size_t b = a + 1; b < controls.size(); ++b)
            EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                << controls[a]->metaObject()->className() << " and " << controls[b]->metaObject()->className();
}

// Each tick of the scale stands under the cursor's place between two bytes
// of a full command, which the entry shows whole.
TEST_F(FrmUserdefineTest, ByteScaleTicksStandBetweenTheBytesOfTheEntry)
{
    auto window = show();
    const QString full(48, u'0');
    for (int i = 0; i < UserCommandEntryCount; ++i) {
        QLineEdit& entry = *window->CommandText[i];
        const ByteScale& scale = *window->CommandScale[i];
        entry.setText(full);
        for (int byte : {0, 1, 10, 20, ByteScale::Bytes}) {
            // A byte is two hex digits, so byte 10 begins at cursor position 20 and the 48 digits
            // make 24 bytes.
            entry.setCursorPosition(2 * byte);
            const QRectF cursor = entry.inputMethodQuery(Qt::ImCursorRectangle).toRectF();
            ASSERT_TRUE(entry.rect().contains(cursor.center().toPoint())) << i << " " << byte;
            // Entry and scale have their own origins, so the point goes through screen
            // coordinates; one pixel of tolerance absorbs rounding of the cursor rectangle.
            const QPointF under = scale.mapFromGlobal(entry.mapToGlobal(cursor.center()));
            EXPECT_NEAR(scale.TickX(byte), under.x(), 1.0) << i << " " << byte;
        }
    }
}

TEST_F(FrmUserdefineTest, ByteScaleNumbersTheTenthAndTwentiethByte)
{
    auto window = show();
    ByteScale& scale = *window->CommandScale[0];
    // Rendered once, then read by pixel: tick positions serve as columns, which holds while the
    // picture has one pixel per logical unit.
    const QImage picture = scale.grab().toImage();
    const QColor background = scale.palette().color(QPalette::Window);
    // Rows are counted from the top and both ends are included; ink is whatever differs from the
    // window colour, so antialiased edges count.
    const auto inked = [&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            if (picture.pixelColor(x, y) != background)
                return true;
        return false;
    };
    for (int byte = 1; byte <= ByteScale::Bytes; ++byte) {
        const int x = scale.TickX(byte);
        EXPECT_TRUE(inked(x, 0, 2)) << byte; // every byte has its tick
        const bool numbered = byte == 10 || byte == 20;
        // A short tick has to end by row 3, while a long one reaches row 4 or 5.
        EXPECT_EQ(inked(x, 4, 5), numbered) << byte; // longer at 10 and 20
        bool number = false;
        // Digits are wider than a tick, and a glyph may leave its middle column blank, so nine
        // columns around it are searched. For the other bytes the same search shows that no digit
        // strays beneath their ticks.
        for (int dx = -4; dx <= 4 && !number; ++dx)
            number = inked(x + dx, 8, scale.height() - 1);
        EXPECT_EQ(number, numbered) << byte;
    }
}

} // namespace
} // namespace kdm
