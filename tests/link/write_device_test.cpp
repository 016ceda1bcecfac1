// Edits reach the device simulator through the write judgment, the real link
// and a pseudo-terminal; the simulator's own store then holds what the image
// holds, for every write kind.

#include "app/change_marking.h"
#include "app/projector_protocol.h"
#include "link/device_protocol.h"
#include "link/link_fixture.h"
#include "link/link_watchdog.h"
#include "link/write_commands.h"
#include "platform/qt_serial_port.h"
#include "support/device_simulator.h"
#include "support/fake_message_box.h"
#include "support/sample_image.h"

#include <QTimer>

#include <functional>
#include <memory>

namespace kdm::test {
namespace {

// Stands in for the selector when asking the simulator for a block whose command has none.
constexpr char NoSelector = '-';

// Runs an edit through the real chain: image, dirty mark, judgment, link, serial port, simulator.
// Tests then compare the simulator's own store with the image, so a command that was lost, sent to
// the wrong record or cut short shows up as a difference.
class WriteDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim = std::make_unique<DeviceSimulator>();
        ASSERT_TRUE(sim->isRunning());
        ParameterImage& image = store.Image;
        image = SampleImage();
        // These two values must be set before the shadow is taken from the image below. Changed
        // afterwards, they would count as differences and be sent along with the first edit of
        // their category.
        image.OutputBlock.Speaker[1].Muting[0] = False; // the simulator starts with nothing muted
        image.RemoteSetup.OutPort[9].OnOff = False;     // and every control output off
        // The device holds what the editor shows, as after a connection.
        store.DeviceShadow = ConnectedShadow(image);
        SetProjectorTable(tables.ProjectorTable);
        InitMachineTypeTable(tables.MachineTypeTable);

        // The protocol must know the link before InitLink opens the port, and the off-line
        // recorder needs its link and image before anything can drop the connection. The on-line
        // flag is set by hand at the end, as no connection dialog runs here.
        protocol.Connect(link, log);
        offLine.Link = &link;
        offLine.Image = &store.Image;
        AttachLink(link, *sim);
        link.InitLink();
        ASSERT_TRUE(isTrue(image.SystemStatus.PortOpenFlag));
        image.SystemStatus.OnLineFlag = True;
        // Limits how long a test can hang: several tests wait in the link for an answer that may
        // not come.
        watchdog.Arm(link, 20000);
    }

    ParameterImage& Image() { return store.Image; }

    // One editing action, then the answer to its last command.
    void Edit(Integer category, const std::function<void()>& change)
    {
        // The image has to change before the judgment runs, because the mark only names a
        // category; what is sent comes from comparing the image with the shadow.
        change();
        marking.MarkDirty(category);
        protocol.WriteJudgment();
        Settle();
    }

    // A MUTING button clicked: the image's mute toggled, the button marked, the judgment run.
    void ClickMute(MuteKind kind, int index, Boolean& muting)
    {
        // The reference must be the mute that kind and index name. The mark is made from those two
        // alone, so a mismatch would toggle one mute and announce another.
        muting = isTrue(muting) ? False : True;
        marking.MarkMute(kind, index);
        protocol.WriteJudgment();
        Settle();
    }

    // No poll after this, so the simulator's store holds the last write.
    void Settle()
    {
        // Stopping the poll comes first, or a status read could follow the last write. The two
        // checks catch a write that took the link down and one that was left waiting, which a
        // comparison of blocks alone might blame on the wrong thing.
        link.StopStatusPoll();
        link.WaitForReply();
        EXPECT_TRUE(isTrue(Image().SystemStatus.OnLineFlag));
        EXPECT_FALSE(AnyEditPending(link.State()));
    }

    // The data the simulator keeps of a write: the command without code and,
    // where it has one, the memory or scene selector.
    QByteArray Data(Integer kind, Integer selector, Integer sub)
    {
        // These kinds carry a selector as fifth byte, so five bytes are cut off; the others lose
        // only their code. CIM2 thus leaves 40 of 45 bytes and CAMX 5 of 9. The expected data
        // comes from the same encoder that built the command, so these tests prove the way to the
        // device, not the encoding.
        static constexpr Integer WithSelector[] = {WriteKind::InputChannel, WriteKind::RoutingRow,
                                                   WriteKind::OutputChannel, WriteKind::Speakers,
                                                   WriteKind::FaderGroup, WriteKind::SceneStore, WriteKind::AllMutes};
        const bool hasSelector = std::ranges::find(WithSelector, kind) != std::end(WithSelector);
        return SetWriteCommand(Image(), kind, selector, sub).mid(hasSelector ? 5 : 4);
    }

