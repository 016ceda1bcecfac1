/*
 * Exercises the switch between on line and off line, session.OnLineControl, on a LinkSession with
 * a fake serial port and a fake message box. The fixture starts out connected, with the port open
 * and two readings in the image, so that going off line has something to close and clear. The
 * tests set flags or the box's answer, call GoOffLine or GoOnLine, and then look at the status
 * flags, the port, the box history and the calls the editor received.
 */
#include "app/link_session.h"

#include "link/fake_serial_port.h"
#include "link/link_fixture.h"
#include "support/fake_message_box.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

struct RecordingEditor : EditorWindow {
    // Keeps the marks in order, so one comparison checks both how many calls came and what they
    // said.
    std::vector<bool> Marks;
    int Redraws = 0;
    void SetOnLineMarks(bool onLine) override { Marks.push_back(onLine); }
    void FormatDisplay() override { ++Redraws; }
};

class OnLineSwitchTest : public ::testing::Test {
protected:
    OnLineSwitchTest()
    {
        // The path has to be set before InitLink, which opens the port.
        session.Link.SetPortPath(QStringLiteral("/dev/ttyFAKE0"));
        session.Link.InitLink();
        // Set by hand, as no connection dialog runs in the fixture.
        status().OnLineFlag = True;
        session.Store.Image.InputBlock.Channel[MIC3].Meter[0] = -10;
        session.Store.Image.InputBlock.Channel[MIC1].State[InStateLampGreen] = True;
        // Screens other than ScreenInput get a null editor.
        session.OnLineControl.EditorFor = [this](Integer screen) -> EditorWindow* {
            return screen == ScreenInput ? &editor : nullptr;
        };
    }
    SystemStatus& status() { return session.Store.Image.SystemStatus; }

    test::FakeSerialPort port;
    FakeMessageBox box;
    test::RecordingEvents events;
    // Members are built in the order they are declared, so port, box and events must stand above
    // the session that is made from them.
    LinkSession session{port, box, events};
    RecordingEditor editor;
};

TEST_F(OnLineSwitchTest, DisconnectClosesThePortAndClearsTheReadings)
{
    // Without an open port at the start, the checks for a closed one would pass for nothing.
    ASSERT_TRUE(isTrue(status().PortOpenFlag));
    session.Link.StartStatusPoll();
    session.OnLineControl.GoOffLine(ScreenInput);

    EXPECT_FALSE(isTrue(status().OnLineFlag));
    EXPECT_FALSE(isTrue(status().PortOpenFlag));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(session.Link.StatusPollRunning());
    // A cleared meter rests at 48, not at 0.
    EXPECT_EQ(session.Store.Image.InputBlock.Channel[MIC3].Meter[0], 48.0f);
    EXPECT_FALSE(isTrue(session.Store.Image.InputBlock.Channel[MIC1].State[InStateLampGreen]));
    EXPECT_EQ(editor.Marks, std::vector<bool>{false});
    EXPECT_EQ(editor.Redraws, 1);
    EXPECT_TRUE(box.History.empty()); // no question unless asked for
}

TEST_F(OnLineSwitchTest, ConfirmationCancelledChangesNothing)
{
    session.Flags.ConfirmOffLine = True;
    box.Answer = MsgCancel;
    session.OnLineControl.GoOffLine(ScreenInput);
    ASSERT_EQ(box.History.size(), 1u);
    EXPECT_EQ(box.History[0].Prompt, QStringLiteral("Are you sure you want to disconnect?"));
    EXPECT_TRUE(isTrue(status().OnLineFlag));
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(session.Store.Image.InputBlock.Channel[MIC3].Meter[0], -10);
    EXPECT_TRUE(editor.Marks.empty());
}

TEST_F(OnLineSwitchTest, BothRejectionsSkipTheQuestion)
{
    session.Flags.ConfirmOffLine = True;
    session.Flags.VersionRejected = True;
    session.Flags.ProjectorRejected = True;
    // Cancel would keep the link on line if the question came up, so going off line also shows
    // that it was not asked.
    box.Answer = MsgCancel;
    session.OnLineControl.GoOffLine(nullptr); // the link window: no marks, no redraw
    EXPECT_TRUE(box.History.empty());
    EXPECT_FALSE(isTrue(status().OnLineFlag));
}

TEST_F(OnLineSwitchTest, OffLineAlreadyDoesNothing)
{
    status().OnLineFlag = False;
    session.Flags.ConfirmOffLine = True;
    session.OnLineControl.GoOffLine(ScreenInput);
    EXPECT_TRUE(box.History.empty());
    // The port stays open although the flag is off: the call returns on the flag alone, before it
    // touches the port.
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(editor.Redraws, 0);
}

TEST_F(OnLineSwitchTest, GoOnLineRunsTheDialogAndMarksOnlyWhenConnected)
{
    status().OnLineFlag = False;
    session.Link.State().SendAbort = True;
    int dialogs = 0;
    // This dialog ends without setting OnLineFlag, as a cancelled one would, so the editor gets no
    // mark.
    session.OnLineControl.GoOnLine(&editor, [&] { ++dialogs; });
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(isTrue(session.Link.State().SendAbort));
    EXPECT_TRUE(editor.Marks.empty());

    // The flag changes while the dialog runs, so GoOnLine has to read it again afterwards to send
    // the mark.
    session.OnLineControl.GoOnLine(&editor, [&] { status().OnLineFlag = True; });
    EXPECT_EQ(editor.Marks, std::vector<bool>{true});

    session.OnLineControl.GoOnLine(&editor, [&] { ++dialogs; }); // on line: nothing
    EXPECT_EQ(dialogs, 1);
}

} // namespace
} // namespace kdm
