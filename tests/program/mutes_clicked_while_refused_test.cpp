// MUTING buttons clicked on INPUT while the device refuses the mute clicked
// before them: every click waits for the device to answer again, and then
// each reaches it, one mute command each in the order of the clicks, beside
// the other edit made meanwhile. No button the user turned red turns back
// when the device's status is shown again.
//
// The order of events is the program's and the simulator's own, not the
// clock's: the link is free when the simulator is told to refuse, and the
// clicks are given at once once the device has refused, before the program
// handles any event again.

#include "navigation/ui/screen_frame.h"
#include "platform/ui/colour_button.h"
#include "program/editor_application.h"
#include "support/program_fixture.h"

#include <QDeadlineTimer>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

// The device's input mutes: the first byte of its mutes, bit k for MIC k + 1.
constexpr char MicOneMuteBit = 0x01;
constexpr char MicTwoMuteBit = 0x02;
constexpr char MicFourMuteBit = 0x08;
constexpr int GainLimitByte = 38; // of a microphone's block

class MutesClickedWhileRefusedTest : public test::ProgramFixture {
protected:
    MutesClickedWhileRefusedTest() : ProgramFixture(true) {}

    QAbstractButton* Button(ControlRef control) const
    {
        return Frame().findChild<QAbstractButton*>(ControlObjectName(control));
    }
    ColourButton* Muting(int strip) const
    {
        return Frame().findChild<ColourButton*>(ControlObjectName({Command8, strip}));
    }
    char DeviceMutes()
    {
        const QByteArray mutes = simulator.block(QStringLiteral("MTS"));
        return mutes.isEmpty() ? char{0} : mutes[0];
    }
    // Handles the events one batch at a time until condition holds.
    static bool BatchByBatchUntil(const std::function<bool()>& condition)
    {
        const QDeadlineTimer deadline(Patience);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return condition();
    }
    // The write frames the device took (answered 'A'), from `from` on.
    QList<QByteArray> WritesTakenSince(qsizetype from) const
    {
        QList<QByteArray> taken;
        const QList<test::HeardFrame> heard = HeardFrames();
        for (qsizetype i = from; i < heard.size(); ++i)
            if (heard[i].Frame.startsWith('C') && heard[i].Answer.startsWith('A'))
                taken.append(heard[i].Frame);
        return taken;
    }
};

TEST_F(MutesClickedWhileRefusedTest, EveryMuteReachesTheDeviceInTheOrderOfTheClicks)
{
    ASSERT_TRUE(ShowScreen(ScreenInput));
    for (const int strip : {MIC1, MIC2, MIC4}) {
        ASSERT_NE(Muting(strip), nullptr);
        ASSERT_NE(Muting(strip)->Colour(), LockOnColour);
    }
    ASSERT_EQ(DeviceMutes() & (MicOneMuteBit | MicTwoMuteBit | MicFourMuteBit), 0);
    const QByteArray gainLimit = simulator.block(QStringLiteral("IM2"));
    ASSERT_GT(gainLimit.size(), GainLimitByte);
    QAbstractButton* gainLimitUp = Button({Command10, MIC2});
    ASSERT_NE(gainLimitUp, nullptr);
    const LinkState& link = Session().Link.State();

    // MIC 1's mute is refused three times, then taken.
    ASSERT_TRUE(BatchByBatchUntil([&] { return LinkFree(link); }));
    const qsizetype from = HeardFrames().size();
    ASSERT_TRUE(simulator.refuse(3));
    QTest::mouseClick(Muting(MIC1), Qt::LeftButton);
    ASSERT_TRUE(BatchByBatchUntil([&] { return isTrue(link.NakRecovery); }));
    QTest::mouseClick(Muting(MIC2), Qt::LeftButton);
    QTest::mouseClick(gainLimitUp, Qt::LeftButton);
    QTest::mouseClick(Muting(MIC4), Qt::LeftButton);
    ASSERT_TRUE(isTrue(link.NakRecovery)) << "the clicks came after the refusals";
    for (const int strip : {MIC1, MIC2, MIC4})
        EXPECT_EQ(Muting(strip)->Colour(), LockOnColour) << "MIC " << strip + 1;

    // The last click has reached the device, and its status has been shown since.
    ASSERT_TRUE(WaitFor([&] { return (DeviceMutes() & MicFourMuteBit) != 0; }, Patience));
    ASSERT_NO_FATAL_FAILURE(LetTheLinkCatchUp());
    ASSERT_TRUE(Session().OnLine());
    const QList<QByteArray> taken = WritesTakenSince(from);
    QList<QByteArray> mutes = taken;
    mutes.removeIf([](const QByteArray& frame) { return !frame.startsWith("CMUT"); });
    EXPECT_EQ(mutes.join(' ').toStdString(), "CMUT0A CMUT1A CMUT3A");
    EXPECT_GE(IndexOf(taken, "CIM2"), 0) << "the gain limit never went";
    EXPECT_EQ(DeviceMutes() & (MicOneMuteBit | MicTwoMuteBit | MicFourMuteBit),
              MicOneMuteBit | MicTwoMuteBit | MicFourMuteBit);
    EXPECT_NE(simulator.block(QStringLiteral("IM2")).at(GainLimitByte), gainLimit.at(GainLimitByte));
    for (const int strip : {MIC1, MIC2, MIC4}) {
        EXPECT_EQ(Muting(strip)->Colour(), LockOnColour) << "MIC " << strip + 1 << " turned back";
        EXPECT_TRUE(isTrue(Image().InputBlock.Channel[static_cast<std::size_t>(strip)].Switch[SwMuting]));
    }
    const QStringList differing = BlocksDifferingFromTheDevice();
    EXPECT_TRUE(differing.isEmpty()) << differing.join(u'\n').toStdString();
}

} // namespace
} // namespace kdm
