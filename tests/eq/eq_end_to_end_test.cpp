#include "eq/ui/eq_entry_box.h"
#include "eq/ui/eq_graph_view.h"
#include "eq/ui/frm_input_eq.h"
#include "eq/ui/frm_output_eq.h"
#include "platform/ui/colour_button.h"
#include "screens/ui/frm_block.h"
#include "support/program_fixture.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>

namespace kdm {
namespace {

using enum ControlArray;

// The whole program against the device simulator, on the EQ screens.
class EqEndToEndTest : public test::ProgramFixture {
protected:
    static void Pump(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    template <typename Screen>
    Screen* Find() const
    {
        return editor->MainWindow().findChild<Screen*>();
    }
    // Clicks a control of BLOCK and waits for the screen it opens.
    template <typename Screen>
    Screen* OpenFromBlock(ControlRef block)
    {
        auto* button = Find<frmBlock>()->findChild<ColourButton*>(ControlObjectName(block));
        EXPECT_NE(button, nullptr);
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        WaitFor([&] { return Find<Screen>() != nullptr && Find<frmBlock>() == nullptr; }, Patience);
        return Find<Screen>();
    }
    // Only the editing traffic is logged from here on.
    void LogEditingTrafficOnly()
    {
        CommLog& log = editor->Session().Log;
        log.DebugHideStatus = true;
        log.DebugMode = true;
        log.ClearList(SentTextList);
    }
    // The input channel commands sent so far.
    int InputChannelCommands(const QByteArray& code) const
    {
        int count = 0;
        for (const QString& line : editor->Session().Log.List(SentTextList))
            count += line.contains(QString::fromLatin1(code)) ? 1 : 0;
        return count;
    }
    // Straight to the graph, as the moves and the release of a held left button.
    static void Move(QWidget* graph, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, graph->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(graph, &move);
    }
    static void Release(QWidget* graph, QPoint at)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, at, graph->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(graph, &release);
    }
};

// The band numbers are painted in their bands' colours, and the channel
// names on white, whatever the main window paints round the screen.
TEST_F(EqEndToEndTest, BandNumbersAndChannelNamesArePaintedInTheirColours)
{
    auto* screen = OpenFromBlock<frmOutputEq>({Command5, 0});
    ASSERT_NE(screen, nullptr);
    const QImage picture = screen->grab().toImage();
    const auto background = [&](ControlRef control) {
        const QWidget* label = screen->Control(control);
        return label ? picture.pixelColor(label->geometry().topLeft() + QPoint(1, 1)) : QColor();
    };
    const ViewState& view = screen->Logic().View();
    for (int band = 0; band < OutputEqBands; ++band) {
        const RgbColour colour = view.At(Label2, band).Colour;
        EXPECT_EQ(background({Label2, band}), QColor(colour.Red, colour.Green, colour.Blue)) << band;
    }
    EXPECT_EQ(background({Label1, 0}), QColor(Qt::white));
}

TEST_F(EqEndToEndTest, AHeldDragOfBandOneFollowsOnTheDeviceEveryThreeHundredMilliseconds)
{
    // Bands 2 and 3 away from band 1, whose marker would otherwise hide under theirs.
    ParameterImage& image = editor->Session().Store.Image;
    for (auto* records : {&image.InputBlock, &editor->Session().Store.DeviceShadow.InputBlock}) {
        records->Channel[MIC1].Peq[1] = {200, 1, 0};
        records->Channel[MIC1].Peq[2] = {5000, 1, 0};
    }
    frmInputEq* screen = OpenFromBlock<frmInputEq>({Command3, 6}); // the PEQ block of MIC 1
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(image.SystemStatus.InputEqChannel, MIC1);
    EXPECT_EQ(editor->Session().Flags.EqScreenInput, MIC1);
    EXPECT_TRUE(screen->Control({Command2, InputSetupButton})->isEnabled());
    LogEditingTrafficOnly();

    EqGraphView& graph = screen->Graph();
    const EqModel& model = screen->Logic().Model();
    const QPoint marker(model.BandX[0], model.BandY[0]);
    QTest::mousePress(&graph, Qt::LeftButton, Qt::NoModifier, marker);
    ASSERT_TRUE(screen->Logic().Dragging());
    // Held while the band is sent three times, the gain going down a dB with
    // each move; a busy machine only makes it take longer.
    QElapsedTimer held;
    held.start();
    for (int step = 0; InputChannelCommands("CIM1") < 3 && held.elapsed() < 30000; ++step) {
        Move(&graph, {300, std::min(30 + 5 * step, 80)});
        Pump(100);
    }
    const int sentWhileHeld = InputChannelCommands("CIM1");
    EXPECT_GE(sentWhileHeld, 3) << sentWhileHeld;
    // Never more often than every 300 ms (a timer may fire up to 5 % early).
    EXPECT_LE(sentWhileHeld, held.elapsed() / 285 + 1) << sentWhileHeld << " in " << held.elapsed() << " ms";
    Release(&graph, {350, 100});
    EXPECT_TRUE(WaitFor([&] { return InputChannelCommands("CIM1") == sentWhileHeld + 1; }, Patience)) << InputChannelCommands("CIM1");
    Pump(700); // no more once the button is up
    EXPECT_EQ(InputChannelCommands("CIM1"), sentWhileHeld + 1);

    const EqBand& band = image.InputBlock.Channel[MIC1].Peq[0];
    EXPECT_EQ(screen->EntryBox(EqValue::Freq, 0)->text(), QString::number(band.Freq));
    EXPECT_EQ(screen->EntryBox(EqValue::Gain, 0)->text(), QStringLiteral("-2"));
    EXPECT_EQ(band.Gain, -2.0F);
    const auto micOneDiffering = [&] { return BlockDifferingFromTheDevice(QStringLiteral("IM1")); };
    EXPECT_TRUE(WaitFor([&] { return micOneDiffering().isEmpty(); }, Patience)) << micOneDiffering().join(u'\n').toStdString();
}

TEST_F(EqEndToEndTest, ARightClickOnTwoOverlappingMarkersSendsTheChannelOncePerBand)
{
    // Bands 1 and 2 on the same spot, already on the device; band 0 away from them.
    ParameterImage& image = editor->Session().Store.Image;
    for (auto* records : {&image.InputBlock, &editor->Session().Store.DeviceShadow.InputBlock}) {
        records->Channel[MIC1].Peq[0] = {100, 1, 3};
        records->Channel[MIC1].Peq[1] = {1000, 1, 6};
        records->Channel[MIC1].Peq[2] = {1000, 2.2F, 6}; // a Q the device has
    }
    frmInputEq* screen = OpenFromBlock<frmInputEq>({Command3, 6}); // the PEQ block of MIC 1
    ASSERT_NE(screen, nullptr);
    LogEditingTrafficOnly();

    EqGraphView& graph = screen->Graph();
    const EqModel& model = screen->Logic().Model();
    const QPoint marker(model.BandX[1], model.BandY[1]);
    ASSERT_EQ(marker, QPoint(model.BandX[2], model.BandY[2]));
    QTest::mousePress(&graph, Qt::RightButton, Qt::NoModifier, marker);
    EXPECT_FALSE(screen->Logic().Dragging());
    EXPECT_TRUE(WaitFor([&] { return InputChannelCommands("CIM1") == 2; }, 3000)) << InputChannelCommands("CIM1");
    QTest::mouseRelease(&graph, Qt::RightButton, Qt::NoModifier, marker);
    Pump(700); // a release after no drag sends nothing more
    EXPECT_EQ(InputChannelCommands("CIM1"), 2);

    const auto& bands = image.InputBlock.Channel[MIC1].Peq;
    EXPECT_EQ(bands[0].Gain, 3.0F);
    EXPECT_EQ(bands[1].Gain, 0.0F);
    EXPECT_EQ(bands[2].Gain, 0.0F);
    EXPECT_EQ(screen->EntryBox(EqValue::Gain, 1)->text(), QStringLiteral("0"));
    EXPECT_EQ(screen->EntryBox(EqValue::Gain, 2)->text(), QStringLiteral("0"));
    const auto micOneDiffering = [&] { return BlockDifferingFromTheDevice(QStringLiteral("IM1")); };
    EXPECT_TRUE(WaitFor([&] { return micOneDiffering().isEmpty(); }, 2000)) << micOneDiffering().join(u'\n').toStdString();
}

TEST_F(EqEndToEndTest, ReturnGoesBackToTheScreenThatOpenedTheEqScreens)
{
    frmOutputEq* output = OpenFromBlock<frmOutputEq>({Command5, 3}); // the EQ block of OUTPUT 4
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(editor->Session().Store.Image.SystemStatus.OutputEqChannel, 3);
    EXPECT_EQ(static_cast<ColourButton*>(output->Control({Command2, 3}))->Colour(), SelectedModeColour);
    QTest::mouseClick(output->findChild<ColourButton*>(QStringLiteral("RETURN")), Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return Find<frmBlock>() != nullptr && Find<frmOutputEq>() == nullptr; }, Patience));

    frmInputEq* input = OpenFromBlock<frmInputEq>({Command3, 13}); // the PEQ block of LINE 4
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(editor->Session().Store.Image.SystemStatus.InputEqChannel, 7);
    EXPECT_FALSE(input->Control({Command2, EqCutButton})->isVisibleTo(input));
    // A RETURN that names the screen itself keeps it.
    editor->Navigator().PrevScreen = ScreenInputEq;
    QTest::mouseClick(input->findChild<ColourButton*>(QStringLiteral("RETURN")), Qt::LeftButton);
    Pump(100);
    EXPECT_EQ(Find<frmInputEq>(), input);
    EXPECT_EQ(editor->Navigator().PrevScreen, ScreenInputEq);
}

} // namespace
} // namespace kdm
