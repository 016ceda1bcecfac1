#include "navigation/status_refresh.h"

#include "devicesim/device_store.h"
#include "link/bulk_fixture.h"
#include "link/dirty_categories.h"
#include "link/read_commands.h"
#include "link/sync_ops.h"
#include "link/write_judgment.h"
#include "navigation/fake_screen.h"
#include "screens/screen_fixture.h"
#include "support/device_steps.h"
#include "support/sample_image.h"

#include <algorithm>
#include <map>
#include <utility>

namespace kdm {
namespace {

using test::FakeScreen;
using test::Text;

class StatusRefreshTest : public test::ScreenFixture {
protected:
    StatusRefreshTest()
    {
        session.Replies.StartupPending = False;
        image() = test::SampleImage();
        session.Store.DeviceShadow = test::ConnectedShadow(image());
    }
    // A status reply that reports scene `scene`, after one that reported `previous`.
    void Reply(Integer previous, Integer scene)
    {
        session.Replies.PrevSceneNo = previous;
        image().SystemStatus.SceneNo = scene;
        RefreshFromStatus(session, &shown, ReadKind::Status);
    }

    FakeScreen shown{ScreenBlock};
};

TEST_F(StatusRefreshTest, NothingBeforeTheFirstBlockOrForOtherReplies)
{
    image().SystemStatus.SceneNo = 7;
    session.Replies.StartupPending = True;
    RefreshFromStatus(session, &shown, ReadKind::Status);
    session.Replies.StartupPending = False;
    RefreshFromStatus(session, &shown, ReadKind::Version);
    EXPECT_EQ(shown.StatusRefreshes, 0);
    EXPECT_EQ(shown.Redraws, 0);
    EXPECT_EQ(session.Flags.LastRecalledScene, 0);
}

TEST_F(StatusRefreshTest, ASceneRecalledOnTheDeviceIsCopiedByItsFiltersAndRedrawnOnce)
{
    SceneRecord& record = image().SceneHeader.SceneTable[6];
    record.RecallFilter = {};
    record.RecallFilter[1] = True; // INPUT FUNCTION
    record.RecallFilter[3] = True; // INPUT FADER
    record.Name = Text<8>("Evening");
    SceneBlock& stored = image().SceneMemory[7];
    stored.InputBlock.Channel[MIC2].Sensitivity = -33;
    stored.InputBlock.Channel[MIC2].Fader = -12.5F;
    stored.RoutingMatrix[0].On[0] = isTrue(image().RoutingMatrix[0].On[0]) ? False : True;
    const Boolean routingBefore = image().RoutingMatrix[0].On[0];

    Reply(4, 7);
    EXPECT_EQ(image().InputBlock.Channel[MIC2].Sensitivity, -33);
    EXPECT_EQ(image().InputBlock.Channel[MIC2].Fader, -12.5F);
    EXPECT_EQ(image().RoutingMatrix[0].On[0], routingBefore); // section 5 not in the filter
    EXPECT_EQ(image().SceneHeader.CurrentScene, 7);
    EXPECT_EQ(session.Flags.LastRecalledScene, 7);
    EXPECT_EQ(session.Flags.RecallFilterState, record.RecallFilter);
    EXPECT_EQ(session.Flags.SceneNameEdit, Text<8>("Evening"));
    EXPECT_EQ(session.Store.DeviceShadow.InputBlock, image().InputBlock);
    EXPECT_EQ(shown.Redraws, 1);
    EXPECT_EQ(shown.StatusRefreshes, 1);
    EXPECT_FALSE(isTrue(session.Edit.ReceiveHold));
    EXPECT_EQ(session.Replies.PrevSceneNo, 7);

    Reply(7, 7);
    EXPECT_EQ(shown.Redraws, 1);
    EXPECT_EQ(shown.StatusRefreshes, 2);
}

TEST_F(StatusRefreshTest, NoSceneCopiesNothingButRefreshesTheShadowAndRedraws)
{
    const ParameterImage before = image();
    session.Store.DeviceShadow.RoutingMatrix[3].Att[2] = 5;
    Reply(7, 0);
    EXPECT_EQ(image().InputBlock, before.InputBlock);
    EXPECT_EQ(session.Flags.LastRecalledScene, 0);
    EXPECT_EQ(session.Store.DeviceShadow.RoutingMatrix, image().RoutingMatrix);
    EXPECT_EQ(shown.Redraws, 1);
}

TEST_F(StatusRefreshTest, TheAutomixWindowIsNotRedrawn)
{
    image().SystemStatus.CurrentScreen = ScreenAutomix;
    Reply(0, 3);
    EXPECT_EQ(shown.Redraws, 0);
    EXPECT_EQ(image().SceneHeader.CurrentScene, 3);
}

// The projector model is the device's own: a recall on the device leaves it.
TEST_F(StatusRefreshTest, ARecallKeepsTheDevicesProjectorCode)
{
    DeviceShadowRecords& shadow = session.Store.DeviceShadow;
    shadow.RemoteSetup.Projector.Code = 5;
    image().RemoteSetup.Projector.Code = 9;
    Reply(4, 7);
    EXPECT_EQ(shadow.RemoteSetup.Projector.Code, 5);
    EXPECT_TRUE(shadow.ProjectorCodeKnown);
    EXPECT_EQ(image().RemoteSetup.Projector.Code, 9);
}

TEST_F(StatusRefreshTest, TheShadowTakesTheReportedFieldsAndTheGroupNamesComeFromTheDevice)
{
    image().SystemStatus.SceneNo = 0;
    session.Replies.PrevSceneNo = 0;
    image().InputBlock.Channel[4].Meter[2] = -7;
    image().OutputBlock.Speaker[1].Muting[0] = True;
    image().RemoteSetup.OutPort[3].OnOff = True;
    session.Store.DeviceShadow.GroupTable[2].Name = Text<8>("Stage");
    // A mute reported by the device, on a screen that does not take it over.
    session.Store.DeviceShadow.InputBlock.Channel[MIC3].Switch[SwMuting] = True;
    image().InputBlock.Channel[MIC3].Switch[SwMuting] = False;
    FakeScreen routing{ScreenRouting};
    RefreshFromStatus(session, &routing, ReadKind::Status);
    const DeviceShadowRecords& shadow = session.Store.DeviceShadow;
    EXPECT_EQ(shadow.InputBlock.Channel[4].Meter[2], -7.0F);
    EXPECT_TRUE(isTrue(shadow.OutputBlock.Speaker[1].Muting[0]));
    EXPECT_TRUE(isTrue(shadow.RemoteSetup.OutPort[3].OnOff));
    EXPECT_EQ(image().GroupTable[2].Name, Text<8>("Stage"));
    EXPECT_FALSE(isTrue(image().InputBlock.Channel[MIC3].Switch[SwMuting]));
    EXPECT_FALSE(isTrue(shadow.InputBlock.Channel[MIC3].Switch[SwMuting]));
    EXPECT_EQ(routing.Redraws, 0);
}

// A scene recalled on the device and the program's commands, in every order
// against each other and against the status reads: the editor, the
// program's copy of the device and the device itself end holding the same.
// The device runs in the test's process, so each step happens exactly where
// the row puts it: a command is taken by the device as it is written.

constexpr Single EditedLevel = -40.0F;
constexpr Single EditedAgainLevel = -50.0F;

// Where the device holds MIC 1's fader, OUTPUT 1's cross-point of MIC 1 and
// OUTPUT 1's mute: the block, the byte and, for a flag, its bit.
constexpr int FaderByte = 39;
constexpr int CrossPointByte = 16; // columns 0-5
constexpr int OutputMuteByte = 2;  // OUTPUT 1 to 6

enum class Step {
    Edit,         // MIC 1's fader, OUTPUT 1's cross-point of MIC 1 and OUTPUT 1's mute changed, marked
    EditAgain,    // MIC 1's fader changed once more, marked
    PressLock,    // the LOCK button: a mark that carries no record
    Send,         // the judgment sends what is marked, and the device answers
    PollStatus,   // the poll reads the status (held while a mark waits)
    ReadBackOne,  // the poll reads back one record
    Settle,       // the poll goes on until it has read the status with nothing owed
    PanelRecallsFive, PanelRecallsSeven, // on the device's panel, now
    ProgramRecallsFive,                  // the program's own recall command
};

// What the edited fields end as.
enum class Outcome { Sent, SentAgain, SceneFive, SceneSeven };

struct RecallOrder {
    const char* Name;
    std::vector<Step> Steps;
    Outcome Ends;
    bool ReadsBack; // the records are read back once the recall has been applied
};

void PrintTo(const RecallOrder& row, std::ostream* os) { *os << row.Name; }

using enum Step;

const RecallOrder RecallOrders[] = {
    {"SentBeforeTheRecall", {Edit, Send, PanelRecallsFive, PollStatus, Settle}, Outcome::SceneFive, true},
    {"SentBetweenTheRecallAndTheStatusRead", {PanelRecallsFive, Edit, Send, PollStatus, Settle}, Outcome::Sent, true},
    {"SentAfterAHeldReplyReportedTheRecall",
     {Edit, PanelRecallsFive, PollStatus, Send, PollStatus, Settle}, Outcome::Sent, true},
    {"SentBeforeALaterRecallAHeldReplyReported",
     {Edit, PanelRecallsFive, PollStatus, Send, PressLock, PanelRecallsSeven, PollStatus, Send, PollStatus, Settle},
     Outcome::SceneSeven, true},
    {"SentAfterTheProgramsOwnRecall", {ProgramRecallsFive, Edit, Send, PollStatus, Settle}, Outcome::Sent, true},
    {"SentBeforeTheProgramsOwnRecall", {Edit, Send, ProgramRecallsFive, PollStatus, Settle}, Outcome::SceneFive, true},
    {"SentBeforeAStatusReplyFoundNoRecall",
     {Edit, Send, PollStatus, PanelRecallsFive, PollStatus, Settle}, Outcome::SceneFive, false},
    {"RecalledAgainDuringTheReadBack",
     {PanelRecallsFive, Edit, Send, PollStatus, ReadBackOne, PanelRecallsSeven, Settle}, Outcome::SceneSeven, true},
    {"EditedAgainDuringTheReadBack",
     {PanelRecallsFive, Edit, Send, PollStatus, EditAgain, ReadBackOne, Send, Settle}, Outcome::SentAgain, true},
};

// The edited fields, as text: MIC 1's fader, OUTPUT 1's cross-point of MIC 1, OUTPUT 1's mute.
template <class Records>
std::string EditedFields(const Records& records)
{
    return "fader " + std::to_string(records.InputBlock.Channel[MIC1].Fader) + " cross-point "
         + std::to_string(records.RoutingMatrix[0].On[MIC1]) + " mute "
         + std::to_string(records.OutputBlock.Channel[0].Switch[SwOutMuting]);
}

std::string FieldsOf(Single fader, bool on, bool muted)
{
    InputBlock in;
    in.Channel[MIC1].Fader = fader;
    SceneBlock block;
    block.InputBlock = in;
    block.RoutingMatrix[0].On[MIC1] = toBoolean(on);
    block.OutputBlock.Channel[0].Switch[SwOutMuting] = toBoolean(muted);
    return EditedFields(block);
}

char LevelCode(Single level)
{
    const auto at = std::ranges::find(test::DeviceLevels, level);
    return static_cast<char>('0' + (at - test::DeviceLevels.begin()));
}

class RecallOnTheDevice : public ::testing::Test {
protected:
    // The device's scenes 5 and 7 recall every group and hold MIC 1's fader
    // at their own levels, OUTPUT 1 neither taking MIC 1 nor muted; the
    // editor has read the whole device.
    void SetUp() override
    {
        devicesim::DeviceStore& device = rig.port.Device().store();
        for (const auto& [scene, level] : {std::pair{'5', -30.0F}, std::pair{'7', -20.0F}}) {
            for (const auto& [key, data] : std::map(device.blocks())) {
                if (key.second == '0' && devicesim::selectorFits(key.first, scene))
                    ASSERT_TRUE(device.setBlock(key.first, scene, data)) << key.first.constData();
            }
            QByteArray mic = device.block("IM1", scene);
            mic[FaderByte] = LevelCode(level);
            ASSERT_TRUE(device.setBlock("IM1", scene, mic));
            ASSERT_TRUE(device.setBlock("STR", scene, QByteArray("SCENE ") + scene + " __"));
        }
        rig.session.Protocol.RefreshFromStatus = [this](int kind) { RefreshFromStatus(rig.session, &shown, kind); };
        rig.session.Protocol.RedrawAfterReadBack = [this] { RedrawAfterReadBack(rig.session, &shown); };
        ASSERT_NO_FATAL_FAILURE(rig.Connect());
        rig.sync.SyncDevice12(SyncOp::ReadEverything, 0);
        ASSERT_EQ(EditedFields(Image()), FieldsOf(-99.0F, false, false));
        ASSERT_EQ(Image().SceneMemory[5].InputBlock.Channel[MIC1].Fader, -30.0F);
        rig.port.Frames.clear();
    }

