/*
 * Checks the logic behind the copy window without showing it: which source and ticks a choice
 * holds, and what running the copy does to the image, the screen and the device. A CopyChoice
 * built from the system status supplies the entries, source and targets, and RunChannelCopy takes
 * it together with the session and the window's steps. The steps and the fake SyncDevice10 write
 * down CopyBusy at the moment they are called, which is how the tests see that replies are held
 * during the run and let through at its end.
 */
#include "screens/copy_dialog_logic.h"

#include "link/fake_serial_port.h"
#include "link/link_fixture.h"
#include "link/sync_ops.h"
#include "support/fake_message_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace kdm {
namespace {

TEST(CopyChoice, OpensOnTheEqChannelShownWithItsOwnBoxLocked)
{
    SystemStatus status;
    status.CurrentScreen = ScreenInputEq;
    status.InputEqChannel = LINE4A;
    const CopyChoice choice(status);
    EXPECT_EQ(choice.Source(), LINE4A);
    EXPECT_EQ(choice.Entries().at(choice.Source()), QStringLiteral("LINE4"));
    EXPECT_TRUE(choice.Targets().none());
    for (int box = 0; box < CopyChannelCount; ++box)
        EXPECT_EQ(choice.CanTick(box), box != LINE4A) << box;
}

TEST(CopyChoice, ANewSourceClearsEveryTickAndLocksItsOwnBox)
{
    SystemStatus status;
    status.CurrentScreen = ScreenOutput;
    CopyChoice choice(status);
    choice.SetTicked(0, true); // the source: refused
    choice.SetTicked(3, true);
    choice.SetTicked(7, true);
    // The leftmost character of the string is the highest bit, so this reads as boxes 7 and 3
    // ticked; box 0 is missing because it was refused.
    EXPECT_EQ(choice.Targets(), CopyTargets("10001000"));

    // A valid new source drops all ticks, not just the one on its own box: box 7 is cleared as
    // well.
    choice.ChooseSource(3);
    EXPECT_EQ(choice.Source(), 3);
    EXPECT_TRUE(choice.Targets().none());
    EXPECT_FALSE(choice.CanTick(3));
    EXPECT_TRUE(choice.CanTick(0));
    choice.SetTicked(3, true);
    EXPECT_FALSE(choice.Ticked(3));

    choice.SetTicked(0, true);
    // CopyChannelCount is the first index past the list. The tick on box 0 survives, whereas an
    // accepted source would have cleared it.
    choice.ChooseSource(CopyChannelCount); // not in the list: nothing changes
    EXPECT_EQ(choice.Source(), 3);
    EXPECT_TRUE(choice.Ticked(0));
}

TEST(CopyChoice, OffersNothingFromAScreenWithoutChannels)
{
    SystemStatus status;
    status.CurrentScreen = ScreenRouting;
    CopyChoice choice(status);
    EXPECT_TRUE(choice.Entries().isEmpty());
    EXPECT_EQ(choice.Source(), -1);
    choice.SetTicked(1, true);
    EXPECT_TRUE(choice.Targets().none());
}

// Logs the sends and what the status refresh would see meanwhile.
struct WatchingTransfers : BulkTransfers {
    // Points at the session's flag and has to be set before the first SyncDevice10 call, which
    // reads through it.
    const Boolean* CopyBusy = nullptr;
    QStringList Calls;
    bool Fail = false;
    void SyncDevice10(Integer op, Integer arg) override
    {
        Calls << QStringLiteral("10:%1,%2 busy %3").arg(op).arg(arg).arg(*CopyBusy);
        // The call is logged before the throw, so a failed send still leaves its entry.
        if (Fail)
            throw std::runtime_error("port gone");
    }
    void SyncDevice11(Integer op, Integer arg) override { Calls << QStringLiteral("11:%1,%2").arg(op).arg(arg); }
    void SyncDevice12(Integer op, Integer arg) override { Calls << QStringLiteral("12:%1,%2").arg(op).arg(arg); }
    void TransmitAll(Integer mode) override { Calls << QStringLiteral("all:%1").arg(mode); }
};

class RunCopy : public ::testing::Test {
protected:
    RunCopy()
    {
        transfers.CopyBusy = &session.Replies.CopyBusy;
        session.Transfers = &transfers;
        // The input screen makes MIC1 the default source, the same channel that source() prepares
        // below.
        Image().SystemStatus.CurrentScreen = ScreenInput;
        for (auto& channel : Image().InputBlock.Channel) {
            // At -30 against a trim of -20 and unmuted, both lamps of an ordinary channel belong
            // off. MIC1, at 0 and muted, should light both, and so should a channel that receives
            // its settings.
            channel.Fader = -30.0f;
            channel.Trim = -20;
        }
        source().Fader = 0.0f;
        source().Switch[SwMuting] = True;
        steps.HideDialog = [this] { log << QStringLiteral("hide busy %1").arg(session.Replies.CopyBusy); };
        steps.RedrawScreen = [this] { log << QStringLiteral("redraw busy %1").arg(session.Replies.CopyBusy); };
    }
    ParameterImage& Image() { return session.Store.Image; }
    InputChannel& source() { return Image().InputBlock.Channel[MIC1]; }
    InputChannel& channel(int i) { return Image().InputBlock.Channel[static_cast<std::size_t>(i)]; }
    // A negative target stands for no tick at all. The choice is built here, so it sees the screen
    // and levels that the test has set up to this point.
    bool Run(int target)
    {
        CopyChoice choice(Image().SystemStatus);
        if (target >= 0)
            choice.SetTicked(target, true);
        return RunChannelCopy(session, choice, steps);
    }

