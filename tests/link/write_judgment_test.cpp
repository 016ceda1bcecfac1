// The write judgment against a link that records what it sends.

#include "link/write_judgment.h"

#include "app/change_marking.h"
#include "link/mute_numbers.h"
#include "link/status_reply.h"
#include "link/write_commands.h"
#include "support/fake_write_link.h"
#include "support/sample_image.h"

#include <gtest/gtest.h>

#include <functional>

namespace kdm {
namespace {

using test::Text;

struct WriteJudgmentTest : ::testing::Test {
    ImageStore store;
    ParameterImage& image = store.Image;
    LinkState link;
    EditContext context;
    test::FakeWriteLink port{link, store.Image.SystemStatus};
    WriteJudge judge{store, link, port, context};
    SettingsMatch match{store.Image.SystemStatus};
    ChangeMarking marking{link, match};

    void SetUp() override
    {
        image = test::SampleImage();
        // The device holds what the editor shows, as after a connection.
        store.DeviceShadow = test::ConnectedShadow(image);
        image.SystemStatus.OnLineFlag = True;
        image.SystemStatus.PortOpenFlag = True;
    }

    // One editing action: the image is written, the category marked, the judgment run.
    void Edit(Integer category, const std::function<void()>& change)
    {
        change();
        marking.MarkDirty(category);
        judge.WriteJudgment();
    }

    // A MUTING button clicked: the image's mute toggled, the button marked, the judgment run.
    void ClickMute(MuteKind kind, int index)
    {
        Toggle(*MuteField(image, MuteNumber(kind, index)));
        marking.MarkMute(kind, index);
        judge.WriteJudgment();
    }

    static void Toggle(Boolean& flag) { flag = isTrue(flag) ? False : True; }

