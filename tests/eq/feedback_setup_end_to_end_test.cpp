#include "eq/ui/feedback_setup_dialogs.h"
#include "model/value_codes.h"
#include "support/program_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace kdm {
namespace {

// The set-up run through the program against a simulator whose runs last
// three status replies.
class FeedbackSetupEndToEndTest : public test::ProgramFixture {
protected:
    FeedbackSetupEndToEndTest()
        : ProgramFixture({QStringLiteral("--version"), QStringLiteral("1.30"), QStringLiteral("--feedback-replies"),
                          QStringLiteral("3")})
    {
    }

    // The notches the simulator holds for input channel, decoded as the program decodes them.
    std::array<EqBand, 5> DeviceNotches(int channel)
    {
        const QByteArray settings = simulator.block(QStringLiteral("IM%1").arg(channel + 1), '0');
        std::array<EqBand, 5> notches{};
        for (int k = 0; k < 5; ++k) {
            notches[static_cast<std::size_t>(k)].Freq = CharToFreq(static_cast<std::uint8_t>(settings.at(22 + 3 * k)));
            notches[static_cast<std::size_t>(k)].Gain = CharToGain(static_cast<std::uint8_t>(settings.at(24 + 3 * k)));
        }
        return notches;
    }
};

TEST_F(FeedbackSetupEndToEndTest, ARunOnMicTwoAndFourBringsTheirNotchesIntoTheImage)
{
    Session().Flags.EqScreenInput = 6;
    Image().SystemStatus.InputEqChannel = 6;
    int refreshes = 0;
    // Tick MIC 2 and MIC 4 in FrmSet as soon as it is up, then OK.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<FrmSet*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Check1[1]->setChecked(true);
        dialog->Check1[3]->setChecked(true);
        dialog->OK->click();
    });
    RunFeedbackSetup(Session(), &editor->MainWindow(), [&] { ++refreshes; });

    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Image().SystemStatus.InputEqChannel, 6);
    for (int channel : {1, 3}) {
        const auto device = DeviceNotches(channel);
        const auto& image = Image().InputBlock.Channel[static_cast<std::size_t>(channel)].Notch;
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(image[static_cast<std::size_t>(k)].Freq, device[static_cast<std::size_t>(k)].Freq) << channel;
            EXPECT_EQ(image[static_cast<std::size_t>(k)].Gain, device[static_cast<std::size_t>(k)].Gain) << channel;
        }
        EXPECT_LT(image[0].Gain, 0.0F) << "the run left notches, not flat bands";
    }
}

TEST_F(FeedbackSetupEndToEndTest, CancelStopsTheDevicesRun)
{
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<FrmSet*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->Check1[0]->setChecked(true);
        // Cancel once the progress window shows the run under way.
        auto* cancelWhenRunning = new QTimer(dialog->parent());
        QObject::connect(cancelWhenRunning, &QTimer::timeout, [cancelWhenRunning] {
            auto* progress = qobject_cast<frmSetup*>(QApplication::activeModalWidget());
            if (progress && !progress->Label2->text().isEmpty()) {
                cancelWhenRunning->stop();
                progress->Command1->click();
            }
        });
        cancelWhenRunning->start(20);
        dialog->OK->click();
    });
    RunFeedbackSetup(Session(), &editor->MainWindow(), [] {});
    EXPECT_EQ(Image().SystemStatus.FbrSetupMode, 0);
    // Stopped, the device never finishes the run: MIC 1 keeps its flat notches
    // however many status replies go by.
    const QByteArray flat = simulator.block(QStringLiteral("IM1"), '0').mid(22, 15);
    WaitFor([] { return false; }, 1500);
    EXPECT_EQ(simulator.block(QStringLiteral("IM1"), '0').mid(22, 15), flat);
    EXPECT_EQ(Image().SystemStatus.FbrProgress, 0);
}

} // namespace
} // namespace kdm
