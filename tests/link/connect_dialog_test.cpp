// The connect dialog's buttons against the device simulator: Cancel changes
// nothing, Upload and Download run their checks and transfers, and a device
// that does not answer ends the click with message 1.

#include "link/connection_fixture.h"

namespace kdm::test {
namespace {

// Tests start from StartDisconnected, then call Click, which runs the dialog's handling of one
// button to its end and returns how the dialog is left. What happened on the way is read from the
// recorders: message box, transfers, pointer and hide count.
class ConnectDialogTest : public ConnectionTest {
protected:
    // As after a Disconnect: off line, port closed, confirmation asked.
    void StartDisconnected(const QStringList& options)
    {
        Start(options);
        session.Link.CloseCommPort();
        // The flag is put down by hand along with the close, so a raised flag after the click
        // shows that the click itself opened the port again.
        Status().PortOpenFlag = False;
        session.Flags.ConfirmOffLine = True;
        // Tests that expect this same 6 afterwards show that the click stored no result of its
        // own.
        session.Flags.ConnectResult = EarlierConnectResult;
        // A name is set so that its loss can be seen: the Download cases expect it empty
        // afterwards, the Upload cases expect it kept.
        session.Match.MatchFile(QStringLiteral("show.q4t"));
    }

    ConnectDialogEnd Click(Integer button)
    {
        return ConnectDialogClick(session, hooks.Hooks(), button, hooks.HideDialog());
    }
};

TEST_F(ConnectDialogTest, CancelChangesNothingButConnectResult)
{
    StartDisconnected({});
    // Planted so that a Cancel which cleared pending changes would be noticed.
    session.Link.State().DirtyFlags[3] = True;
    // A copy of the whole image, system record included, so the comparison below also covers the
    // file name and the port flag.
    const ParameterImage image = session.Store.Image;
    const auto linkState = session.Link.State().CommStatus;

    EXPECT_EQ(Click(CancelButton), ConnectDialogEnd::Unload);

    EXPECT_EQ(session.Flags.ConnectResult, CancelButton);
    EXPECT_TRUE(session.Store.Image == image);
    EXPECT_EQ(session.Link.State().CommStatus, linkState);
    EXPECT_TRUE(isTrue(session.Link.State().DirtyFlags[3]));
    EXPECT_TRUE(isTrue(session.Flags.ConfirmOffLine));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(box.History.empty());
    EXPECT_TRUE(transfers.Calls.empty());
    EXPECT_EQ(hooks.Hides, 0);
    // A single false entry: the normal pointer is set once and the hourglass never appears.
    EXPECT_EQ(hooks.Pointer, std::vector<bool>{false});
}

struct ButtonCase {
    const char* name;
    const char* firmware;
    Integer button;
    std::vector<std::string> transfers;
    std::vector<Integer> messages;
    QByteArray fileName; // afterwards
};

class ConnectDialogButtonTest : public ConnectDialogTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ConnectDialogButtonTest, ReopensThePortAndRunsTheTransferOfTheFirmware)
{
    const ButtonCase& c = GetParam();
    StartDisconnected({"--version", c.firmware});

    EXPECT_EQ(Click(c.button), ConnectDialogEnd::Unload);