    ParameterImage& Image() { return rig.Image(); }
    LinkState& Link() { return rig.State(); }
    void Mark(Integer category) { Link().DirtyFlags[static_cast<std::size_t>(category)] = True; }

    // The device's own fields, read from its memory.
    std::string DeviceFields()
    {
        const devicesim::DeviceStore& device = rig.port.Device().store();
        const auto level = static_cast<std::size_t>(device.block("IM1", '0').at(FaderByte) - '0');
        return FieldsOf(test::DeviceLevels.at(level), (device.block("RL1", '0').at(CrossPointByte) & 0x01) != 0,
                        (device.block("MTS", '0').at(OutputMuteByte) & 0x01) != 0);
    }


    void PollUntilSettled()
    {
        for (int read = 0; read < 20; ++read) {
            if (rig.Poll() == "RAST" && !Link().ReadBack.NextRead())
                return;
        }
        ADD_FAILURE() << "the link never came to read the status with nothing owed";
    }

    void SendWhatIsMarked()
    {
        rig.session.Protocol.Judge()->WriteJudgment();
        EXPECT_TRUE(rig.session.Link.WaitForFreeLink());
    }

    void Take(Step step)
    {
        switch (step) {
        case Edit:
            Image().InputBlock.Channel[MIC1].Fader = EditedLevel;
            Mark(DirtyInputStrip);
            Image().RoutingMatrix[0].On[MIC1] = True;
            Mark(DirtyRouting);
            Image().OutputBlock.Channel[0].Switch[SwOutMuting] = True;
            Link().MutesClicked.Click(MuteNumber(MuteKind::Output, 0));
            Mark(DirtyMute);
            break;
        case EditAgain:
            Image().InputBlock.Channel[MIC1].Fader = EditedAgainLevel;
            Mark(DirtyInputStrip);
            break;
        case PressLock: Mark(DirtyLock); break;
        case Send: SendWhatIsMarked(); break;
        case PollStatus: EXPECT_EQ(rig.Poll(), "RAST"); break;
        case ReadBackOne: EXPECT_NE(rig.Poll(), "RAST"); break;
        case Settle: PollUntilSettled(); break;
        case PanelRecallsFive: rig.port.Device().recall('5'); break;
        case PanelRecallsSeven: rig.port.Device().recall('7'); break;
        case ProgramRecallsFive:
            Image().SceneHeader.CurrentScene = 5;
            Mark(DirtySceneRecall);
            SendWhatIsMarked();
            break;
        }
    }