    // Positions count from the start of the stored data, behind the code and, for the mutes,
    // behind the selector too.
    char StatusByte(int position) { return sim->block("AST", NoSelector).at(position); }
    char MuteByte(int position) { return sim->block("MTS", '0').at(position); }

    // The order of these members matters. Each is built from those above it, the link from store,
    // port, log, events and protocol, and the marking from the link's state. Destruction runs the
    // other way, so the watchdog goes before the link it watches and the simulator goes last.
    std::unique_ptr<DeviceSimulator> sim;
    ImageStore store;
    EquipmentTables tables;
    ReplyState replies;
    EditContext context;
    DeviceProtocol protocol{store, tables, replies, context};
    QtSerialPort port;
    CommLog log;
    RecordingEvents events;
    RecordingOffLine offLine;
    LinkController link{store.Image, port, log, events, offLine, protocol};
    SettingsMatch match{store.Image.SystemStatus};
    ChangeMarking marking{link.State(), match};
    LinkWatchdog watchdog;
};

// One row holds the edit and two addresses for its result: stem and selector find the block in the
// simulator, while kind, commandSelector and sub rebuild the command. Both selectors name the same
// memory in different forms, as 'D' and 20 do for scene 20.
struct KeptWrite {
    const char* name;
    Integer category;
    std::function<void(ParameterImage&)> change;
    const char* stem;
    char selector;
    Integer kind;
    Integer commandSelector;
    Integer sub;
};

// Lets a failure show the row's name; the row holds a std::function and would otherwise be printed
// as raw bytes.
void PrintTo(const KeptWrite& w, std::ostream* os) { *os << w.name; }

class KeptWriteTest : public WriteDeviceTest, public ::testing::WithParamInterface<KeptWrite> {};

TEST_P(KeptWriteTest, SimulatorHoldsWhatTheImageHolds)
{
    const KeptWrite& w = GetParam();
    Edit(w.category, [&] { w.change(Image()); });
    EXPECT_EQ(sim->block(w.stem, w.selector), Data(w.kind, w.commandSelector, w.sub));
}