    QByteArray Expected(Integer kind, Integer selector, Integer sub) const
    {
        return SetWriteCommand(image, kind, selector, sub);
    }
};

TEST_F(WriteJudgmentTest, OneFaderMoveSendsOneCommandAndLeavesTheShadowEqual)
{
    Edit(DirtyInputStrip, [&] { image.InputBlock.Channel[MIC2].Fader = 6; });
    ASSERT_EQ(port.Sent.size(), 1u);
    EXPECT_EQ(port.Sent[0], Expected(WriteKind::InputChannel, 0, MIC2));
    EXPECT_EQ(store.DeviceShadow.InputBlock, image.InputBlock);
    EXPECT_FALSE(AnyEditPending(link));
    EXPECT_EQ(link.Reply().Length, 1); // 'A' and the carriage return
}

TEST_F(WriteJudgmentTest, ValueMovedAndMovedBackSendsNothingAndConsumesTheMark)
{
    const Single fader = image.InputBlock.Channel[MIC2].Fader;
    image.InputBlock.Channel[MIC2].Fader = 6;
    marking.MarkDirty(DirtyInputStrip);
    image.InputBlock.Channel[MIC2].Fader = fader;
    judge.WriteJudgment();
    EXPECT_TRUE(port.Sent.empty());
    EXPECT_FALSE(AnyEditPending(link));
}

TEST_F(WriteJudgmentTest, TwoEditsOfOneBlockBeforeOneJudgmentAreBothSent)
{
    image.InputBlock.Channel[MIC4].Fader = 6;
    image.InputBlock.Channel[MIC1].Fader = 2;
    marking.MarkDirty(DirtyInputStrip);
    judge.WriteJudgment();
    ASSERT_EQ(port.Sent.size(), 2u);
    EXPECT_EQ(port.Sent[0].left(4), QByteArray("CIM1"));
    EXPECT_EQ(port.Sent[1].left(4), QByteArray("CIM4"));
    EXPECT_EQ(store.DeviceShadow.InputBlock, image.InputBlock);
}

// The second edit comes while the first judgment waits for the link; the
// nested judgment sends the first difference, the rest follows.
TEST_F(WriteJudgmentTest, EditDuringTheWaitIsSentToo)
{
    port.AwaitReply();
    port.DuringWait = [&] { Edit(DirtyRouting, [&] { image.RoutingMatrix[6].On[2] = True; }); };
    Edit(DirtyRouting, [&] { image.RoutingMatrix[1].Att[0] = -15; });
    ASSERT_EQ(port.Sent.size(), 2u);
    EXPECT_EQ(port.Sent[0].left(4), QByteArray("CRL2"));
    EXPECT_EQ(port.Sent[1].left(4), QByteArray("CRL7"));
    EXPECT_EQ(store.DeviceShadow.RoutingMatrix, image.RoutingMatrix);
}

TEST_F(WriteJudgmentTest, PortFunctionAndOutputSwitchAreBothSent)
{
    image.RemoteSetup.OutPort[2].OnOff = True;
    image.RemoteSetup.OutPort[2].Function = 3;
    marking.MarkDirty(DirtyRemote);
    judge.WriteJudgment();
    ASSERT_EQ(port.Sent.size(), 2u);
    EXPECT_EQ(port.Sent[0].left(4), QByteArray("CPIO"));
    EXPECT_EQ(port.Sent[1], QByteArray("CPON3"));
}

TEST_F(WriteJudgmentTest, LowestCategoryGoesFirst)
{
    image.GroupTable[3].Member(0, 0) = True;
    marking.MarkDirty(DirtyFaderGroups);
    image.OutputBlock.Channel[4].Fader = 0;
    marking.MarkDirty(DirtyOutput);
    image.SceneHeader.CurrentScene = 2;
    marking.MarkDirty(DirtySceneRecall);
    judge.WriteJudgment();
    ASSERT_EQ(port.Sent.size(), 3u);
    EXPECT_EQ(port.Sent[0].left(4), QByteArray("COL5"));
    EXPECT_EQ(port.Sent[1].left(4), QByteArray("CGF2"));
    EXPECT_EQ(port.Sent[2], QByteArray("CRCL2"));
}

TEST_F(WriteJudgmentTest, OffLineNothingIsSentAndMarksStayUntilTheConnectionForgetsThem)
{
    image.SystemStatus.OnLineFlag = False;
    Edit(DirtyInputStrip, [&] { image.InputBlock.Channel[MIC2].Fader = 6; });
    Edit(DirtyLock, [&] { image.SystemStatus.FaderMode = 0; });
    EXPECT_TRUE(port.Sent.empty());
    EXPECT_TRUE(isTrue(link.DirtyFlags[DirtyInputStrip]));
    EXPECT_TRUE(isTrue(link.DirtyFlags[DirtyLock]));

    // Connecting resets the link state; the connection then synchronises the whole image.
    ResetLinkState(link);
    image.SystemStatus.OnLineFlag = True;
    judge.WriteJudgment();
    EXPECT_TRUE(port.Sent.empty());
    EXPECT_FALSE(AnyEditPending(link));
}

TEST_F(WriteJudgmentTest, WaitsForTheFreeLinkAndLeavesThePollOn)
{
    port.AwaitReply();
    Edit(DirtyAutoMixOn, [&] { image.AmxRecord.AutoMixOn = False; });
    EXPECT_EQ(port.Waits, 1);
    EXPECT_TRUE(port.PollOn);
    ASSERT_EQ(port.Sent.size(), 1u);
    EXPECT_EQ(port.Sent[0], QByteArray("CAMX;31@@"));
}

TEST_F(WriteJudgmentTest, LinkDownDuringTheWaitKeepsTheMark)
{
    port.AwaitReply();
    port.LinkDropsDuringWait = true;
    Edit(DirtyInputStrip, [&] { image.InputBlock.Channel[MIC2].Fader = 6; });
    EXPECT_TRUE(port.Sent.empty());
    EXPECT_TRUE(isTrue(link.DirtyFlags[DirtyInputStrip]));
    EXPECT_NE(store.DeviceShadow.InputBlock, image.InputBlock); // nothing counted as sent
}

TEST_F(WriteJudgmentTest, FailedReplyEndsTheWaitAndTheEditIsSent)
{
    port.AwaitReply();
    port.ReplyStatus = -3;
    Edit(DirtyLock, [] {});
    EXPECT_EQ(port.Sent.size(), 1u);
    EXPECT_TRUE(judge.SentFor(DirtyLock).Awaited()); // the edit's own exchange, not the failed one's
}

TEST_F(WriteJudgmentTest, RefusalSeriesKeepsTheMarksForLater)
{
    link.NakRecovery = True;
    Edit(DirtyLock, [] {});
    EXPECT_TRUE(port.Sent.empty());
    EXPECT_TRUE(isTrue(link.DirtyFlags[DirtyLock]));
    link.NakRecovery = False;
    judge.WriteJudgment(); // the link runs it once the series ends
    EXPECT_EQ(port.Sent.size(), 1u);
}

// What becomes of a command put off during a refusal series: its sender
// holds the exchange from the start, and reads in it whether the command went
// later or will never go.
struct PutOffEnd {
    const char* Name;
    std::function<void(WriteJudge&, LinkState&, EditContext&)> Then;
    ExchangeOutcome Outcome;
    std::size_t Sent;
};

void PrintTo(const PutOffEnd& row, std::ostream* os) { *os << row.Name; }

class PutOffCommand : public WriteJudgmentTest, public ::testing::WithParamInterface<PutOffEnd> {};

TEST_P(PutOffCommand, KeepsItsExchangeUntilItGoesOrWillNot)
{
    image.SceneHeader.CurrentScene = 4;
    link.NakRecovery = True;
    judge.ForgetSent(DirtySceneStore);
    Edit(DirtySceneStore, [] {});
    const Exchange sent = judge.SentFor(DirtySceneStore);
    ASSERT_TRUE(sent.PutOff());
    EXPECT_TRUE(port.Sent.empty());
    judge.WriteJudgment(); // put off again: the same exchange
    EXPECT_TRUE(judge.SentFor(DirtySceneStore).PutOff());

    GetParam().Then(judge, link, context);
    link.NakRecovery = False;
    context.ReceiveHold = False;
    judge.WriteJudgment(); // as the link runs it when the device answers again
    EXPECT_EQ(sent.Outcome(), GetParam().Outcome);
    EXPECT_EQ(port.Sent.size(), GetParam().Sent);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PutOffCommand,
    ::testing::Values(
        PutOffEnd{"SentWhenTheDeviceAnswersAgain", [](WriteJudge&, LinkState&, EditContext&) {},
                  ExchangeOutcome::Awaited, 1},
        PutOffEnd{"WithdrawnByTheEditor",
                  [](WriteJudge& judge, LinkState&, EditContext&) { judge.Withdraw(DirtySceneStore); },
                  ExchangeOutcome::NotSent, 0},
        PutOffEnd{"ForgottenWithTheLinkState", [](WriteJudge&, LinkState& link, EditContext&) { ResetLinkState(link); },
                  ExchangeOutcome::NotSent, 0},
        PutOffEnd{"ConsumedWhileTheDeviceReports",
                  [](WriteJudge& judge, LinkState&, EditContext& context) {
                      context.ReceiveHold = True;
                      judge.WriteJudgment();
                  },
                  ExchangeOutcome::NotSent, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WriteJudgmentTest, ReceiveHoldConsumesExactlyTheLowestMark)
{
    marking.MarkDirty(DirtyOutput);
    marking.MarkDirty(DirtyInputStrip);
    context.ReceiveHold = True;
    judge.WriteJudgment();
    EXPECT_TRUE(port.Sent.empty());
    EXPECT_FALSE(isTrue(link.DirtyFlags[DirtyInputStrip]));
    EXPECT_TRUE(isTrue(link.DirtyFlags[DirtyOutput]));
}

TEST_F(WriteJudgmentTest, CategoryNeverMarkedIsConsumedWithoutCommand)
{
    link.DirtyFlags[DirtyUnused] = True;
    link.Reply().Retries = 2;
    EXPECT_FALSE(FindChangedParameter(store, link, context));
    EXPECT_FALSE(AnyEditPending(link));
    EXPECT_EQ(link.Reply().Retries, 0);
}

TEST_F(WriteJudgmentTest, Line4SelectionAloneSendsCsel)
{
    Edit(DirtyInputStrip, [&] { image.InputBlock.Line4Select = 2; });
    Edit(DirtyInputStrip, [&] { image.InputBlock.Line4Select = -1; });
    EXPECT_EQ(port.Sent, (std::vector<QByteArray>{"CSEL3", "CSEL0"}));
}

// The mute the device holds moves with every CMUT, so toggling back before
// the device reports the first change still reaches it.
TEST_F(WriteJudgmentTest, MuteToggledAndToggledBackSendsBothStates)
{
    ClickMute(MuteKind::InputStrip, 3);
    ClickMute(MuteKind::InputStrip, 3);
    EXPECT_EQ(port.Sent, (std::vector<QByteArray>{"CMUT3A", "CMUT3@"}));
}

// What a step before the device answers again does to the mutes.
struct MuteStep {
    enum { Click, EditorOnly, DeviceOnly, LinkReset, Answered } What;
    MuteKind Kind = MuteKind::InputStrip;
    int Index = 0;
};

MuteStep Click(MuteKind kind, int index) { return {MuteStep::Click, kind, index}; }
// The editor's mute changed without a click.
MuteStep EditorOnly(MuteKind kind, int index) { return {MuteStep::EditorOnly, kind, index}; }
// The device's status shown on a screen that keeps the editor's mutes: the
// device's copy holds another mute than the editor.
MuteStep DeviceOnly(MuteKind kind, int index) { return {MuteStep::DeviceOnly, kind, index}; }
MuteStep LinkReset() { return {MuteStep::LinkReset}; }
// The device answers for a while, and what waits goes; then it refuses again.
MuteStep Answered() { return {MuteStep::Answered}; }

struct MutesCase {
    const char* Name;
    std::vector<MuteStep> Steps;
    std::vector<Integer> Sent; // mute numbers, in the order of their commands, once the device answers last
};

void PrintTo(const MutesCase& row, std::ostream* os) { *os << row.Name; }

class MutesClickedWhileRefused : public WriteJudgmentTest, public ::testing::WithParamInterface<MutesCase> {};

// MUTING buttons clicked while the device refuses wait, and go once it
// answers again: one CMUT for each clicked mute that the device's copy holds
// otherwise, in the order of the first clicks; no other mute.
TEST_P(MutesClickedWhileRefused, GoOneEachInClickOrderOnceTheDeviceAnswers)
{
    link.NakRecovery = True;
    for (const MuteStep& step : GetParam().Steps) {
        const Integer mute = MuteNumber(step.Kind, step.Index);
        switch (step.What) {
        case MuteStep::Click: ClickMute(step.Kind, step.Index); break;
        case MuteStep::EditorOnly: Toggle(*MuteField(image, mute)); break;
        case MuteStep::DeviceOnly: Toggle(*MuteField(store.DeviceShadow, mute)); break;
        case MuteStep::LinkReset: ResetLinkState(link); break;
        case MuteStep::Answered:
            link.NakRecovery = False;
            judge.WriteJudgment();
            link.NakRecovery = True;
            port.Sent.clear();
            break;
        }
    }
    ASSERT_TRUE(port.Sent.empty());
    const DeviceShadowRecords before = store.DeviceShadow;

    link.NakRecovery = False;
    judge.WriteJudgment(); // as the link runs it when the device answers again
    std::vector<QByteArray> expected;
    for (const Integer mute : GetParam().Sent)
        expected.push_back(Expected(WriteKind::Mute, 0, mute));
    EXPECT_EQ(port.Sent, expected);
    EXPECT_FALSE(AnyEditPending(link));
    for (Integer mute = 0; mute < MuteNumberCount; ++mute) {
        const bool sent = std::ranges::find(GetParam().Sent, mute) != GetParam().Sent.end();
        EXPECT_EQ(*MuteField(store.DeviceShadow, mute), sent ? *MuteField(image, mute) : *MuteField(before, mute))
            << "mute " << mute;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, MutesClickedWhileRefused,
    ::testing::Values(
        MutesCase{"AcrossTheKinds",
                  {Click(MuteKind::Output, 8), Click(MuteKind::InputStrip, 2), Click(MuteKind::Group, 1),
                   Click(MuteKind::Speaker, 0), Click(MuteKind::Output, 1)},
                  {MuteOfRecOut, 2, MuteOfGroup + 1, MuteOfSpeaker, MuteOfOutput + 1}},
        MutesCase{"OneClickedBackBeforeItWent",
                  {Click(MuteKind::InputStrip, 2), Click(MuteKind::Output, 1), Click(MuteKind::InputStrip, 2)},
                  {MuteOfOutput + 1}},
        MutesCase{"OneClickedAgainKeepsItsFirstPlace",
                  {Click(MuteKind::InputStrip, 2), Click(MuteKind::Output, 1), Click(MuteKind::InputStrip, 2),
                   Click(MuteKind::InputStrip, 2)},
                  {2, MuteOfOutput + 1}},
        MutesCase{"NotTheDevicesOwnDifference",
                  {DeviceOnly(MuteKind::InputStrip, 5), Click(MuteKind::Output, 1)},
                  {MuteOfOutput + 1}},
        MutesCase{"NotAStripOfTheClickedOutputsIndex",
                  {EditorOnly(MuteKind::InputStrip, 1), Click(MuteKind::Output, 1)},
                  {MuteOfOutput + 1}},
        MutesCase{"NotOneSentBeforeTheDeviceHeldItOtherwise",
                  {Click(MuteKind::InputStrip, 2), Answered(), DeviceOnly(MuteKind::InputStrip, 2),
                   Click(MuteKind::Output, 1)},
                  {MuteOfOutput + 1}},
        MutesCase{"NotOnesClickedBeforeTheLinkWasReset",
                  {Click(MuteKind::InputStrip, 2), LinkReset(), Click(MuteKind::Output, 1)},
                  {MuteOfOutput + 1}}),
    [](const auto& info) { return std::string(info.param.Name); });

// While clicked mutes wait to be sent, the status reply is not applied: its
// device mutes would turn the waiting buttons back.
TEST_F(WriteJudgmentTest, TheStatusReplyIsHeldUntilTheLastClickedMuteHasGone)
{
    link.NakRecovery = True;
    ClickMute(MuteKind::InputStrip, 1);
    ClickMute(MuteKind::InputStrip, 3);
    ReplyState replies;
    std::optional<bool> heldAfterTheFirst;
    port.DuringWait = [&] { heldAfterTheFirst = StatusReplyHeld(link, replies); };
    link.NakRecovery = False;
    judge.WriteJudgment();
    EXPECT_EQ(port.Sent, (std::vector<QByteArray>{"CMUT1A", "CMUT3A"}));
    EXPECT_EQ(heldAfterTheFirst, true);
    EXPECT_FALSE(StatusReplyHeld(link, replies));
}

TEST_F(WriteJudgmentTest, ControlTestPressAndReleaseButNotTheTargetAlone)
{
    Edit(DirtyRemote, [&] { image.RemoteSetup.Machine.TestTarget = 2; });
    Edit(DirtyRemote, [&] { image.RemoteSetup.Machine.TestButton = 0; });
    Edit(DirtyRemote, [&] { image.RemoteSetup.Machine.TestButton = -1; });
    EXPECT_EQ(port.Sent, (std::vector<QByteArray>{"CRCS38", "CRCS30"}));
}

// A machine set-up without a projector code the device takes (an unknown
// model, the device's own not known) holds up nothing behind it: the CSIO is
// noted as not sent, the test button still goes out, and the shadow keeps
// what the device holds, so that the set-up goes with a later CSIO.
TEST_F(WriteJudgmentTest, CommandWithoutDeviceCodeIsNotedAndDoesNotBlockTheRest)
{
    store.DeviceShadow.ProjectorCodeKnown = false;
    const RemoteSetup device = store.DeviceShadow.RemoteSetup;
    image.RemoteSetup.Projector.Code = NoProjectorCode;
    image.RemoteSetup.Machine.Port[0].Type = 5;
    image.RemoteSetup.Machine.TestButton = 3;
    image.RemoteSetup.Machine.TestTarget = 0;
    marking.MarkDirty(DirtyRemote);
    judge.WriteJudgment();
    EXPECT_EQ(port.Sent, (std::vector<QByteArray>{"CRCS15"}));
    ASSERT_EQ(port.Notes.size(), 1);
    EXPECT_TRUE(port.Notes[0].contains("CSIO"));
    EXPECT_FALSE(AnyEditPending(link));
    EXPECT_EQ(store.DeviceShadow.RemoteSetup.Machine.Port, device.Machine.Port);
    EXPECT_EQ(store.DeviceShadow.RemoteSetup.Projector, device.Projector);

    // A model the device takes: the set-up goes, with the machine type.
    Edit(DirtyRemote, [&] { image.RemoteSetup.Projector.Code = 2; });
    ASSERT_EQ(port.Sent.size(), 2U);
    EXPECT_TRUE(port.Sent[1].startsWith("CSIO5")) << port.Sent[1].toStdString();
    EXPECT_EQ(store.DeviceShadow.RemoteSetup.Machine.Port[0].Type, 5);
}

// A projector code the device cannot take never stops the set-up's other
// fields: the command goes with the device's own code, which the shadow keeps.
TEST_F(WriteJudgmentTest, AProjectorCodeTheDeviceCannotTakeGoesAsTheDevicesOwn)
{
    store.DeviceShadow.RemoteSetup.Projector.Code = 3;
    for (const Integer code : {NoProjectorCode, Integer(75)}) {
        SCOPED_TRACE(code);
        port.Sent.clear();
        Edit(DirtyRemote, [&] {
            image.RemoteSetup.Projector.Code = code;
            image.RemoteSetup.Machine.Port[0].Type = static_cast<Integer>(image.RemoteSetup.Machine.Port[0].Type + 1);
        });
        ASSERT_EQ(port.Sent.size(), 1U);
        EXPECT_EQ(port.Sent[0].at(4), '0' + image.RemoteSetup.Machine.Port[0].Type);
        EXPECT_EQ(port.Sent[0].at(26), '3');
        EXPECT_EQ(store.DeviceShadow.RemoteSetup.Projector.Code, 3);
        EXPECT_EQ(store.DeviceShadow.RemoteSetup.Machine.Port, image.RemoteSetup.Machine.Port);
        EXPECT_FALSE(AnyEditPending(link));
        // Nothing is left to send: the code no command carries is no difference.
        Edit(DirtyRemote, [] {});
        EXPECT_EQ(port.Sent.size(), 1U);
    }
}

// What the read of the device's own projector code comes to, for an edit of
// the machine set-up whose code the device cannot take and whose device's
// code is not known.
enum class SetupRead { Answered, Unanswered, LinkLost };

struct SetupReadCase {
    const char* Name;
    SetupRead Read;
    bool SetupGoes;
    int Told; // how often the user is told the set-up did not go
    bool StaysMarked;
};

void PrintTo(const SetupReadCase& c, std::ostream* os) { *os << c.Name; }

struct UnknownDeviceCodeTest : WriteJudgmentTest, ::testing::WithParamInterface<SetupReadCase> {};

TEST_P(UnknownDeviceCodeTest, TheDeviceIsAskedForItsOwnFirst)
{
    const SetupReadCase& c = GetParam();
    store.DeviceShadow.ProjectorCodeKnown = false;
    image.RemoteSetup.Projector.Code = NoProjectorCode;
    RemoteSetup edited = image.RemoteSetup;
    edited.Machine.Port[0].Type = 5;
    int told = 0;
    judge.TellSetupNotSent = [&] { ++told; };
    port.MachineSetupRead = [&] {
        switch (c.Read) {
        case SetupRead::Answered: {
            // As its reply is decoded: the device's set-up into the shadow alone.
            RemoteSetup& device = store.DeviceShadow.RemoteSetup;
            device.Projector.Code = 3;
            device.Machine.Port[1].Type = static_cast<Integer>(edited.Machine.Port[1].Type + 1);
            store.DeviceShadow.ProjectorCodeKnown = true;
            return true;
        }
        case SetupRead::Unanswered:
            return false;
        case SetupRead::LinkLost:
            image.SystemStatus.OnLineFlag = False;
            return false;
        }
        return false;
    };
    Edit(DirtyRemote, [&] { image.RemoteSetup.Machine.Port[0].Type = 5; });

    EXPECT_EQ(port.MachineSetupReads, 1);
    if (c.SetupGoes) {
        ASSERT_EQ(port.Sent.size(), 1U);
        EXPECT_TRUE(port.Sent[0].startsWith("CSIO5")) << port.Sent[0].toStdString();
        EXPECT_EQ(port.Sent[0].at(6), '0' + edited.Machine.Port[1].Type); // the editor's, not the device's
        EXPECT_EQ(port.Sent[0].at(26), '3');                              // the device's own code
    } else {
        EXPECT_TRUE(port.Sent.empty());
    }
    EXPECT_EQ(told, c.Told);
    EXPECT_EQ(AnyEditPending(link), c.StaysMarked);
    // The editor's set-up is the user's still, whatever the device reported.
    EXPECT_EQ(image.RemoteSetup, edited);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, UnknownDeviceCodeTest,
    ::testing::Values(SetupReadCase{"Answered", SetupRead::Answered, true, 0, false},
                      SetupReadCase{"UnansweredOnLine", SetupRead::Unanswered, false, 1, false},
                      // The link has told of its loss; the edit goes with the next connection.
                      SetupReadCase{"LinkLost", SetupRead::LinkLost, false, 0, true}),
    [](const ::testing::TestParamInfo<SetupReadCase>& info) { return std::string(info.param.Name); });

// What a wait lets happen (the end of a refusal series, a timer, an edit)
// asks for a judgment while one runs: the running one keeps its marks and
// sends what was marked meanwhile after its own.
TEST_F(WriteJudgmentTest, AJudgmentAskedForInsideAWaitLeavesTheMarksToTheRunningOne)
{
    port.AwaitReply();
    port.DuringWait = [&] {
        Edit(DirtyRouting, [&] { image.RoutingMatrix[1].Att[0] = -15; });
        EXPECT_TRUE(port.Sent.empty());
        EXPECT_TRUE(isTrue(link.DirtyFlags[DirtyRouting]));
        Edit(DirtyInputStrip, [&] { image.InputBlock.Channel[2].Fader = 3; });
        EXPECT_TRUE(port.Sent.empty());
    };
    Edit(DirtyOutput, [&] { image.OutputBlock.Channel[0].Fader = -6; });
    ASSERT_EQ(port.Sent.size(), 3U);
    EXPECT_EQ(port.Sent[0].left(4), QByteArray("CIM3"));
    EXPECT_EQ(port.Sent[1].left(4), QByteArray("CRL2"));
    EXPECT_EQ(port.Sent[2].left(4), QByteArray("COL1"));
    EXPECT_FALSE(AnyEditPending(link));
}

// The device refuses the read of its own projector code once: the end of that
// refusal series asks for a judgment inside the read's wait, and an edit made
// meanwhile changes the set-up further. The one judgment sends the set-up
// with both edits, read once.
TEST_F(WriteJudgmentTest, ASetUpEditWhoseReadEndsARefusalSeriesGoesWithTheEditsMadeMeanwhile)
{
    store.DeviceShadow.ProjectorCodeKnown = false;
    image.RemoteSetup.Projector.Code = NoProjectorCode;
    port.MachineSetupRead = [&] {
        if (port.MachineSetupReads == 1) {
            Edit(DirtyRemote, [&] { image.RemoteSetup.Machine.Port[2].Type = 4; });
            judge.WriteJudgment(); // the refused read answered at last
        }
        store.DeviceShadow.RemoteSetup.Projector.Code = 3;
        store.DeviceShadow.ProjectorCodeKnown = true;
        return true;
    };
    Edit(DirtyRemote, [&] { image.RemoteSetup.Machine.Port[0].Type = 5; });
    EXPECT_EQ(port.MachineSetupReads, 1);
    ASSERT_EQ(port.Sent.size(), 1U);
    EXPECT_TRUE(port.Sent[0].startsWith("CSIO5")) << port.Sent[0].toStdString();
    EXPECT_EQ(port.Sent[0].at(8), '4');
    EXPECT_EQ(port.Sent[0].at(26), '3');
    EXPECT_FALSE(AnyEditPending(link));
}

// A set-up that cannot go is read for and told of once: the read waits until
// the set-up's command is due, after REMOTE's other commands; a later click
// of another REMOTE control sends its own command alone; a set-up changed
// again, in any field its command carries, is read for and told of again,
// once.
struct SetUpChange {
    const char* Name;
    std::function<void(RemoteSetup&)> Change;
};

void PrintTo(const SetUpChange& c, std::ostream* os) { *os << c.Name; }

struct SetUpThatCannotGoTest : WriteJudgmentTest, ::testing::WithParamInterface<SetUpChange> {};

TEST_P(SetUpThatCannotGoTest, IsReadForAndToldOfOncePerEdit)
{
    store.DeviceShadow.ProjectorCodeKnown = false;
    image.RemoteSetup.Projector.Code = NoProjectorCode;
    int told = 0;
    judge.TellSetupNotSent = [&] { ++told; };
    std::vector<std::size_t> sentBeforeRead;
    port.MachineSetupRead = [&] {
        sentBeforeRead.push_back(port.Sent.size());
        return false;
    };

    Edit(DirtyRemote, [&] {
        image.RemoteSetup.Machine.Port[0].Type = 5;
        image.RemoteSetup.OutPort[3].OnOff = True;
    });
    EXPECT_EQ(sentBeforeRead, (std::vector<std::size_t>{1}));
    EXPECT_EQ(port.Sent, (std::vector<QByteArray>{"CPON4"}));
    EXPECT_EQ(told, 1);

    Edit(DirtyRemote, [&] { image.RemoteSetup.OutPort[3].OnOff = False; });
    EXPECT_EQ(port.Sent, (std::vector<QByteArray>{"CPON4", "CPOF4"}));
    EXPECT_EQ(port.MachineSetupReads, 1);
    EXPECT_EQ(told, 1);

    Edit(DirtyRemote, [&] { GetParam().Change(image.RemoteSetup); });
    EXPECT_EQ(port.MachineSetupReads, 2);
    EXPECT_EQ(told, 2);
    Edit(DirtyRemote, [] {});
    EXPECT_EQ(port.MachineSetupReads, 2);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(port.Sent.size(), 2U);
    EXPECT_FALSE(AnyEditPending(link));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SetUpThatCannotGoTest,
    ::testing::Values(SetUpChange{"MachineType", [](RemoteSetup& r) { r.Machine.Port[1].Type = 4; }},
                      SetUpChange{"ControlSOutput", [](RemoteSetup& r) { r.Machine.CtrlSOut[2] = 1 - r.Machine.CtrlSOut[2]; }},
                      SetUpChange{"ProjectorPowerOption",
                                  [](RemoteSetup& r) { r.Projector.Option = toBoolean(!isTrue(r.Projector.Option)); }}),
    [](const ::testing::TestParamInfo<SetUpChange>& info) { return std::string(info.param.Name); });

// The device's own projector code belongs to the connection it was read in:
// a new one may meet another device, and reads it again before the set-up
// goes; a set-up told of in the old connection is read for again too.
TEST_F(WriteJudgmentTest, ANewConnectionReadsTheDevicesOwnProjectorCodeAgain)
{
    store.DeviceShadow.RemoteSetup.Projector.Code = 3;
    image.RemoteSetup.Projector.Code = NoProjectorCode;
    port.MachineSetupRead = [&] {
        store.DeviceShadow.RemoteSetup.Projector.Code = 2;
        store.DeviceShadow.ProjectorCodeKnown = true;
        return true;
    };
    judge.NewConnection();
    Edit(DirtyRemote, [&] { image.RemoteSetup.Machine.Port[0].Type = 5; });
    EXPECT_EQ(port.MachineSetupReads, 1);
    ASSERT_EQ(port.Sent.size(), 1U);
    EXPECT_EQ(port.Sent[0].at(26), '2');

    int told = 0;
    judge.TellSetupNotSent = [&] { ++told; };
    port.MachineSetupRead = [] { return false; };
    judge.NewConnection();
    Edit(DirtyRemote, [&] { image.RemoteSetup.Machine.Port[0].Type = 6; });
    judge.NewConnection();
    Edit(DirtyRemote, [] {});
    EXPECT_EQ(port.MachineSetupReads, 3);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(port.Sent.size(), 1U);
}

TEST_F(WriteJudgmentTest, AProjectorCodeTheDeviceTakesGoesWithoutAsking)
{
    store.DeviceShadow.ProjectorCodeKnown = false;
    Edit(DirtyRemote, [&] {
        image.RemoteSetup.Projector.Code = 2;
        image.RemoteSetup.Machine.Port[0].Type = 5;
    });
    EXPECT_EQ(port.MachineSetupReads, 0);
    ASSERT_EQ(port.Sent.size(), 1U);
    EXPECT_TRUE(port.Sent[0].startsWith("CSIO5")) << port.Sent[0].toStdString();
}

TEST_F(WriteJudgmentTest, SceneStoreAddressesTheCurrentScene)
{
    image.SceneHeader.CurrentScene = 12;
    image.SceneHeader.SceneTable[11].Name = Text<8>("Panel");
    Edit(DirtySceneStore, [] {});
    EXPECT_EQ(port.Sent, (std::vector<QByteArray>{Expected(WriteKind::SceneStore, 12, 0)}));
    EXPECT_EQ(store.DeviceShadow.SceneHeader.SceneTable[11].Name, Text<8>("Panel"));
}

// A renamed record goes into each stored scene memory, built from that
// scene's block (its other settings, not the working ones), under the scene's
// memory digit; empty scenes get nothing.
TEST_F(WriteJudgmentTest, ARecordGoesToEachStoredSceneFromItsOwnBlock)
{
    image.SceneEmpty.fill(True);
    for (const int scene : {3, 20}) {
        image.SceneEmpty[static_cast<std::size_t>(scene - 1)] = False;
        image.SceneMemory[static_cast<std::size_t>(scene)].InputBlock.Channel[MIC2].Fader = static_cast<Single>(-scene);
    }
    judge.WriteToStoredScenes({WriteKind::InputChannel, 0, MIC2});

    ASSERT_EQ(port.Sent.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const int scene = i == 0 ? 3 : 20;
        ParameterImage expected = image;
        expected.InputBlock.Channel[MIC2] = image.SceneMemory[static_cast<std::size_t>(scene)].InputBlock.Channel[MIC2];
        EXPECT_EQ(port.Sent[i], SetWriteCommand(expected, WriteKind::InputChannel, static_cast<Integer>(scene), MIC2))
            << "scene " << scene;
        EXPECT_EQ(port.Sent[i].at(4), '0' + scene);
    }
    EXPECT_EQ(port.Waits, 1); // one command at a time
}

// Scenes 3 and 20 stored, the others empty.
void StoreScenesThreeAndTwenty(ParameterImage& image)
{
    image.SceneEmpty.fill(True);
    image.SceneEmpty[2] = False;
    image.SceneEmpty[19] = False;
}

// The commands' codes and selectors: "CIM13 CIM1D".
std::string Heads(const std::vector<QByteArray>& sent)
{
    QByteArrayList heads;
    for (const QByteArray& command : sent)
        heads.append(command.left(5));
    return heads.join(' ').toStdString();
}

// An edit made between two of a name's stored-scene writes finds the
// judgment closed; it goes once the scenes are written.
TEST_F(WriteJudgmentTest, AnEditMarkedWhileANameGoesIntoTheStoredScenesIsJudgedAfterThem)
{
    StoreScenesThreeAndTwenty(image);
    port.DuringWait = [&] {
        Edit(DirtyInputStrip, [&] { image.InputBlock.Channel[MIC4].Fader = 6; });
        EXPECT_EQ(Heads(port.Sent), "CIM13");
    };
    judge.WriteToStoredScenes({WriteKind::InputChannel, 0, MIC1});
    EXPECT_EQ(Heads(port.Sent), "CIM13 CIM1D CIM40");
    EXPECT_FALSE(AnyEditPending(link));
    EXPECT_EQ(store.DeviceShadow.InputBlock, image.InputBlock);
}

// Stored-scene writes asked for while a judgment or another stored-scene
// write waits: nothing goes inside that wait, and they go after the running
// one's command, in order.
struct NestedStoredWrite {
    const char* Name;
    bool InsideAJudgment; // else inside another stored-scene write
    const char* Sent; // the codes and selectors of the commands sent, in order
};

void PrintTo(const NestedStoredWrite& row, std::ostream* os) { *os << row.Name; }

class StoredWriteInsideAWait : public WriteJudgmentTest, public ::testing::WithParamInterface<NestedStoredWrite> {};

TEST_P(StoredWriteInsideAWait, SendsNothingInsideItAndGoesAfter)
{
    StoreScenesThreeAndTwenty(image);
    port.DuringWait = [&] {
        const std::vector<QByteArray> sentBefore = port.Sent;
        judge.WriteToStoredScenes({WriteKind::InputChannel, 0, MIC2});
        EXPECT_EQ(Heads(port.Sent), Heads(sentBefore)) << "sent inside the running one's wait";
    };
    if (GetParam().InsideAJudgment) {
        port.AwaitReply();
        Edit(DirtyOutput, [&] { image.OutputBlock.Channel[0].Fader = -6; });
    } else {
        judge.WriteToStoredScenes({WriteKind::InputChannel, 0, MIC1});
    }
    EXPECT_EQ(Heads(port.Sent), GetParam().Sent);
    EXPECT_FALSE(AnyEditPending(link));
}

INSTANTIATE_TEST_SUITE_P(
    Running, StoredWriteInsideAWait,
    ::testing::Values(NestedStoredWrite{"Judgment", true, "COL10 CIM23 CIM2D"},
                      NestedStoredWrite{"StoredSceneWrite", false, "CIM13 CIM1D CIM23 CIM2D"}),
    [](const ::testing::TestParamInfo<NestedStoredWrite>& info) { return std::string(info.param.Name); });

TEST_F(WriteJudgmentTest, NoStoredSceneIsWrittenOffLineWhileTheDeviceReportsOrOnceTheLinkIsDown)
{
    image.SceneEmpty.fill(False);
    image.SystemStatus.OnLineFlag = False;
    judge.WriteToStoredScenes({WriteKind::FaderGroup, 0, 0});
    EXPECT_TRUE(port.Sent.empty());

    image.SystemStatus.OnLineFlag = True;
    context.ReceiveHold = True;
    judge.WriteToStoredScenes({WriteKind::FaderGroup, 0, 0});
    EXPECT_TRUE(port.Sent.empty());

    context.ReceiveHold = False;
    port.AwaitReply();
    port.LinkDropsDuringWait = true;
    judge.WriteToStoredScenes({WriteKind::FaderGroup, 0, 0});
    EXPECT_TRUE(port.Sent.empty());
}

} // namespace
} // namespace kdm