    test::FakeSerialPort port;
    FakeMessageBox box;
    test::RecordingEvents events;
    // Declared after the three objects it is built from, because members are initialised in
    // declaration order.
    LinkSession session{port, box, events};
    WatchingTransfers transfers;
    CopyWindowSteps steps;
    QStringList log;
};

TEST_F(RunCopy, WithNoBoxTickedChangesAndSendsNothing)
{
    // On line, a copy with a target would send; the empty call list therefore shows that the
    // missing tick stops the run.
    Image().SystemStatus.OnLineFlag = True;
    const ParameterImage before = Image();
    EXPECT_FALSE(Run(-1));
    EXPECT_EQ(Image(), before);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(transfers.Calls.isEmpty());
    EXPECT_FALSE(session.Match.Changed());
}

TEST_F(RunCopy, OffLineRecomputesTheLampsOfAllEightChannels)
{
    EXPECT_TRUE(Run(LINE3));
    // The raised flag prints as -1, so replies are already held when the dialog hides and still
    // held during the redraw.
    EXPECT_EQ(log, QStringList({"hide busy -1", "redraw busy -1"}));
    EXPECT_EQ(session.Replies.CopyBusy, False);
    EXPECT_TRUE(transfers.Calls.isEmpty());
    EXPECT_EQ(channel(LINE3).Fader, 0.0f);
    for (int i = 0; i < CopyChannelCount; ++i) {
        // The source counts too: its lamps were never set, but it is one of the eight that are
        // recomputed, with 0 above -20 and the mute on.
        const bool copied = i == MIC1 || i == LINE3;
        EXPECT_EQ(channel(i).State[LevelAboveTrim], toBoolean(copied)) << i;
        EXPECT_EQ(channel(i).State[ChannelOff], toBoolean(copied)) << i;
    }
    // The copy is an edit the user may want to save.
    EXPECT_TRUE(session.Match.Changed());
    // Off line the copy leaves no channel or other item marked as pending.
    EXPECT_TRUE(std::all_of(session.Marking.Flags().begin(), session.Marking.Flags().end(),
                            [](Boolean pending) { return !isTrue(pending); }));
}

TEST_F(RunCopy, OnLineSendsTheShownChannelsOnceAfterTheRedrawWithRepliesHeld)
{
    Image().SystemStatus.OnLineFlag = True;
    EXPECT_TRUE(Run(MIC2));
    EXPECT_EQ(log, QStringList({"hide busy -1", "redraw busy -1"}));
    // A single entry means one send for the whole copy, made with argument 0 while CopyBusy is
    // still raised.
    EXPECT_EQ(transfers.Calls, QStringList({QStringLiteral("10:%1,0 busy -1").arg(SyncOp::ShownChannels)}));
    EXPECT_EQ(session.Replies.CopyBusy, False);
    EXPECT_EQ(channel(MIC2).Fader, 0.0f);
    // On line the device's status reports the lamps; the copy leaves them.
    EXPECT_EQ(channel(MIC2).State[ChannelOff], False);
}

TEST_F(RunCopy, AFailedSendStillLetsStatusRepliesThrough)
{
    Image().SystemStatus.OnLineFlag = True;
    transfers.Fail = true;
    // The exception must reach the caller, and the flag must be lowered on that path too; left
    // raised, it would keep holding status replies.
    EXPECT_THROW(Run(MIC3), std::runtime_error);
    EXPECT_EQ(session.Replies.CopyBusy, False);
}

} // namespace
} // namespace kdm