INSTANTIATE_TEST_SUITE_P(EveryKindTheDeviceKeeps, KeptWriteTest, ::testing::Values(
    KeptWrite{"CIM2", DirtyInputStrip, [](ParameterImage& i) { i.InputBlock.Channel[MIC2].Fader = 6; }, "IM2", '0', 1, 0, 1},
    KeptWrite{"CIM6", DirtyInputEq, [](ParameterImage& i) { i.InputBlock.Channel[MIC6].Notch[4].Gain = -3; }, "IM6", '0', 1, 0, 5},
    KeptWrite{"CIL3", DirtyNames, [](ParameterImage& i) { i.InputBlock.Channel[LINE3].Name = Text<8>("DVD"); }, "IL3", '0', 1, 0, 6},
    KeptWrite{"CIL4", DirtyInputStrip, [](ParameterImage& i) { i.InputBlock.Channel[10].Sensitivity = -2; }, "IL4", '0', 1, 0, 10},
    KeptWrite{"CAMX", DirtyAutoMixOn, [](ParameterImage& i) { i.AmxRecord.AutoMixOn = True; }, "AMX", NoSelector, 2, 0, 0},
    KeptWrite{"CRR1", DirtyRouting, [](ParameterImage& i) { i.RoutingMatrix[8].On[12] = True; }, "RR1", '0', 3, 0, 8},
    KeptWrite{"COL2", DirtyOutputEq, [](ParameterImage& i) { i.OutputBlock.Channel[1].Peq[9].Gain = 4; }, "OL2", '0', 4, 0, 1},
    KeptWrite{"COL8", DirtyOutput, [](ParameterImage& i) { i.OutputBlock.Channel[7].Delay = {5.8f, 2, 6.7f}; }, "OL8", '0', 4, 0, 7},
    KeptWrite{"COR2", DirtyOutput, [](ParameterImage& i) { i.OutputBlock.Channel[9].RefLevel = 0; }, "OR2", '0', 4, 0, 9},
    KeptWrite{"COSP", DirtyOutput, [](ParameterImage& i) { i.OutputBlock.Speaker[0].Att = 12; }, "OSP", '0', 5, 0, 0},
    KeptWrite{"CPIO", DirtyRemote, [](ParameterImage& i) { i.RemoteSetup.InPort[0].Function = 6; }, "PIO", NoSelector, 6, 0, 0},
    KeptWrite{"CSIO", DirtyRemote, [](ParameterImage& i) { i.RemoteSetup.Projector.Interface = 0; }, "SIO", NoSelector, 7, 0, 0},
    KeptWrite{"CGF6", DirtyFaderGroups, [](ParameterImage& i) { i.GroupTable[7].Member(0, 4) = True; }, "GF6", '0', 8, 0, 7},
    KeptWrite{"CINF", DirtyInfo, [](ParameterImage& i) { i.SceneHeader.PowerOnSetting = 1; }, "INF", NoSelector, 9, 0, 0},
    KeptWrite{"CSTR", DirtySceneStore, [](ParameterImage& i) { i.SceneHeader.CurrentScene = 20; }, "STR", 'D', 11, 20, 0},
    KeptWrite{"CFRS", DirtyFeedbackSetup, [](ParameterImage& i) {
        i.SystemStatus.FbrSetupMode = 1; i.SystemStatus.InputEqChannel = MIC4; }, "FRS", NoSelector, 12, 0, 1},
    KeptWrite{"CRCS", DirtyRemote, [](ParameterImage& i) {
        // The row's sub is the test target set here, 4.
        i.RemoteSetup.Machine.TestTarget = 4; i.RemoteSetup.Machine.TestButton = 6; }, "RCS", NoSelector, 14, 0, 4},
    KeptWrite{"CRSA", DirtyRecallKeys, [](ParameterImage& i) { i.SceneHeader.SceneRecall[3] = 'D'; }, "RSA", NoSelector, 20, 0, 0},
    KeptWrite{"CUDF", DirtyUserFormat, [](ParameterImage& i) { i.defPJ_Format.Parity = '1'; }, "UDF", NoSelector, 22, 0, 0},
    KeptWrite{"CUC1", DirtyUserCommands, [](ParameterImage& i) { i.UserCommands[8] = Text<48>("02 49 4E 03"); }, "UC1", NoSelector, 23, 0, 8},
    KeptWrite{"CUTS", DirtyUserTest, [](ParameterImage&) {}, "UTS", NoSelector, 24, 0, '0'},
    KeptWrite{"CAMP", DirtyAutoMixParams, [](ParameterImage& i) { i.AutoMixData[5] = 'C'; }, "AMP", NoSelector, 25, 0, 0}));

TEST_F(WriteDeviceTest, TwoQuickEditsInOneBlockBothReachTheDevice)
{
    // Both faders move before the judgment runs.
    Edit(DirtyInputStrip, [&] {
        // One mark covers both moves, so the judgment has to find each differing channel itself
        // and send a command for it. If it stopped at the first difference, MIC 4 would stay
        // behind.
        Image().InputBlock.Channel[MIC1].Fader = 3;
        Image().InputBlock.Channel[MIC4].Fader = -6;
    });
    EXPECT_EQ(sim->block("IM1"), Data(WriteKind::InputChannel, 0, MIC1));
    EXPECT_EQ(sim->block("IM4"), Data(WriteKind::InputChannel, 0, MIC4));
    EXPECT_EQ(store.DeviceShadow.InputBlock, Image().InputBlock);
}

TEST_F(WriteDeviceTest, EditMadeWhileTheJudgmentWaitsReachesTheDevice)
{
    // The status read is awaited when the first edit comes; the second is an
    // event handled inside the first judgment's wait.
    ASSERT_TRUE(protocol.PlaceStatusRead());
    link.SendCommand();
    // A timer of 0 fires only once the event loop runs, and here that happens inside the first
    // judgment's wait for the status read. The lambda calls the judgment directly instead of Edit,
    // so no nested Settle stops the poll or checks for pending marks too early.
    QTimer::singleShot(0, &link, [&] {
        Image().RoutingMatrix[5].On[1] = True;
        marking.MarkDirty(DirtyRouting);
        protocol.WriteJudgment();
    });
    Edit(DirtyRouting, [&] { Image().RoutingMatrix[2].Att[7] = -3; });
    link.WaitForReply();
    // Rows are counted from 0 in the image and from 1 on the wire, so rows 2 and 5 are RL3 and
    // RL6.
    EXPECT_EQ(sim->block("RL3"), Data(WriteKind::RoutingRow, 0, 2));
    EXPECT_EQ(sim->block("RL6"), Data(WriteKind::RoutingRow, 0, 5));
}

