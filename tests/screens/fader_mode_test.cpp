/*
 * Checks a change of fader mode: the questions put to the user and the effect on the image and the
 * device. On line, going active with firmware 1.05 and a reset pending first asks to reset the
 * input faders; a jump warning follows if a level would rise by more than 6 dB. The session tests
 * start with faders and reported levels in agreement, upset what they need, call ChangeFaderMode
 * and read the questions from the message box history. A table then checks FaderJumpCheck by
 * itself.
 */
#include "screens/fader_mode.h"

#include "app/fader_jump_check.h"
#include "link/bulk_transfers.h"
#include "link/sync_ops.h"
#include "screens/screen_fixture.h"
#include "support/sample_image.h"

#include <vector>

namespace kdm {
namespace {

struct RecordingTransfers final : BulkTransfers {
    std::vector<std::pair<Integer, Integer>> Sync10;
    void SyncDevice10(Integer op, Integer arg) override { Sync10.emplace_back(op, arg); }
    void SyncDevice11(Integer, Integer) override {}
    void SyncDevice12(Integer, Integer) override {}
    void TransmitAll(Integer) override {}
};

// The pending state is held as a character code, so it is compared with '1' and '0', not with 1
// and 0.
constexpr Integer FaderResetAsked = '1';

// The switch on line: the questions come only there.
class FaderModeTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        session.Transfers = &transfers;
        image().SystemStatus.OnLineFlag = True;
        session.Replies.DeviceVersion = test::Text<8>("1.05");
        session.Replies.FaderResetPending = FaderResetAsked;
        // Faders and reported levels both at 0 leave no difference in either direction, so a jump
        // warning appears only where a test moves one of them.
        for (std::size_t i = 0; i < 8; ++i) {
            image().InputBlock.Channel[i].Fader = 0;
            image().OutputBlock.Channel[i].Fader = 0;
        }
        session.Replies.PresentLevelIn.fill(0);
        session.Replies.PresentLevelOut.fill(0);
    }
    // Returns the questions in the order they were shown, which lets a test check that the reset
    // comes before the jump warning.
    std::vector<QString> Prompts() const
    {
        std::vector<QString> prompts;
        for (const auto& shown : box.History)
            prompts.push_back(shown.Prompt);
        return prompts;
    }
    static bool IsReset(const QString& prompt) { return prompt.startsWith(QStringLiteral("Input faders will be reset")); }
    static bool IsJump(const QString& prompt) { return prompt.startsWith(QStringLiteral("A large sound may be heard.")); }

    RecordingTransfers transfers;
};

TEST_F(FaderModeTest, GoingActiveFromFirmware105ResetsTheInputFadersFirst)
{
    // Going active moves the output from the reported 0 to the fader's 10, a rise of 10 and so
    // over the limit of 6.
    image().OutputBlock.Channel[4].Fader = 10; // output 5 would jump up by 10 dB
    ASSERT_TRUE(ChangeFaderMode(session, FaderModeActive));
    const auto prompts = Prompts();
    ASSERT_EQ(prompts.size(), 2U);
    EXPECT_TRUE(IsReset(prompts[0]));
    EXPECT_TRUE(IsJump(prompts[1]));
    // Exactly one transfer, for the input strips: the reset has to reach the device as well as the
    // image.
    EXPECT_EQ(transfers.Sync10, (std::vector<std::pair<Integer, Integer>>{{SyncOp::InputStrips, 0}}));
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(image().InputBlock.Channel[i].Fader, -99.0F) << i;
    // Once carried out, the request is cleared.
    EXPECT_EQ(session.Replies.FaderResetPending, '0');
    EXPECT_EQ(image().SystemStatus.FaderMode, FaderModeActive);
}

