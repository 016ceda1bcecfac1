// The device refuses a status read and then leaves its repetitions unanswered
// until the link gives the read up; the user keeps the connection at the
// question whether to disconnect. The refused command has ended, and with it
// the wait for the device to answer again: what the user did meanwhile goes
// to the device, so does what the user does next, the status poll goes on,
// and the editor and the device agree at the end.

#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "scenes/scene_screen.h"
#include "support/modal_answers.h"
#include "support/program_fixture.h"

#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

constexpr int SceneFour = 4;
constexpr char MicOneMuteBit = 0x01; // of the first byte of the device's mutes

class RefusedThenGivenUpTest;

struct GiveUpCase {
    const char* Name;
    void (RefusedThenGivenUpTest::*Prepare)();
    void (RefusedThenGivenUpTest::*Act)();
    bool Asks;                  // the act asks first, and is answered OK
    bool ActsDuringTheRefusals; // else once the connection is kept
    const char* Command;        // what the act sends the device
    bool (RefusedThenGivenUpTest::*Done)();
};

void PrintTo(const GiveUpCase& row, std::ostream* os) { *os << row.Name; }

class RefusedThenGivenUpTest : public test::ProgramFixture, public ::testing::WithParamInterface<GiveUpCase> {
public:
    RefusedThenGivenUpTest() : ProgramFixture(true) {}

    void ShowInput() { ASSERT_TRUE(ShowScreen(ScreenInput)); }
    // Scene 4 stored on the device and in the editor, and selected.
    void StoreSceneFour()
    {
        test::ModalAnswers answers;
        SelectSceneFour();
        answers.Then(QMessageBox::Ok);
        QTest::mouseClick(Button({Command4, StoreButton}), Qt::LeftButton);
        ASSERT_EQ(answers.Pending(), 0U);
        ASSERT_FALSE(isTrue(Image().SceneEmpty[SceneFour - 1]));
        SelectSceneFour();
    }

    void MuteMicOne() { QTest::mouseClick(Button({Command8, MIC1}), Qt::LeftButton); }
    void RecallSceneFour() { QTest::mouseClick(Button({Command4, RecallButton}), Qt::LeftButton); }

    bool MicOneMuted()
    {
        const QByteArray mutes = simulator.block(QStringLiteral("MTS"));
        return !mutes.isEmpty() && (mutes[0] & MicOneMuteBit) != 0
            && isTrue(Image().InputBlock.Channel[MIC1].Switch[SwMuting]);
    }
    bool SceneFourRecalled() { return Session().Flags.LastRecalledScene == SceneFour; }

protected:
    ColourButton* Button(ControlRef control) const
    {
        return Frame().findChild<ColourButton*>(ControlObjectName(control));
    }
    void SelectSceneFour()
    {
        ASSERT_TRUE(ShowScreen(ScreenScene));
        QTest::mouseClick(Button({Command3, SceneFour - 1}), Qt::LeftButton);
        ASSERT_EQ(Image().SceneHeader.CurrentScene, SceneFour);
    }
};

const GiveUpCase Cases[] = {
    {"MuteDuringTheRefusals", &RefusedThenGivenUpTest::ShowInput, &RefusedThenGivenUpTest::MuteMicOne, false, true,
     "CMUT", &RefusedThenGivenUpTest::MicOneMuted},
    {"RecallDuringTheRefusals", &RefusedThenGivenUpTest::StoreSceneFour, &RefusedThenGivenUpTest::RecallSceneFour,
     true, true, "CRCL4", &RefusedThenGivenUpTest::SceneFourRecalled},
    {"MuteAfterTheGiveUp", &RefusedThenGivenUpTest::ShowInput, &RefusedThenGivenUpTest::MuteMicOne, false, false,
     "CMUT", &RefusedThenGivenUpTest::MicOneMuted},
};

TEST_P(RefusedThenGivenUpTest, WhatTheUserDoesReachesTheDevice)
{
    const GiveUpCase& row = GetParam();
    LinkController& link = Session().Link;
    ASSERT_NO_FATAL_FAILURE((this->*row.Prepare)());
    test::ModalAnswers answers;
    answers.Then(QMessageBox::Cancel); // Disconnect kept: from now on a give-up asks first
    RunMenu("OffLine");
    ASSERT_TRUE(Session().OnLine());
    const qsizetype framesBefore = ReceivedFrames().size();

    // The next status read is refused; its repetition and the two after its
    // time-outs go unanswered.
    ASSERT_TRUE(simulator.refuse(1) && simulator.ignore(NormalMaxRetries));
    ASSERT_TRUE(WaitFor([&] { return isTrue(link.State().NakRecovery); }, Patience)) << "no refusal";
    link.Timer1.setInterval(ReplyTimeoutMs); // the give-up is the point here
    // The give-up asks whether to disconnect: the connection is kept.
    answers.Then([&](QWidget& box) {
        link.Timer1.setInterval(test::BusyMachineReplyTimeoutMs);
        auto* question = qobject_cast<QMessageBox*>(&box);
        ASSERT_NE(question, nullptr);
        ASSERT_NE(question->button(QMessageBox::Cancel), nullptr) << question->text().toStdString();
        question->button(QMessageBox::Cancel)->click();
    });
    // A command that first waits for the device's answer asks its question after the give-up.
    if (row.Asks)
        answers.Then(QMessageBox::Ok);
    if (row.ActsDuringTheRefusals)
        (this->*row.Act)();
    ASSERT_TRUE(WaitFor([&] { return answers.Pending() == 0; }, Patience)) << "no give-up";
    ASSERT_TRUE(Session().OnLine());
    if (!row.ActsDuringTheRefusals)
        (this->*row.Act)();

    EXPECT_TRUE(WaitFor([&] { return (this->*row.Done)(); }, Patience)) << "it never reached the device";
    EXPECT_TRUE(link.StatusPollRunning());
    LetTheLinkCatchUp();
    const QStringList seen = answers.Seen();
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_EQ(seen.count(QStringLiteral("Are you sure you want to disconnect?")), 2) << seen.join(u'|').toStdString();
    const QList<QByteArray> frames = ReceivedFrames().mid(framesBefore);
    const qsizetype command = IndexOf(frames, row.Command);
    EXPECT_GE(command, 0) << row.Command << " never went";
    EXPECT_EQ(IndexOf(frames, row.Command, command + 1), -1) << row.Command << " went twice";
    const QStringList differing = BlocksDifferingFromTheDevice();
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachAct, RefusedThenGivenUpTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
