#include "navigation/status_refresh.h"

#include "link/dirty_categories.h"
#include "link/read_commands.h"
#include "link/write_judgment.h"
#include "navigation/fake_screen.h"
#include "screens/screen_fixture.h"
#include "support/sample_image.h"

#include <tuple>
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

// What happens on the way to a status reply that reports a scene recalled.
enum class Step {
    Edit,               // MIC 1's fader, OUTPUT 1's cross-point of MIC 1 and OUTPUT 1's mute changed, marked
    PressLock,          // the LOCK button pressed: a mark that carries no record
    Send,               // the judgment sends what is marked
    ReportFive,         // a status reply reports scene 5: held while a mark waits
    ReportSeven,        // the same for scene 7
    ReportThree,        // the same for scene 3, the one the device had before
    ProgramRecallsFive, // the program's own recall of scene 5 sent
    ProgramRecallsThree,
};

struct RecallOrder {
    const char* Name;
    std::vector<Step> Steps;
    // The edited fields afterwards: as sent, or as the scene last reported holds them.
    bool SentFieldsStay;
};

void PrintTo(const RecallOrder& row, std::ostream* os) { *os << row.Name; }

using enum Step;

const RecallOrder RecallOrders[] = {
    {"SentAfterAHeldReplyReportedTheRecall", {Edit, ReportFive, Send, ReportFive}, true},
    {"SentBeforeAnyReplyReportedTheRecall", {Edit, Send, ReportFive}, false},
    {"SentBeforeALaterRecallAHeldReplyReported", {Edit, ReportFive, Send, PressLock, ReportSeven, Send, ReportSeven}, false},
    {"SentAfterTheProgramsOwnRecall", {ProgramRecallsFive, Edit, Send, ReportFive}, true},
    {"SentBeforeTheProgramsOwnRecall", {Edit, ReportSeven, Send, ProgramRecallsFive, ReportFive}, false},
    {"SentAfterARecallAReplyFoundUnchanged", {ProgramRecallsThree, ReportThree, Edit, Send, ReportFive}, false},
};

// The edited fields of the editor's or the shadow's records: MIC 1's fader,
// OUTPUT 1's cross-point of MIC 1, OUTPUT 1's mute.
template <class Records>
std::tuple<Single, Boolean, Boolean> EditedFields(const Records& records)
{
    return {records.InputBlock.Channel[MIC1].Fader, records.RoutingMatrix[0].On[0],
            records.OutputBlock.Channel[0].Switch[SwOutMuting]};
}

class RecallAfterSentCommands : public StatusRefreshTest, public ::testing::WithParamInterface<RecallOrder> {
protected:
    static constexpr Single SentLevel = -70.0F;

    RecallAfterSentCommands()
    {
        image().SystemStatus.SceneNo = 3;
        session.Replies.PrevSceneNo = 3;
        // Scenes 5 and 7 recall every group; they hold other levels, MIC 1
        // muted, and OUTPUT 1 neither muted nor taking MIC 1.
        image().InputBlock.Channel[MIC1].Switch[SwMuting] = False;
        for (const auto& [scene, level] : {std::pair{5, -40.0F}, std::pair{7, -30.0F}}) {
            image().SceneHeader.SceneTable[static_cast<std::size_t>(scene - 1)].RecallFilter.fill(True);
            SceneBlock& stored = image().SceneMemory[static_cast<std::size_t>(scene)];
            stored.InputBlock.Channel[MIC1].Fader = level;
            stored.InputBlock.Channel[MIC1].Switch[SwMuting] = True;
            stored.InputBlock.Channel[MIC2].Fader = level - 5;
            stored.RoutingMatrix[0].On[0] = False;
            stored.OutputBlock.Channel[0].Switch[SwOutMuting] = False;
        }
        image().RoutingMatrix[0].On[0] = False;
        image().OutputBlock.Channel[0].Switch[SwOutMuting] = False;
        session.Store.DeviceShadow = test::ConnectedShadow(image());
    }

    LinkState& link() { return session.Link.State(); }

    void Mark(Integer category) { link().DirtyFlags[static_cast<std::size_t>(category)] = True; }

    void Report(Integer scene)
    {
        QByteArray data = test::StatusData;
        data[71] = static_cast<char>('0' + scene);
        ReplyTargets targets{session.Store, session.Tables, session.Replies, link(),
                             [this](int kind) { RefreshFromStatus(session, &shown, kind); }};
        StoreReply(ReadKind::Status, 0, ReplyBytes(reinterpret_cast<const std::uint8_t*>(data.constData()), 74), targets);
    }

    void SendWhatIsMarked()
    {
        while (AnyEditPending(link()))
            FindChangedParameter(session.Store, link(), session.Edit);
    }

    void ProgramRecalls(Integer scene)
    {
        image().SceneHeader.CurrentScene = scene;
        Mark(DirtySceneRecall);
        SendWhatIsMarked();
    }

    void Take(Step step)
    {
        switch (step) {
        case Edit:
            image().InputBlock.Channel[MIC1].Fader = SentLevel;
            Mark(DirtyInputStrip);
            image().RoutingMatrix[0].On[0] = True;
            Mark(DirtyRouting);
            image().OutputBlock.Channel[0].Switch[SwOutMuting] = True;
            link().MutesClicked.Click(MuteNumber(MuteKind::Output, 0));
            Mark(DirtyMute);
            break;
        case PressLock: Mark(DirtyLock); break;
        case Send: SendWhatIsMarked(); break;
        case ReportFive: Report(5); break;
        case ReportSeven: Report(7); break;
        case ReportThree: Report(3); break;
        case ProgramRecallsFive: ProgramRecalls(5); break;
        case ProgramRecallsThree: ProgramRecalls(3); break;
        }
    }
};

TEST_P(RecallAfterSentCommands, WhatTheDeviceTookAfterTheRecallStays)
{
    for (const Step step : GetParam().Steps)
        Take(step);
    const Integer scene = image().SystemStatus.SceneNo;
    ASSERT_EQ(image().SceneHeader.CurrentScene, scene) << "the recall was applied";
    const SceneBlock& recalled = image().SceneMemory[static_cast<std::size_t>(scene)];
    const auto edited = GetParam().SentFieldsStay ? std::tuple{SentLevel, True, True} : EditedFields(recalled);
    const DeviceShadowRecords& shadow = session.Store.DeviceShadow;
    EXPECT_EQ(EditedFields(image()), edited) << "editor";
    EXPECT_EQ(EditedFields(shadow), edited) << "shadow";
    // What no command carried after the recall is the scene's.
    for (const InputBlock* block : {&std::as_const(image()).InputBlock, &shadow.InputBlock}) {
        EXPECT_TRUE(isTrue(block->Channel[MIC1].Switch[SwMuting]));
        EXPECT_EQ(block->Channel[MIC2].Fader, recalled.InputBlock.Channel[MIC2].Fader);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, RecallAfterSentCommands, ::testing::ValuesIn(RecallOrders),
                         [](const ::testing::TestParamInfo<RecallOrder>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
