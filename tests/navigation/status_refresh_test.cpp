#include "navigation/status_refresh.h"

#include "link/read_commands.h"
#include "navigation/fake_screen.h"
#include "screens/screen_fixture.h"
#include "support/sample_image.h"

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

} // namespace
} // namespace kdm