TEST_F(FaderModeTest, Firmware104AsksNoReset)
{
    // The reset is still pending from SetUp, so the older version alone keeps the question away.
    session.Replies.DeviceVersion = test::Text<8>("1.04");
    ASSERT_TRUE(ChangeFaderMode(session, FaderModeActive));
    EXPECT_TRUE(Prompts().empty());
    EXPECT_TRUE(transfers.Sync10.empty());
}

TEST_F(FaderModeTest, GoingInactiveNeverAsksTheResetButWarnsOfAJump)
{
    image().SystemStatus.FaderMode = FaderModeActive;
    // Leaving active mode goes the other way, from the fader's 0 to the reported 7. The pending
    // reset from SetUp must not be asked here.
    session.Replies.PresentLevelOut[7] = 7; // the device's own level is 7 dB above the fader
    ASSERT_TRUE(ChangeFaderMode(session, FaderModeInactive));
    const auto prompts = Prompts();
    ASSERT_EQ(prompts.size(), 1U);
    EXPECT_TRUE(IsJump(prompts[0]));
}

TEST_F(FaderModeTest, CancelLeavesModeAndImageAlone)
{
    // With all levels equal, the reset is the only question, so this answer refuses the reset and
    // with it the mode change.
    box.Answer = MsgCancel;
    const ParameterImage before = image();
    EXPECT_FALSE(ChangeFaderMode(session, FaderModeActive));
    EXPECT_EQ(image().SystemStatus.FaderMode, FaderModeInactive);
    EXPECT_EQ(image().InputBlock, before.InputBlock);
    EXPECT_TRUE(transfers.Sync10.empty());
    // A refused reset stays pending.
    EXPECT_EQ(session.Replies.FaderResetPending, FaderResetAsked);
}

TEST_F(FaderModeTest, TheModeInForceAsksNothing)
{
    // False here means that nothing was changed, the same result as a cancel but without a
    // question.
    EXPECT_FALSE(ChangeFaderMode(session, FaderModeInactive));
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(FaderModeTest, OffLineNothingIsAsked)
{
    // Version 1.05 and the pending reset still stand, so it is the line flag that silences the
    // reset question. The change itself goes through and returns true.
    image().SystemStatus.OnLineFlag = False;
    session.Replies.PresentLevelOut[0] = 20;
    EXPECT_TRUE(ChangeFaderMode(session, FaderModeActive));
    EXPECT_TRUE(Prompts().empty());
    EXPECT_TRUE(transfers.Sync10.empty());
}

struct JumpCase {
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* Name;
    // The mode in force before the change, which decides the direction in which a rise is
    // measured.
    Integer Mode;
    Single Fader;
    Single Reported;
    bool Jumps;
};

class FaderJumpTest : public ::testing::TestWithParam<JumpCase> {};

TEST_P(FaderJumpTest, AJumpIsMoreThanSixDecibelsTowardsTheNewSource)
{
    const JumpCase& c = GetParam();
    ParameterImage image;
    ReplyState replies;
    image.InputBlock.Channel[6].Fader = c.Fader;
    replies.PresentLevelIn[6] = c.Reported;
    image.SystemStatus.FaderMode = c.Mode;
    EXPECT_EQ(FaderJumpCheck(image, replies), c.Jumps);
}

// In mode 0 the rise is fader minus reported level: 7 warns, exactly 6 does not. In mode 1 it is
// reported level minus fader: 0 - (-10) = 10 warns. Falls do not warn, and mode 2 does not warn
// even for a large difference.
INSTANTIATE_TEST_SUITE_P(FaderMode, FaderJumpTest,
                         ::testing::Values(JumpCase{"InactiveFaderAbove", 0, 7, 0, true},
                                           JumpCase{"InactiveExactlySix", 0, 6, 0, false},
                                           JumpCase{"InactiveFaderBelow", 0, -20, 0, false},
                                           JumpCase{"ActiveReportedAbove", 1, -10, 0, true},
                                           JumpCase{"ActiveReportedBelow", 1, 0, -10, false},
                                           JumpCase{"OtherMode", 2, 20, -99, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