TEST_F(WriteDeviceTest, LiveStateCommandsSetWhatTheStatusReports)
{
    Edit(DirtySceneRecall, [&] { Image().SceneHeader.CurrentScene = 12; });
    // Scene 12 is reported as '0' + 12 = '<'.
    EXPECT_EQ(StatusByte(71), '<');
    Edit(DirtyLock, [&] {
        Image().SystemStatus.FaderMode = 1;
        Image().SystemStatus.PanelLockFlag = True;
    });
    // Both settings are flags on top of 0x40: fader mode and panel lock together give 0x43, 'C'.
    EXPECT_EQ(StatusByte(72), 'C');
    Edit(DirtyRemote, [&] { Image().RemoteSetup.OutPort[7].OnOff = True; });
    EXPECT_EQ(StatusByte(39) & 0x02, 0x02); // control output 8: the second of the last four
    Edit(DirtyRemote, [&] { Image().RemoteSetup.OutPort[7].OnOff = False; });
    EXPECT_EQ(StatusByte(39) & 0x02, 0);
    Edit(DirtyInputStrip, [&] { Image().InputBlock.Line4Select = 3; });
    // The selection is sent as one more than the image's value, so 3 arrives as '4'; that leaves
    // '0' for -1, no source selected.
    EXPECT_EQ(MuteByte(6), '4');
}

TEST_F(WriteDeviceTest, MutesReachTheDeviceAndToggleBack)
{
    Boolean& recOutTwo = Image().OutputBlock.Channel[9].Switch[SwOutMuting];
    // A click toggles, so both mutes must start off; otherwise the first click would clear the bit
    // that is checked next.
    ASSERT_FALSE(isTrue(recOutTwo));
    ASSERT_FALSE(isTrue(Image().GroupTable[1].Muting[0]));
    ClickMute(MuteKind::Output, 9, recOutTwo);
    EXPECT_EQ(MuteByte(3) & 0x08, 0x08);
    ClickMute(MuteKind::Group, 1, Image().GroupTable[1].Muting[0]); // MASTER B
    EXPECT_EQ(MuteByte(4) & 0x02, 0x02);
    // The last click comes after another mute was sent, so it also shows that the shadow followed
    // the first one. A shadow still holding "off" would see no difference and send nothing.
    ClickMute(MuteKind::Output, 9, recOutTwo);
    EXPECT_EQ(MuteByte(3) & 0x08, 0);
}

// The whole-image transfers send the all-mutes command themselves.
TEST_F(WriteDeviceTest, AllMutesCommandSetsEveryMuteAndTheSelection)
{
    Image().InputBlock.Channel[6].Switch[SwMuting] = True;
    Image().GroupTable[7].Muting[0] = True;
    Image().InputBlock.Line4Select = 0;
    PlaceWriteCommand(link.State(), SetWriteCommand(Image(), WriteKind::AllMutes, 0, 0));
    link.SendCommand();
    ASSERT_EQ(link.WaitForReply(), ExchangeOutcome::Answered);
    EXPECT_EQ(sim->block("MTS"), Data(WriteKind::AllMutes, 0, 0));
}

TEST_F(WriteDeviceTest, ResetBringsBackTheFactoryState)
{
    // Taken before anything is written, and the edit must then really change the block; without
    // that the final comparison would hold even if the reset did nothing.
    const QByteArray factory = sim->block("IM3");
    Edit(DirtyInputStrip, [&] { Image().InputBlock.Channel[MIC3].Fader = 12; });
    ASSERT_NE(sim->block("IM3"), factory);
    Edit(DirtyReset, [] {});
    EXPECT_EQ(sim->block("IM3"), factory);
}

