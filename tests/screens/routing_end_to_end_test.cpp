#include "platform/ui/colour_button.h"
#include "screens/ui/automix_graph_view.h"
#include "screens/ui/frm_automix.h"
#include "screens/ui/frm_block.h"
#include "screens/ui/frm_routing.h"
#include "support/program_fixture.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kdm {
namespace {

using enum ControlArray;

// The whole program against the device simulator, switched from BLOCK to ROUTING.
class RoutingEndToEndTest : public test::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        ASSERT_TRUE(Shown<frmBlock>());
        // Every command sent is noted, the status poll left out.
        CommLog& log = editor->Session().Log;
        log.DebugMode = true;
        log.DebugHideStatus = true;
        QObject::connect(&log, &CommLog::listChanged, [this, &log](int list) {
            if (list == SentTextList && !log.List(list).isEmpty())
                sent.push_back({log.List(list).back(), clock.elapsed()});
        });
        clock.start();
    }
    frmRouting* OpenRouting(ControlRef launcher)
    {
        auto* button = Shown<frmBlock>()->findChild<ColourButton*>(ControlObjectName(launcher));
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        WaitFor([&] { return Shown<frmRouting>() != nullptr; }, Patience);
        return Shown<frmRouting>();
    }
    // Sent commands whose text holds code, with the time they left.
    std::vector<qint64> Sent(const char* code) const
    {
        std::vector<qint64> times;
        for (const auto& [text, time] : sent)
            if (text.contains(QLatin1String(code)))
                times.push_back(time);
        return times;
    }

    QElapsedTimer clock;
    std::vector<std::pair<QString, qint64>> sent;
};

// Records the area of each repaint of a widget.
class PaintAreas final : public QObject {
public:
    QRegion Painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

// A reply that recolours cells far apart repaints the whole area they span
// at once, the cells between them too, not each cell on its own.
TEST_F(RoutingEndToEndTest, AStatusReplyRepaintsTheRecolouredCellsAsOneArea)
{
    frmRouting* routing = OpenRouting({Command11, 0});
    ASSERT_NE(routing, nullptr);
    constexpr int first = 0;
    constexpr int last = 9 * 16 + 9; // RECOUT 2 from LINE 3 R
    QWidget* firstCell = routing->Control({Command3, first});
    QWidget* lastCell = routing->Control({Command3, last});
    ASSERT_NE(firstCell, nullptr);
    ASSERT_NE(lastCell, nullptr);
    WaitFor([] { return false; }, 100); // the screen's first painting done
    auto& matrix = editor->Session().Store.Image.RoutingMatrix;
    for (const int cell : {first, last}) {
        auto& row = matrix[static_cast<std::size_t>(cell / 16)];
        const auto column = static_cast<std::size_t>(cell % 16);
        row.On[column] = isTrue(row.On[column]) ? False : True;
    }
    PaintAreas areas;
    routing->installEventFilter(&areas);

    routing->RefreshFromStatus();
    WaitFor([&] { return !areas.Painted.isEmpty(); }, Patience);

    const QRect span = firstCell->geometry() | lastCell->geometry();
    EXPECT_EQ(areas.Painted.intersected(span), QRegion(span));
    EXPECT_EQ(static_cast<ColourButton*>(firstCell)->Colour(),
              RoutingCellColour(matrix[0].On[0], matrix[0].Att[0]));
    EXPECT_EQ(static_cast<ColourButton*>(lastCell)->Colour(),
              RoutingCellColour(matrix[9].On[9], matrix[9].Att[9]));
}

TEST_F(RoutingEndToEndTest, ACrossPointClickAndALevelChoiceEachSendOneRoutingRow)
{
    frmRouting* routing = OpenRouting({Command11, 0});
    ASSERT_NE(routing, nullptr);
    EXPECT_EQ(editor->Session().Store.Image.SystemStatus.CurrentScreen, ScreenRouting);
    const QByteArray before = simulator.block(QStringLiteral("RL4"), '0');
    ASSERT_FALSE(before.isEmpty());

    constexpr int cell = 3 * 16 + 2; // OUTPUT 4 from MIC 3
    auto* button = routing->findChild<ColourButton*>(ControlObjectName({Command3, cell}));
    ASSERT_NE(button, nullptr);
    const bool wasOn = isTrue(editor->Session().Store.Image.RoutingMatrix[3].On[2]);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_NE(isTrue(editor->Session().Store.Image.RoutingMatrix[3].On[2]), wasOn);
    EXPECT_TRUE(WaitFor([&] { return simulator.block(QStringLiteral("RL4"), '0') != before; }, Patience));
    EXPECT_EQ(Sent("CRL4").size(), 1U);

    // A right click opens the level pop-up above the cell; "-15dB" switches the point on at that level.
    editor->MainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow()));
    QTest::mousePress(button, Qt::RightButton);
    QTest::mouseRelease(button, Qt::RightButton);
    QListWidget* list = routing->LevelListWidget();
    ASSERT_TRUE(list->isVisibleTo(routing));
    EXPECT_LT(list->geometry().bottom(), button->geometry().bottom());
    const QByteArray afterClick = simulator.block(QStringLiteral("RL4"), '0');
    QListWidgetItem* item = list->item(5);
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    EXPECT_FALSE(list->isVisibleTo(routing));
    EXPECT_EQ(button->text(), QStringLiteral("-15dB"));
    EXPECT_EQ(button->Colour(), LightBlueColour);
    EXPECT_TRUE(isTrue(editor->Session().Store.Image.RoutingMatrix[3].On[2]));
    EXPECT_EQ(editor->Session().Store.Image.RoutingMatrix[3].Att[2], -15);
    EXPECT_TRUE(WaitFor([&] { return simulator.block(QStringLiteral("RL4"), '0') != afterClick; }, Patience));
    EXPECT_EQ(Sent("CRL4").size(), 2U);
}