    test::BulkRig rig;
    FakeScreen shown{ScreenInput};
};

class RecallAfterSentCommands : public RecallOnTheDevice, public ::testing::WithParamInterface<RecallOrder> {};

TEST_P(RecallAfterSentCommands, TheEditorAndTheCopyEndWithWhatTheDeviceHolds)
{
    for (const Step step : GetParam().Steps) {
        Take(step);
        ASSERT_FALSE(HasFatalFailure());
    }
    std::string expected;
    switch (GetParam().Ends) {
    case Outcome::Sent: expected = FieldsOf(EditedLevel, true, true); break;
    case Outcome::SentAgain: expected = FieldsOf(EditedAgainLevel, true, true); break;
    case Outcome::SceneFive: expected = FieldsOf(-30.0F, false, false); break;
    case Outcome::SceneSeven: expected = FieldsOf(-20.0F, false, false); break;
    }
    EXPECT_EQ(DeviceFields(), expected) << "the device";
    EXPECT_EQ(EditedFields(Image()), expected) << "the editor";
    EXPECT_EQ(EditedFields(rig.session.Store.DeviceShadow), expected) << "the program's copy of the device";
    EXPECT_EQ(Image().SceneHeader.CurrentScene, GetParam().Ends == Outcome::SceneSeven ? 7 : 5) << "the recall was applied";
    const QList<QByteArray> readBack = rig.port.FramesOf({"RIM1", "RRL1", "RMTS"});
    EXPECT_EQ(readBack.size(), GetParam().ReadsBack ? 3 : 0) << QByteArrayList(readBack).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Orders, RecallAfterSentCommands, ::testing::ValuesIn(RecallOrders),
                         [](const ::testing::TestParamInfo<RecallOrder>& info) { return std::string(info.param.Name); });

// The cable pulled while the records are read back, and a new connection:
// it owes nothing to the last, and the scene its device first reports (here
// another recalled meanwhile) is the device's own, no recall to copy.
TEST_F(RecallOnTheDevice, ANewConnectionOwesNothingOfOneLostDuringTheReadBack)
{
    for (const Step step : {PanelRecallsFive, Edit, Send, PollStatus})
        Take(step);
    ASSERT_NE(Link().ReadBack.NextRead(), nullptr);
    const std::string copied = EditedFields(Image());
    rig.port.Vanish();
    rig.session.Link.StatusPoll();
    ASSERT_FALSE(isTrue(Image().SystemStatus.OnLineFlag));
    rig.port.Device().recall('7');

    // As the connect dialog connects.
    ResetLinkState(Link());
    Image().SystemStatus.PortOpenFlag = toBoolean(rig.session.Link.OpenCommPort());
    ASSERT_NO_FATAL_FAILURE(rig.Connect());
    EXPECT_EQ(rig.Poll(), "RAST");
    EXPECT_EQ(Image().SystemStatus.SceneNo, 7);
    EXPECT_EQ(Image().SceneHeader.CurrentScene, 5) << "scene 7 was copied";
    EXPECT_EQ(EditedFields(Image()), copied);
    EXPECT_TRUE(rig.port.FramesOf({"RIM1", "RRL1", "RMTS"}).isEmpty());
}

} // namespace
} // namespace kdm