    EXPECT_EQ(transfers.Names(), c.transfers);
    for (const auto& call : transfers.Calls) {
        // Op is 0 towards the device and 1 from it. For TransmitAll the recorder stores the mode
        // as Op and a fixed 0 as Arg, so the Arg check below tells something just for the
        // SyncDevice calls.
        EXPECT_EQ(call.Op, c.button == UploadButton ? 0 : 1);
        EXPECT_EQ(call.Arg, 0);
        // Recorded at the moment of the call, so the system must be on line before the transfer
        // starts, not merely once the click is over.
        EXPECT_TRUE(call.OnLine);
    }
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(Status().CurrentFileName, c.fileName);
    EXPECT_EQ(session.Flags.ConnectResult, c.button);
    EXPECT_FALSE(isTrue(session.Flags.ConfirmOffLine));
    EXPECT_TRUE(session.OnLine());
    EXPECT_TRUE(session.Link.StatusPollRunning());
    EXPECT_EQ(hooks.Hides, 1);
    EXPECT_EQ(hooks.Pointer, (std::vector<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ConnectDialogButtonTest,
    ::testing::Values(ButtonCase{"Download102", "1.02", DownloadButton, {"SyncDevice10"}, {}, ""},
                      ButtonCase{"Download115", "1.15", DownloadButton, {"SyncDevice11"}, {}, ""},
                      ButtonCase{"Download130", "1.30", DownloadButton, {"SyncDevice12"}, {}, ""},
                      ButtonCase{"Upload102", "1.02", UploadButton, {"TransmitAll"}, {MessageSuddenSound}, "show.q4t"},
                      ButtonCase{"Upload130", "1.30", UploadButton, {"TransmitAll"}, {MessageSuddenSound}, "show.q4t"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectDialogTest, Upload130ReadsTheMachineTypeLimitBeforeSending)
{
    StartDisconnected({"--version", "1.30"});
    Click(UploadButton);
    // Fatal on purpose: the next line indexes the first call, which must exist.
    ASSERT_EQ(transfers.Calls.size(), 1u);
    // The recorder copies the limit as it stands when TransmitAll is called, so 11 here proves the
    // order: a limit read after the transfer began would not show.
    EXPECT_EQ(transfers.Calls[0].MachineTypeLimit, 11);
}

struct FaderResetCase {
    const char* name;
    const char* firmware;
    Integer button;
    std::vector<Integer> messages;
};

class ConnectDialogFaderResetTest : public ConnectDialogTest, public ::testing::WithParamInterface<FaderResetCase> {};

TEST_P(ConnectDialogFaderResetTest, WarnsOnDownloadUpToFirmware104)
{
    const FaderResetCase& c = GetParam();
    StartDisconnected({"--version", c.firmware, "--fader-reset"});
    Click(c.button);
    EXPECT_EQ(Messages(), c.messages);
}

// The pair 1.04 and 1.05 fixes the edge of the warning. The simulator is started with the same
// fader-reset option in all three cases, so the third shows that Upload does not give this warning
// even at 1.04.
INSTANTIATE_TEST_SUITE_P(
    Firmware, ConnectDialogFaderResetTest,
    ::testing::Values(FaderResetCase{"Download104", "1.04", DownloadButton, {MessageFaderReset}},
                      FaderResetCase{"Download105", "1.05", DownloadButton, {}},
                      FaderResetCase{"Upload104", "1.04", UploadButton, {MessageSuddenSound}}),
    [](const auto& info) { return std::string(info.param.name); });

struct UploadRejectionCase {
    const char* name;
    const char* firmware;
    Integer projector;
    // One type for each machine port; an empty initialiser makes them all 0, which adds no
    // machine-type message.
    std::array<Integer, MachinePortCount> machineTypes;
    std::vector<Integer> messages;
};

class ConnectDialogUploadRejectionTest : public ConnectDialogTest,
                                         public ::testing::WithParamInterface<UploadRejectionCase> {};

// A refused Upload leaves the system off line with the port open and sends nothing.
TEST_P(ConnectDialogUploadRejectionTest, SendsNothing)
{
    const UploadRejectionCase& c = GetParam();
    StartDisconnected({"--version", c.firmware});
    RemoteSetup& remote = session.Store.Image.RemoteSetup;
    remote.Projector.Code = c.projector;
    for (std::size_t m = 0; m < MachinePortCount; ++m)
        remote.Machine.Port[m].Type = c.machineTypes[m];

    EXPECT_EQ(Click(UploadButton), ConnectDialogEnd::Unload);

    EXPECT_EQ(Messages(), c.messages);
    EXPECT_TRUE(transfers.Calls.empty());
    EXPECT_FALSE(session.OnLine());
    EXPECT_TRUE(isTrue(Status().PortOpenFlag));
    EXPECT_FALSE(session.Link.StatusPollRunning());
    // The dialog unloads, yet the button is not stored: unlike Cancel or a completed transfer, a
    // refused Upload leaves the earlier result.
    EXPECT_EQ(session.Flags.ConnectResult, EarlierConnectResult);
    // Just the final pointer state matters here; how often it changed before is left open.
    EXPECT_EQ(hooks.Pointer.back(), false);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ConnectDialogUploadRejectionTest,
    ::testing::Values(
        UploadRejectionCase{"UserDefineBefore11", "1.02", UserDefineProtocol, {}, {MessageProtocol}},
        UploadRejectionCase{"ProtocolAbove6Before11", "1.02", 7, {}, {MessageProtocol}},
        UploadRejectionCase{"ProtocolAboveDevices", "1.15", 9, {}, {MessageProtocol}},
        // One message however many ports are above the limit.
        UploadRejectionCase{"TwoMachineTypesAbove8", "1.15", 0, {0, 9, 0, 0, 10, 0, 0}, {MessageMachineType}},
        UploadRejectionCase{"TwoMachineTypesAboveReportedLimit", "1.30", 0, {12, 0, 0, 0, 0, 0, 13},
                            {MessageMachineType}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectDialogTest, UploadTakesMachineTypesUpToTheReportedLimit)
{
    StartDisconnected({"--version", "1.30"});
    // Exactly the reported limit: 11 passes where the rejection table has 12 refused, so the limit
    // is inclusive.
    session.Store.Image.RemoteSetup.Machine.Port[5].Type = 11;
    EXPECT_EQ(Click(UploadButton), ConnectDialogEnd::Unload);
    EXPECT_EQ(transfers.Names(), std::vector<std::string>{"TransmitAll"});
}

TEST_F(ConnectDialogTest, SilentDeviceEndsTheClickWithMessageOne)
{
    StartDisconnected({"--silent", "3"});
    // Raised beforehand so that the check below can see the failed click put it down.
    session.Link.State().BulkBusy = True;

    EXPECT_EQ(Click(DownloadButton), ConnectDialogEnd::StayHidden);

    EXPECT_EQ(Messages(), std::vector<Integer>{MessageLinkFailure});
    EXPECT_TRUE(transfers.Calls.empty());
    EXPECT_FALSE(session.OnLine());
    EXPECT_EQ(session.Flags.ConnectResult, EarlierConnectResult);
    // Cleared although the click failed, whereas ConnectResult above keeps its old value.
    EXPECT_FALSE(isTrue(session.Flags.ConfirmOffLine));
    EXPECT_FALSE(isTrue(session.Link.State().BulkBusy));
    // A failed Download must keep the file name, since the settings on screen were not replaced.
    EXPECT_EQ(Status().CurrentFileName, "show.q4t");
    EXPECT_EQ(hooks.Pointer, (std::vector<bool>{true, false}));
}

// The reply to the machine-type limit never comes: the system notification
// takes the link off line while it is awaited. The click must end as after a
// give-up, not go on to send with a limit it never read. Only the limit's
// read is silenced, so the reads before it have a busy machine's patience.
TEST_F(ConnectDialogTest, LinkLostWhileTheLimitIsAwaitedEndsTheClickWithMessageOne)
{
    StartDisconnected({"--version", "1.30"});
    ASSERT_TRUE(sim->silence("RCSB"));
    QTimer notifier;
    // Click does not return until the wait is over, so the timer has to fire from inside that
    // wait.
    QObject::connect(&notifier, &QTimer::timeout, &session.Link, [&] {
        const CommRecord& reply = session.Link.State().Reply();
        // An active reply of another kind belongs to one of the reads before the limit, and
        // cutting the link there would test a different path.
        if (isTrue(reply.Active) && reply.Kind == 20) {
            // Stopped first, so the event is delivered once even if handling it lets timers run; a
            // stopped timer is also the proof used after the click.
            notifier.stop();
            session.Link.OnSystemEvent();
        }
    });
    notifier.start(5);
    session.Flags.ConfirmOffLine = False;

    EXPECT_EQ(Click(UploadButton), ConnectDialogEnd::StayHidden);

    EXPECT_FALSE(notifier.isActive()); // the notification came while the limit was awaited
    EXPECT_EQ(Messages(), std::vector<Integer>{MessageLinkFailure});
    EXPECT_TRUE(transfers.Calls.empty());
    EXPECT_FALSE(session.OnLine());
    EXPECT_EQ(session.Flags.ConnectResult, EarlierConnectResult);
    EXPECT_FALSE(session.Link.StatusPollRunning());
}

} // namespace
} // namespace kdm::test