TEST_F(WriteDeviceTest, OffLineEditsAreForgottenOnConnectAndNeverSent)
{
    const QByteArray before = sim->block("IM2");
    Image().SystemStatus.OnLineFlag = False;
    Image().InputBlock.Channel[MIC2].Fader = 6;
    marking.MarkDirty(DirtyInputStrip);
    protocol.WriteJudgment();
    // Drops the mark left by the off-line edit. Image and shadow still differ in the fader, so if
    // the mark survived, the next judgment would send it.
    ResetLinkState(link.State()); // the connect dialog's reset
    Image().SystemStatus.OnLineFlag = True;
    protocol.WriteJudgment();
    link.WaitForReply();
    EXPECT_EQ(sim->block("IM2"), before);
}

// The unknown model has no code on the wire: the machine type goes, and the
// device keeps the model the shadow knows it holds.
TEST_F(WriteDeviceTest, AnUnknownProjectorLeavesTheDevicesOwnAndSendsTheMachineTypes)
{
    // Read from the shadow before the edit, as this is the code the command must carry in place of
    // the editor's.
    const Integer deviceCode = store.DeviceShadow.RemoteSetup.Projector.Code;
    Edit(DirtyRemote, [&] {
        Image().RemoteSetup.Projector.Code = NoProjectorCode;
        Image().RemoteSetup.Machine.Port[0].Type = 5;
    });
    const QByteArray held = sim->block("SIO", NoSelector);
    // The data is 24 bytes, CSIO's 28 without its code. Byte 0 is the first port's machine type
    // and byte 22 the projector code, which is byte 26 of the whole command.
    ASSERT_EQ(held.size(), 24);
    EXPECT_EQ(held.at(0), '5');
    EXPECT_EQ(held.at(22), '0' + deviceCode);
}

// A device whose model is not known, and an editor's none it takes: the
// device's own is read, and the set-up goes with it.
TEST_F(WriteDeviceTest, AnEditWithoutAProjectorCodeGoesWithTheDevicesOwnReadFirst)
{
    // Now the shadow's code may not be used, so the command can only be completed after a read
    // from the device. The block is kept beforehand because its byte 22 is what that read must
    // bring back.
    store.DeviceShadow.ProjectorCodeKnown = false;
    const QByteArray before = sim->block("SIO", NoSelector);
    ASSERT_EQ(before.size(), 24);
    Edit(DirtyRemote, [&] {
        Image().RemoteSetup.Projector.Code = NoProjectorCode;
        Image().RemoteSetup.Machine.Port[0].Type = 5;
    });
    const QByteArray after = sim->block("SIO", NoSelector);
    ASSERT_EQ(after.size(), 24);
    EXPECT_EQ(after.at(0), '5');
    EXPECT_EQ(after.at(22), before.at(22));
    // The code that was read goes into the shadow only; the editor keeps its unknown model. The
    // shadow's machine type is the edited one, so the write was also counted as sent.
    EXPECT_EQ(Image().RemoteSetup.Projector.Code, NoProjectorCode);
    EXPECT_EQ(store.DeviceShadow.RemoteSetup.Machine.Port[0].Type, 5);
}

TEST_F(WriteDeviceTest, ProjectorCheckReadsTheDevicesHighestProtocol)
{
    Image().RemoteSetup.Projector.Code = 10; // the simulator's firmware 1.30 knows up to 9
    // Kept because the check also reads the device's user format, and that reply must not
    // overwrite what the user has in the editor.
    const defPJ_Format editor = Image().defPJ_Format;
    FakeMessageBox box;
    EXPECT_EQ(CheckProjectorSupport(Image(), replies, *protocol.Link(), box), ProjectorSupport::NotSupported);
    // The highest code is held as the character from the wire, not as a number.
    EXPECT_EQ(replies.MaxProtocolCode, '9');
    EXPECT_EQ(box.History.size(), 1u);
    EXPECT_FALSE(link.StatusPollRunning());
    // The editor keeps its format; the shadow holds the device's.
    EXPECT_EQ(Image().defPJ_Format, editor);
    // Index is a byte array without a closing zero, so its length of 8 has to be given for the
    // comparison.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(store.DeviceShadow.defPJ_Format.Index.data()), 8), sim->block("UDF", NoSelector).left(8));

    // The highest code the device knows is itself still supported, so the limit is inclusive: 9
    // passes where 10 did not.
    Image().RemoteSetup.Projector.Code = 9;
    EXPECT_EQ(CheckProjectorSupport(Image(), replies, *protocol.Link(), box), ProjectorSupport::Supported);
}

} // namespace
} // namespace kdm::test
