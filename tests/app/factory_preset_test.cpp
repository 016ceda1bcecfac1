// The factory preset: off line from the factory file beside the program,
// keeping the running state; on line by resetting the device and reading it
// back with its generation's routine.

#include "app/factory_preset.h"
#include "app/messages.h"
#include "app/parameter_file.h"
#include "app/startup.h"
#include "link/bulk_fixture.h"
#include "link/dirty_categories.h"
#include "link/logging_transfers.h"
#include "link/sync_ops.h"
#include "support/device_values.h"
#include "support/sample_image.h"

#include <QTemporaryDir>

#include <algorithm>
#include <iterator>

#include <gmock/gmock.h>

namespace kdm::test {
namespace {

using ::testing::ElementsAre;

const QString ProgramDir = QStringLiteral(KDM_BIN_DIR);

// The running state an off-line preset must keep.
SystemStatus Running(const SystemStatus& link)
{
    // Starting from the link's own status keeps fields such as PortOpenFlag as they are. The
    // values set here let a test tell what the preset keeps (screen and fader mode) from what it
    // clears (start file flag and file name).
    SystemStatus status = link;
    status.CurrentScreen = ScreenOutput;
    status.FaderMode = 1;
    status.StartFileFlag = True;
    status.CurrentFileName = "hall.q4t";
    return status;
}

class OffLinePreset : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: assigning the sample image overwrites the whole image, status
        // included, so the running status is saved first and put back afterwards. SceneStored and
        // LastRecalledScene get values other than their cleared ones, so that a reset of them can
        // be seen.
        const SystemStatus running = Running(rig.Image().SystemStatus);
        rig.Image() = SampleImage();
        rig.Image().SystemStatus = running;
        rig.session.Replies.SceneStored.fill(True);
        rig.session.Flags.LastRecalledScene = 7;
    }

    BulkRig rig;
    LoggingTransfers transfers;
};

TEST_F(OffLinePreset, CancelChangesNothing)
{
    FactoryPreset preset(rig.session, transfers, rig.display, ProgramDir);
    rig.box.Answer = MsgCancel;
    const ParameterImage before = rig.Image();
    preset.LoadFactoryPreset(ScreenOutput);
    ASSERT_EQ(rig.box.History.size(), 1u);
    EXPECT_EQ(rig.box.History[0].Prompt, "Are you sure you want to set to factory preset?");
    EXPECT_TRUE(rig.Image() == before);
}

TEST_F(OffLinePreset, FactoryFileReplacesTheParametersAndKeepsTheRunningState)
{
    FactoryPreset preset(rig.session, transfers, rig.display, ProgramDir);
    const SystemStatus running = rig.Image().SystemStatus;
    preset.LoadFactoryPreset(ScreenOutput);

    // The expected values come from loading the same factory file into a separate store, so the
    // test holds no copy of the file's contents. A false result here means that the load
    // succeeded.
    ImageStore file;
    EquipmentTables tables;
    ASSERT_FALSE(LoadParameterFile(file, CodeTables{tables, {}}, false, ProgramDir + "/" + FactoryFileName));
    const ParameterImage& image = rig.Image();
    EXPECT_EQ(image.SceneMemory, file.Image.SceneMemory);
    // The working blocks are expected to come from the file's scene block 0, not from the file's
    // own working blocks.
    EXPECT_EQ(image.InputBlock, file.Image.SceneMemory[0].InputBlock);
    EXPECT_EQ(image.OutputBlock, file.Image.SceneMemory[0].OutputBlock);
    EXPECT_EQ(image.GroupTable, file.Image.SceneMemory[0].GroupTable);
    EXPECT_EQ(image.SceneHeader, file.Image.SceneHeader);
    // The status read from the file ends up in the scratch image, while the running image keeps
    // its own.
    EXPECT_EQ(rig.session.Store.FileScratch.SystemStatus, file.Image.SystemStatus);

    const SystemStatus& status = image.SystemStatus;
    EXPECT_EQ(status.CurrentScreen, running.CurrentScreen);
    EXPECT_EQ(status.FaderMode, running.FaderMode);
    EXPECT_EQ(status.PortOpenFlag, running.PortOpenFlag);
    EXPECT_FALSE(isTrue(status.OnLineFlag));
    EXPECT_FALSE(isTrue(status.StartFileFlag));
    EXPECT_TRUE(status.CurrentFileName.isEmpty());
    EXPECT_THAT(rig.session.Replies.SceneStored, ::testing::Each(False));
    EXPECT_EQ(rig.session.Flags.LastRecalledScene, 0);
    // Off line the preset must not touch the device: no frame goes out, no bulk transfer starts
    // and the display gets no on-line events.
    EXPECT_TRUE(rig.port.Frames.isEmpty());
    EXPECT_TRUE(rig.display.Events.isEmpty());
    EXPECT_TRUE(transfers.Calls.isEmpty());
}