// The level pop-up shows its seven levels at once, unscrolled and whole,
// inside the window wherever the cell stands; a chosen level fits its cell.
TEST_F(RoutingEndToEndTest, TheLevelListShowsEveryLevelInsideTheWindowAndAChosenLevelFitsItsCell)
{
    frmRouting* routing = OpenRouting({Command11, 0});
    ASSERT_NE(routing, nullptr);
    editor->MainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow()));
    QListWidget* list = routing->LevelListWidget();
    const QFontMetrics listText(list->font());
    // The first and last cells of the first row, and the last cell of all.
    for (const int cell : {0, 13, 159}) {
        auto* button = routing->findChild<ColourButton*>(ControlObjectName({Command3, cell}));
        ASSERT_NE(button, nullptr);
        QTest::mousePress(button, Qt::RightButton);
        QTest::mouseRelease(button, Qt::RightButton);
        ASSERT_TRUE(list->isVisibleTo(routing)) << cell;
        EXPECT_TRUE(routing->rect().contains(list->geometry())) << cell;
        EXPECT_FALSE(list->verticalScrollBar()->isVisible()) << cell;
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << cell;
        ASSERT_EQ(list->count(), RoutingLevelCount);
        for (int entry = 0; entry < list->count(); ++entry) {
            const QRect row = list->visualItemRect(list->item(entry));
            EXPECT_TRUE(list->viewport()->rect().contains(row)) << cell << " " << entry;
            EXPECT_LE(listText.horizontalAdvance(list->item(entry)->text()), list->viewport()->width()) << entry;
        }
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
        ASSERT_EQ(button->text(), QStringLiteral("-12dB"));
        // Inside the button's raised edge: one pixel on the left, two on the right.
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), button->width() - 3) << cell;
    }
}

TEST_F(RoutingEndToEndTest, AutomaticMixerOpensRoutingOnItsOnButton)
{
    editor->MainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor->MainWindow()));
    frmRouting* routing = OpenRouting({Command13, 0});
    ASSERT_NE(routing, nullptr);
    EXPECT_TRUE(routing->Control({Command4, 0})->hasFocus());
}

TEST_F(RoutingEndToEndTest, AGateDragSendsAtMostOneBlockPerTimerPeriodAndTheLastPositionAtRelease)
{
    ParameterImage& image = editor->Session().Store.Image;
    image.AutoMixData[InBits] = static_cast<Integer>(image.AutoMixData[InBits] | (1 << InBitEdit));
    image.AutoMixData[GateThreshold] = 62; // -30 dB
    frmRouting* routing = OpenRouting({Command11, 0});
    ASSERT_NE(routing, nullptr);
    qint64 pressed = 0;
    qint64 released = 0;
    bool dragged = false;
    // The window is modal: the drag runs inside its own event loop.
    QTimer::singleShot(0, routing, [&] {
        frmAutomix* window = routing->AutoMix();
        if (!window)
            return;
        EXPECT_EQ(image.SystemStatus.CurrentScreen, ScreenAutomix);
        AutoMixGraphView& graph = window->Graph(GraphId::Input);
        const QPoint gate = GraphUnitsToPixel({60, 60}) + QPoint(1, 1);
        pressed = clock.elapsed();
        QTest::mousePress(&graph, Qt::LeftButton, {}, gate);
        for (int step = 1; step <= 20; ++step) {
            QTest::mouseMove(&graph, gate + QPoint(step, 0));
            WaitFor([] { return false; }, 50);
        }
        released = clock.elapsed();
        QTest::mouseRelease(&graph, Qt::LeftButton, {}, gate + QPoint(20, 0));
        dragged = true;
        WaitFor([&] { return !isTrue(editor->Session().Link.State().Reply().Active); }, Patience);
        window->accept();
    });
    QTest::mouseClick(routing->findChild<ColourButton*>(ControlObjectName({SetupButton, 0})), Qt::LeftButton);
    ASSERT_TRUE(dragged);
    EXPECT_EQ(image.SystemStatus.CurrentScreen, ScreenRouting);
    EXPECT_EQ(image.AutoMixData[GateThreshold], 72); // twenty pixels right: -20 dB
    EXPECT_TRUE(WaitFor([&] { return simulator.block(QStringLiteral("AMP"), '-').at(4) == 72; }, Patience))
        << simulator.block(QStringLiteral("AMP"), '-').toStdString();

    const std::vector<qint64> sends = Sent("CAMP");
    ASSERT_FALSE(sends.empty());
    const qint64 held = released - pressed;
    EXPECT_LE(static_cast<qint64>(sends.size()), held / 300 + 1) << held << " ms";
    // The timer's period, the release's send aside: a late tick may come close
    // to the next one, but none comes before its time (at most 5 % early).
    for (std::size_t k = 1; k + 1 < sends.size(); ++k)
        EXPECT_GE(sends[k] - pressed, static_cast<qint64>(k - 1) * 285) << k;
    // The release sends the last position unless the last tick already did;
    // either way the device holds it (above).
}

} // namespace
} // namespace kdm
