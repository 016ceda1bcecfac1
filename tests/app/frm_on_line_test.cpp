// The connect dialog as a window, under the offscreen platform: its texts,
// and its buttons run modally against the device simulator.

#include "app/ui/frm_on_line.h"
#include "link/connection_fixture.h"
#include "support/title_room.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace kdm::test {
namespace {

// The session, the hooks, the message box record and the simulator come from the base fixture.
class FrmOnLineTest : public ConnectionTest {
protected:
    // Puts a known earlier result in place, so a test can tell a dialog that decided nothing from
    // one that wrote its own result.
    FrmOnLineTest() { session.Flags.ConnectResult = EarlierConnectResult; }

    // Runs the dialog modally, as the Connect command does, and presses a button once it is up.
    int RunAndPress(frmOnLine& dialog, int button)
    {
        // exec blocks until the dialog closes, so the click must be queued beforehand; it runs
        // when exec starts handling events. With the dialog as context, the click is dropped if
        // the dialog is gone by then.
        QTimer::singleShot(0, &dialog, [&dialog, button] { dialog.Command1[button]->click(); });
        return dialog.exec();
    }

    QFont appFont{QStringLiteral("Arial"), 8};
};

TEST_F(FrmOnLineTest, ShowsTheTextsOfTheConnection)
{
    frmOnLine dialog(session, hooks.Hooks(), appFont);
    EXPECT_EQ(dialog.windowTitle(), "KDM-Q410T Manager Ver.1.3");
    EXPECT_TRUE(dialog.isModal());
    const QStringList captions{"Upload", "Download", "Cancel"};
    const QStringList texts{"KDM-Q410T Manager will connect with KDM-Q410T.",
                            "Click 'Download' to load all parameters from KDM-Q410T.",
                            "Click 'Upload' to save all parameters to KDM-Q410T."};
    // The index of a button is also the result it gives: Cancel is last, at 2.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog.Command1[i]->text(), captions[i]);
        EXPECT_EQ(dialog.Label1[i]->text(), texts[i]);
        EXPECT_EQ(dialog.Label1[i]->font(), appFont);
    }
}

TEST_F(FrmOnLineTest, IsWideEnoughForItsWholeTitle)
{
    frmOnLine dialog(session, hooks.Hooks(), appFont);
    EXPECT_TRUE(ShowsItsTitleWhole(dialog));
}

TEST_F(FrmOnLineTest, CancelClosesTheDialogWithConnectResultTwo)
{
    frmOnLine dialog(session, hooks.Hooks(), appFont);
    // The button's number comes back from exec and is also stored in the session, where the caller
    // reads it.
    EXPECT_EQ(RunAndPress(dialog, CancelButton), CancelButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(session.Flags.ConnectResult, CancelButton);
    EXPECT_TRUE(box.History.empty());
}

TEST_F(FrmOnLineTest, EscapeIsCancel)
{
    frmOnLine dialog(session, hooks.Hooks(), appFont);
    // Queued like the click in RunAndPress, because the key can only arrive while exec is running.
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    dialog.exec();
    EXPECT_EQ(session.Flags.ConnectResult, CancelButton);
}

TEST_F(FrmOnLineTest, DownloadReadsTheDeviceAndClosesTheDialog)
{
    // The simulator must be up before the button is pressed, as the press opens the connection.
    Start({"--version", "1.30"});
    frmOnLine dialog(session, hooks.Hooks(), appFont);

    EXPECT_EQ(RunAndPress(dialog, DownloadButton), DownloadButton);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(session.Flags.ConnectResult, DownloadButton);
    // Exactly one transfer, so a download neither repeats nor starts an upload.
    EXPECT_EQ(transfers.Names(), std::vector<std::string>{"SyncDevice12"});
    EXPECT_TRUE(session.OnLine());
}

// The dialog was hidden when the connection began; the modal run returns and
// nothing was decided.
TEST_F(FrmOnLineTest, SilentDeviceReturnsFromTheModalRunWithConnectResultUnchanged)
{
    Start({"--silent", "3"});
    frmOnLine dialog(session, hooks.Hooks(), appFont);

    // The return value is left unchecked: only the stored result tells that nothing was decided.
    RunAndPress(dialog, UploadButton);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(session.Flags.ConnectResult, EarlierConnectResult);
    // One message and no more, so the failure is reported once.
    EXPECT_EQ(Messages(), std::vector<Integer>{static_cast<Integer>(Message::CannotConnect)});
}

} // namespace
} // namespace kdm::test