TEST_F(OffLinePreset, NewAsksNoSecondQuestion)
{
    FactoryPreset preset(rig.session, transfers, rig.display, ProgramDir);
    // With this flag set the preset skips its question. The cleared file name below shows that it
    // ran all the same, and did not just return early.
    preset.NewFileBusy = True;
    preset.LoadFactoryPreset(ScreenBlock);
    EXPECT_TRUE(rig.box.History.empty());
    EXPECT_TRUE(rig.Image().SystemStatus.CurrentFileName.isEmpty());
}

TEST_F(OffLinePreset, MissingFileIsReportedAndChangesNothing)
{
    QTemporaryDir empty;
    FactoryPreset preset(rig.session, transfers, rig.display, empty.path());
    // A successful load copies scene block 0 into the working blocks. Emptying the input block
    // makes the two differ, so the comparison below would catch a failed load that still did this
    // copy.
    rig.Image().InputBlock = {}; // an edit not yet in scene block 0
    rig.Image().SystemStatus.CurrentFileName = "show.q4t";
    rig.session.Replies.SceneStored[3] = True;
    rig.session.Flags.LastRecalledScene = 4;
    const ParameterImage before = rig.Image();
    preset.LoadFactoryPreset(ScreenBlock);
    // The first box is the usual question, the second the error, which has to name the missing
    // file.
    ASSERT_EQ(rig.box.History.size(), 2u);
    EXPECT_TRUE(rig.box.History[1].Prompt.contains(FactoryFileName));
    EXPECT_EQ(rig.Image(), before);
    EXPECT_TRUE(isTrue(rig.session.Replies.SceneStored[3]));
    EXPECT_EQ(rig.session.Flags.LastRecalledScene, 4);
}

TEST(OnLinePreset, DeviceIsResetAndReadBackWhole)
{
    BulkRig rig("1.20");
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    const SystemStatus running = rig.Image().SystemStatus;
    rig.Image() = SampleImage();
    rig.Image().SystemStatus = running;
    rig.sync.TransmitAll(TransmitMode::Everything); // the device now differs from its factory state
    // This makes sure the reset has something to undo: MIC 1 on the device must differ from that
    // of a newly made one, or the checks after the preset could pass without any reset.
    ASSERT_NE(rig.port.Device().store().block("IM1", '0'), devicesim::Device().store().block("IM1", '0'));
    // Connecting and transmitting have left their own frames and display events; clearing them
    // lets the checks below see only what the preset does.
    rig.port.Frames.clear();
    rig.display = {};

    FactoryPreset preset(rig.session, rig.sync, rig.display, ProgramDir);
    preset.LoadFactoryPreset(ScreenInput);

    // The version is asked for straight after the reset and before other reads, because it decides
    // which routine reads the parameters back.
    EXPECT_THAT(rig.port.Frames.mid(0, 4), ElementsAre("CRST", "RVER", "RAST", "RSTR"));
    EXPECT_EQ(rig.Image().InputBlock.Channel[MIC1].Name, Text<8>("MIC 1"));
    EXPECT_THAT(ValuesDifferingFromTheDevice(rig.Image(), rig.port.Blocks(), 120), ElementsAre());
    EXPECT_THAT(rig.session.Replies.SceneStored, ::testing::Each(False));
    EXPECT_FALSE(isTrue(rig.session.Replies.PresetBusy));
    // The retry limit is raised to ResetMaxRetries while the device restarts and must be back to
    // normal afterwards, or later exchanges would keep the long limit.
    EXPECT_EQ(rig.State().MaxRetries, NormalMaxRetries);
    EXPECT_TRUE(rig.session.Link.StatusPollRunning());
    EXPECT_FALSE(rig.session.Link.Timer2.isActive());
    // The restart wait fills the bar in forty steps and ends on the full bar.
    ASSERT_EQ(rig.events.Progress.size(), static_cast<std::size_t>(ProgressFullTicks) + 1);
    EXPECT_EQ(rig.events.Progress.back(), 100.0f);
    EXPECT_EQ(rig.display.Events.first(), "editor off");
    EXPECT_EQ(rig.display.Events.last(), "editor on");
}

