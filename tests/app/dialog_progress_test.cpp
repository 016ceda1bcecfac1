// The progress dialog under the offscreen platform: while it is shown the
// main window cannot be closed, and only the transfer ends it.

#include "app/ui/dialog_progress.h"
#include "app/ui/dialog_transfer_display.h"
#include "app/ui/main_window.h"

#include "support/title_room.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

namespace kdm::test {
namespace {

class DialogProgressTest : public ::testing::Test {
protected:
    DialogProgressTest()
    {
        main.CloseRequested = [this] { ++closeRequests; };
        main.show();
    }

    std::function<void(bool)> SetMainCloseEnabled()
    {
        return [this](bool enable) { main.SetMainCloseEnabled(enable); };
    }

    frmMain main;
    int closeRequests = 0;
};

TEST_F(DialogProgressTest, ShowsTheConnectionText)
{
    DialogProgress dialog(SetMainCloseEnabled(), &main);
    EXPECT_EQ(dialog.windowTitle(), "KDM-Q410T Manager Ver.1.3");
    EXPECT_EQ(dialog.Label1->text(), "Now connecting to KDM-Q410T.");
    EXPECT_TRUE(dialog.Label2->text().isEmpty());
    EXPECT_EQ(dialog.ProgressBar1->minimum(), 0);
    EXPECT_EQ(dialog.ProgressBar1->maximum(), 100);
}

// Widened for its title, the dialog keeps its texts and its bar across its
// whole width, margins alike on both sides.
TEST_F(DialogProgressTest, IsWideEnoughForItsWholeTitle)
{
    DialogProgress dialog(SetMainCloseEnabled(), &main);
    EXPECT_TRUE(ShowsItsTitleWhole(dialog));
    for (const QWidget* control : std::initializer_list<const QWidget*>{dialog.Label1, dialog.Label2, dialog.ProgressBar1})
        EXPECT_EQ(dialog.width() - control->geometry().right() - 1, control->x()) << control->objectName().toStdString();
}

TEST_F(DialogProgressTest, MainWindowCannotBeClosedWhileItIsShown)
{
    DialogProgress dialog(SetMainCloseEnabled(), &main);
    dialog.show();
    EXPECT_FALSE(main.MainCloseEnabled());
    EXPECT_FALSE(main.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    main.close();
    EXPECT_EQ(closeRequests, 0);

    dialog.hide();
    EXPECT_TRUE(main.MainCloseEnabled());
    EXPECT_TRUE(main.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    main.close();
    EXPECT_EQ(closeRequests, 1);
}

// Closing it by hand would give the main window its close back in the middle of a transfer.
TEST_F(DialogProgressTest, NeitherEscapeNorCloseEndsIt)
{
    DialogProgress dialog(SetMainCloseEnabled(), &main);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(main.MainCloseEnabled());
}

TEST_F(DialogProgressTest, TransferDisplayLoadsTheDialogForTheTransferOnly)
{
    std::vector<bool> editorEnabled;
    DialogTransferDisplay display(&main, SetMainCloseEnabled(), [&](bool e) { editorEnabled.push_back(e); });
    EXPECT_EQ(display.Dialog(), nullptr);

    display.ShowProgress();
    ASSERT_NE(display.Dialog(), nullptr);
    EXPECT_TRUE(display.Dialog()->isVisible());
    EXPECT_FALSE(main.MainCloseEnabled());
    display.SetSceneText(QStringLiteral("SCENE 3"));
    EXPECT_EQ(display.Dialog()->Label2->text(), "SCENE 3");
    display.SetProgressValue(150);
    EXPECT_EQ(display.Dialog()->ProgressBar1->value(), 100);
    display.SetEditorEnabled(false);

    display.HideProgress();
    EXPECT_EQ(display.Dialog(), nullptr);
    EXPECT_TRUE(main.MainCloseEnabled());
    display.SetEditorEnabled(true);
    EXPECT_EQ(editorEnabled, (std::vector<bool>{false, true}));
}

} // namespace
} // namespace kdm::test
