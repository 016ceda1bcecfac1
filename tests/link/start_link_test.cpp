// The start-up connection against the device simulator: which transfer each
// firmware generation gets, the firmware gates on a command-line file, and
// the fall-back to off line when the device is silent.

#include "link/connection_fixture.h"
#include "support/sample_image.h"

namespace kdm::test {
namespace {

using StartLinkTest = ConnectionTest;

// One firmware version with the transfer it must get at start-up.
struct GenerationCase {
    const char* firmware;
    const char* transfer;
    Integer limitRead; // MachineTypeLimit when the transfer starts
};

class StartLinkGenerationTest : public ConnectionTest, public ::testing::WithParamInterface<GenerationCase> {};

TEST_P(StartLinkGenerationTest, ReadsTheWholeDeviceWithItsGenerationsTransfer)
{
    const GenerationCase& c = GetParam();
    Start({"--version", c.firmware});

    StartLink(session, hooks.Hooks());

    const ConnectionTransfers::Call expected{c.transfer, 1, 0, c.limitRead, 0, true};
    // Comparing the whole list also shows that exactly one transfer ran.
    EXPECT_EQ(transfers.Calls, std::vector<ConnectionTransfers::Call>{expected});
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(isTrue(Status().StartOnLine));
    EXPECT_TRUE(session.Link.StatusPollRunning());
    EXPECT_EQ(hooks.BlockScreens, 1);
    // The window hook is called once, with false because debug mode is off.
    EXPECT_EQ(hooks.LinkWindow, std::vector<bool>{false});
}

// The versions lie on both sides of each change: 1.02 uses the first transfer, 1.10 and 1.15 the
// second, 1.20 and 1.30 the third. The name generator removes the dot because GoogleTest allows
// only letters, digits and underscores in test names, so "1.02" becomes "V102".
INSTANTIATE_TEST_SUITE_P(Firmware, StartLinkGenerationTest,
                         ::testing::Values(GenerationCase{"1.02", "SyncDevice10", 0},
                                           GenerationCase{"1.10", "SyncDevice11", 0},
                                           GenerationCase{"1.15", "SyncDevice11", 0},
                                           GenerationCase{"1.20", "SyncDevice12", 0},
                                           // From 1.3 the machine-type limit is read first.
                                           GenerationCase{"1.30", "SyncDevice12", 11}),
                         [](const auto& info) { return "V" + QString::fromLatin1(info.param.firmware).remove('.').toStdString(); });

// The start options with the messages they must raise.
struct FaderResetCase {
    const char* name;
    QStringList options;
    std::vector<Integer> messages;
};

class StartLinkFaderResetTest : public ConnectionTest, public ::testing::WithParamInterface<FaderResetCase> {};

TEST_P(StartLinkFaderResetTest, WarnsBeforeReadingOnlyUpToFirmware104)
{
    Start(GetParam().options);
    StartLink(session, hooks.Hooks());
    EXPECT_EQ(Messages(), GetParam().messages);
    ASSERT_EQ(transfers.Calls.size(), 1u);
    // All messages must already have been shown when the transfer begins, so a warning that came
    // after it would fail here.
    EXPECT_EQ(transfers.Calls[0].MessagesBefore, GetParam().messages.size());
}

// The warning needs both the option and old firmware: 1.04 with the option warns, 1.05 with it
// does not, and 1.04 without it does not.
INSTANTIATE_TEST_SUITE_P(
    Firmware, StartLinkFaderResetTest,
    ::testing::Values(FaderResetCase{"Asked104", {"--version", "1.04", "--fader-reset"}, {MessageFaderReset}},
                      FaderResetCase{"Asked105", {"--version", "1.05", "--fader-reset"}, {}},
                      FaderResetCase{"NotAsked104", {"--version", "1.04"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file whose current scene names MIC 1 "FILE", saved while on line, with
// settings within their ranges and the remote set-up any device takes.
ParameterImage CommandLineImage()
{
    ParameterImage image = test::SampleImage();
    image.RemoteSetup = {};
    // Saved as on line, so that a test can tell whether the file's run-time state leaked into the
    // running system.
    image.SystemStatus.OnLineFlag = True;
    image.SystemStatus.PortOpenFlag = True;
    image.SceneHeader.InfoText = Text<128>("from the command line");
    // The name is put into the scene memory and not into the working input block, so it appears
    // there only if the current scene is copied after loading.
    image.SceneMemory[0].InputBlock.Channel[0].Name = Text<8>("FILE");
    return image;
}

TEST_F(StartLinkTest, SilentDeviceLeavesTheSystemOffLineWithTheCommandLineFileLoaded)
{
    Start({"--silent", "3"});
    // The file has to be in place before StartLink, which loads it even when no device answers.
    UseCommandLineFile(CommandLineImage());

    StartLink(session, hooks.Hooks());

    EXPECT_EQ(Messages(), std::vector<Integer>{MessageLinkFailure});
    EXPECT_FALSE(session.OnLine());
    EXPECT_FALSE(isTrue(Status().StartOnLine));
    EXPECT_FALSE(session.Link.StatusPollRunning());
    // Nothing is transferred in either direction, yet the screens are still blocked once.
    EXPECT_TRUE(transfers.Calls.empty());
    EXPECT_EQ(hooks.BlockScreens, 1);
    // The file's image is loaded and its current scene copied into the working records...
    EXPECT_EQ(session.Store.Image.SceneHeader.InfoText, Text<128>("from the command line"));
    EXPECT_EQ(session.Store.Image.InputBlock.Channel[0].Name, Text<8>("FILE"));
    // ... but the file's run-time state is not this run's.
    EXPECT_FALSE(isTrue(Status().OnLineFlag));
    // The match keeps the path of the loaded file.
    EXPECT_EQ(session.Match.FilePath(), session.Flags.CommandLineFile);
    // The scratch copy still has the saved flag set, which shows that the file did carry it and
    // that the working status was kept apart from it.
    EXPECT_TRUE(isTrue(session.Store.FileScratch.SystemStatus.OnLineFlag));
    // The input levels all stand at -99 when there is no device to report them.
    for (const Single level : session.Replies.PresentLevelIn)
        EXPECT_EQ(level, -99.0f);
}

TEST_F(StartLinkTest, CommandLineFileTheDeviceTakesIsSentAfterTheWarning)
{
    Start({"--version", "1.30"});
    UseCommandLineFile(CommandLineImage());

    StartLink(session, hooks.Hooks());

    EXPECT_EQ(Messages(), std::vector<Integer>{MessageSuddenSound});
    // TransmitAll is the only transfer, so the file goes to the device and the device is not read
    // over it.
    ASSERT_EQ(transfers.Names(), std::vector<std::string>{"TransmitAll"});
    EXPECT_EQ(transfers.Calls[0].Op, 0);
    // One message before the transfer: the warning about sudden sound comes first, then the data.
    EXPECT_EQ(transfers.Calls[0].MessagesBefore, 1u);
    EXPECT_TRUE(isTrue(Status().StartOnLine));
    EXPECT_TRUE(session.Link.StatusPollRunning());
    // The working records still hold the file's name after the transfer.
    EXPECT_EQ(session.Store.Image.InputBlock.Channel[0].Name, Text<8>("FILE"));
}

// A file setting that the given firmware does not take, with the messages expected in their order.
struct RejectedFileCase {
    const char* name;
    const char* firmware;
    Integer projector;
    // One type for each machine port; an empty list in a case sets them all to 0.
    std::array<Integer, MachinePortCount> machineTypes;
    std::vector<Integer> messages;
};

class StartLinkRejectionTest : public ConnectionTest, public ::testing::WithParamInterface<RejectedFileCase> {};

// Each rejection asks message 2; on OK the system goes off line, nothing is
// sent and the file stays loaded.
TEST_P(StartLinkRejectionTest, GoesOffLineWithoutSending)
{
    const RejectedFileCase& c = GetParam();
    Start({"--version", c.firmware});
    ParameterImage file = CommandLineImage();
    // The other settings come from an image that passes, so the projector code or the machine
    // types alone cause the rejection.
    file.RemoteSetup.Projector.Code = c.projector;
    for (std::size_t m = 0; m < MachinePortCount; ++m)
        file.RemoteSetup.Machine.Port[m].Type = c.machineTypes[m];
    UseCommandLineFile(file);

    StartLink(session, hooks.Hooks());

    EXPECT_EQ(Messages(), c.messages);
    EXPECT_TRUE(transfers.Calls.empty());
    EXPECT_FALSE(session.OnLine());
    // Going off line closes the port as well, and the status poll does not start.
    EXPECT_FALSE(isTrue(Status().PortOpenFlag));
    EXPECT_FALSE(isTrue(Status().StartOnLine));
    EXPECT_FALSE(session.Link.StatusPollRunning());
    EXPECT_TRUE(isTrue(session.Flags.ConfirmOffLine));
    // The rejection does not unload the file: its scene stays in the working records.
    EXPECT_EQ(session.Store.Image.InputBlock.Channel[0].Name, Text<8>("FILE"));
    EXPECT_EQ(hooks.BlockScreens, 1);
}

// Below 1.20 the machine types are held to 8, so 9 and 10 fail on 1.15; on 1.30 the limit is the
// 11 the device reports, so 12 and 13 fail. With two bad ports the first asks to disconnect and
// the second adds only its own message, because the system is off line by then.
INSTANTIATE_TEST_SUITE_P(
    Files, StartLinkRejectionTest,
    ::testing::Values(
        RejectedFileCase{"UserDefineBefore11", "1.02", UserDefineProtocol, {}, {MessageProtocol, MessageDisconnect}},
        RejectedFileCase{"ProtocolAbove6Before11", "1.02", 7, {}, {MessageProtocol, MessageDisconnect}},
        // The device reports protocols up to 6 below 1.20.
        RejectedFileCase{"ProtocolAboveDevices", "1.15", 9, {}, {MessageProtocol, MessageDisconnect}},
        // Every port above the limit has its message; the second finds the system off line already.
        RejectedFileCase{"TwoMachineTypesAbove8", "1.15", 0, {0, 9, 0, 0, 10, 0, 0},
                         {MessageMachineType, MessageDisconnect, MessageMachineType}},
        RejectedFileCase{"TwoMachineTypesAboveReportedLimit", "1.30", 0, {12, 0, 0, 0, 0, 0, 13},
                         {MessageMachineType, MessageDisconnect, MessageMachineType}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartLinkTest, MachineTypesUpToTheReportedLimitPassFrom130)
{
    Start({"--version", "1.30"});
    ParameterImage file = CommandLineImage();
    // The highest type that still passes: 12 on the same firmware is rejected. The file then
    // follows the normal path, one warning and one TransmitAll.
    file.RemoteSetup.Machine.Port[2].Type = 11; // above 8, within the device's 11
    UseCommandLineFile(file);

    StartLink(session, hooks.Hooks());

    EXPECT_EQ(Messages(), std::vector<Integer>{MessageSuddenSound});
    EXPECT_EQ(transfers.Names(), std::vector<std::string>{"TransmitAll"});
}

TEST_F(StartLinkTest, DebugModeShowsTheLinkWindow)
{
    Start({});
    // Has to be set before StartLink, which calls the window hook during the same run.
    session.Flags.DebugMode = true;
    StartLink(session, hooks.Hooks());
    EXPECT_EQ(hooks.LinkWindow, std::vector<bool>{true});
}

} // namespace
} // namespace kdm::test