struct VersionCase {
    const char* firmware;
    Integer screen;
    const char* call;
    QStringList display;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.firmware << " on screen " << c.screen; }

class PresetVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(PresetVersion, RestartedDeviceIsReadByItsGenerationsRoutine)
{
    BulkRig rig(GetParam().firmware);
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    // Spoiling the version after connecting proves that the preset reads it again after the reset:
    // with "0.00" left in place, the routine could not be chosen by the real firmware.
    rig.session.Replies.DeviceVersion = Text<8>("0.00");
    rig.Image().SystemStatus.CurrentScreen = GetParam().screen;
    LoggingTransfers transfers;
    FactoryPreset preset(rig.session, transfers, rig.display, ProgramDir);
    preset.LoadFactoryPreset(GetParam().screen);
    EXPECT_THAT(transfers.Calls, ElementsAre(GetParam().call));
    EXPECT_EQ(rig.display.Events, GetParam().display);
}

// Firmware 1.02, 1.10 and 1.20 lead to calls 10, 11 and 12. The automix row expects no "editor
// off" and "editor on" around the progress display, unlike the block and scene rows.
INSTANTIATE_TEST_SUITE_P(Generations, PresetVersion, ::testing::Values(
    VersionCase{"1.02", ScreenBlock, "10:1,0", {"editor off", "show", "hide", "editor on"}},
    VersionCase{"1.10", ScreenScene, "11:1,0", {"editor off", "show", "hide", "editor on"}},
    VersionCase{"1.20", ScreenAutomix, "12:1,0", {"show", "hide"}}));

TEST(OnLinePreset, DeviceSilentAfterTheResetLeavesTheImageAndGoesOffLine)
{
    BulkRig rig("1.30", 20000);
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    // Only the version request goes unanswered, so the reset itself is still accepted and the
    // preset fails while waiting for the restarted device.
    rig.port.Silent = [](const QByteArray& frame) { return frame == "RVER"; };
    rig.session.Flags.LastRecalledScene = 7;
    LoggingTransfers transfers;
    FactoryPreset preset(rig.session, transfers, rig.display, ProgramDir);
    const ParameterImage before = rig.Image();
    preset.LoadFactoryPreset(ScreenBlock);
    EXPECT_EQ(rig.session.Flags.LastRecalledScene, 0);

    // The request is repeated up to the raised limit and then given up. After that no parameter
    // read may start, and the limit, busy flag and editor must be restored just as after a
    // success.
    EXPECT_EQ(rig.port.FramesOf({"RVER"}).size(), ResetMaxRetries);
    EXPECT_TRUE(transfers.Calls.isEmpty());
    EXPECT_FALSE(rig.session.OnLine());
    EXPECT_FALSE(isTrue(rig.session.Replies.PresetBusy));
    EXPECT_EQ(rig.State().MaxRetries, NormalMaxRetries);
    EXPECT_FALSE(rig.session.Link.StatusPollRunning());
    EXPECT_EQ(rig.display.Events, (QStringList{"editor off", "show", "hide", "editor on"}));
    // Going off line clears the meters; the parameters stay.
    EXPECT_EQ(rig.Image().RoutingMatrix, before.RoutingMatrix);
    EXPECT_EQ(rig.Image().SceneMemory, before.SceneMemory);
}

// A user who keeps the connection when the version read is given up keeps a
// device that took its reset and was not read. The editor keeps the settings
// it showed, marked as not the device's, whatever the factory file beside the
// program holds: on line it is not read. The next edit sends its whole
// command as the editor shows it, not as the device held it before its reset.
struct UnreadCase {
    const char* Name;
    bool FactoryFile;
};

void PrintTo(const UnreadCase& c, std::ostream* os) { *os << c.Name; }

class UnreadResetKeptOnLine : public ::testing::TestWithParam<UnreadCase> {};

TEST_P(UnreadResetKeptOnLine, KeepsTheSettingsShownAndSendsTheNextEditWhole)
{
    const UnreadCase& row = GetParam();
    BulkRig rig("1.30", 20000);
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    const SystemStatus running = rig.Image().SystemStatus;
    rig.Image() = SampleImage();
    rig.Image().SystemStatus = running;
    rig.Image().SystemStatus.CurrentFileName = "hall.q4t";
    rig.sync.TransmitAll(TransmitMode::Everything);
    // The settings are recorded as matching the file before the preset runs, so the change mark
    // checked below has to come from the preset.
    rig.session.Match.MatchFile(QStringLiteral("hall.q4t"));
    const ParameterImage before = rig.Image();
    // These bytes serve twice: after the reset the device must no longer hold them, and after the
    // edit everything behind the name must equal them again.
    const QByteArray heldMicOne = rig.port.Device().store().block("IM1", '0');
    rig.port.Silent = [](const QByteArray& frame) { return frame == "RVER"; };
    rig.session.Flags.ConfirmOffLine = True;
    rig.box.Answers = {MsgOk, MsgCancel}; // the factory preset's question; the connection kept
    QTemporaryDir empty;
    FactoryPreset preset(rig.session, rig.sync, rig.display, row.FactoryFile ? ProgramDir : empty.path());

    const PresetOutcome outcome = preset.LoadFactoryPreset(ScreenBlock);

    ASSERT_TRUE(rig.session.OnLine());
    EXPECT_EQ(outcome, PresetOutcome::Unread);
    ASSERT_EQ(rig.box.History.size(), 3U); // the question, going off line, the outcome
    EXPECT_TRUE(rig.box.History.back().Prompt.startsWith(
        QStringLiteral("KDM-Q410T took the reset but did not report its version, and its parameters were not read.")))
        << rig.box.History.back().Prompt.toStdString();
    // The reset is sent once; only the version request is repeated.
    EXPECT_EQ(rig.port.FramesOf({"CRST"}).size(), 1);
    EXPECT_EQ(rig.port.FramesOf({"RVER"}).size(), ResetMaxRetries);
    EXPECT_EQ(rig.Image().InputBlock, before.InputBlock);
    EXPECT_EQ(rig.Image().SceneMemory, before.SceneMemory);
    EXPECT_EQ(rig.Image().SystemStatus.CurrentFileName, "hall.q4t");
    EXPECT_TRUE(rig.session.Match.Changed()) << "marked as not the device's";
    EXPECT_NE(rig.port.Device().store().block("IM1", '0'), heldMicOne) << "the device took its reset";

    rig.port.Frames.clear();
    rig.Image().InputBlock.Channel[MIC1].Name = Text<8>("ANNOUNCE");
    rig.session.CommitEdit(DirtyNames);
    QList<QByteArray> writes;
    // Commands that write start with C, as CIM1 does, so this leaves out requests such as RVER.
    // Exactly one write may follow the edit.
    std::ranges::copy_if(rig.port.Frames, std::back_inserter(writes), [](const QByteArray& f) { return f.startsWith('C'); });
    ASSERT_EQ(writes.size(), 1) << writes.join(' ').toStdString();
    EXPECT_TRUE(writes[0].startsWith("CIM1"));
    // The name takes the first eight bytes, which "ANNOUNCE" fills exactly. The bytes from 8 on
    // must be those from before the reset, since the editor still shows them; sending the name
    // alone would leave factory values there.
    const QByteArray device = rig.port.Device().store().block("IM1", '0');
    EXPECT_EQ(device.left(8), "ANNOUNCE");
    EXPECT_EQ(device.mid(8), heldMicOne.mid(8)) << "the rest of MIC 1 as the editor shows it";
}

// Both rows expect the same outcome, which shows that the factory file plays no part on line.
INSTANTIATE_TEST_SUITE_P(FactoryFile, UnreadResetKeptOnLine,
                         ::testing::Values(UnreadCase{"Present", true}, UnreadCase{"Missing", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm::test
