// Text typed into an AUTOMIX entry and not yet entered belongs to the value it
// was typed over, as in the editor screens' boxes. A drag on the level graph
// that leaves that value keeps the text, to be entered; the entry's own
// arrow, or a drag that changes the value, shows the value the device gets,
// and leaving the entry afterwards sends nothing more.

#include "model/automix_tables.h"
#include "platform/ui/colour_button.h"
#include "screens/automix_graph.h"
#include "screens/ui/automix_graph_view.h"
#include "screens/ui/frm_automix.h"
#include "support/program_fixture.h"
#include "support/text_entry.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace kdm {
namespace {

using enum ControlArray;

enum class Change {
    DragLeavingIt,  // the gate's point dragged a pixel down: its threshold stays
    DragChangingIt, // the gate's point dragged twenty pixels right: ten decibels up
    ItsArrow,       // the up arrow beside the entry
};

struct AutoMixRow {
    const char* Name;
    Change Meanwhile;
    bool Kept;
    int Threshold; // the gate threshold the entry shows and the device holds at the end, in dB
};

void PrintTo(const AutoMixRow& row, std::ostream* os) { *os << row.Name; }

constexpr int StartingThreshold = -30;
constexpr char Typed[] = "-40";
constexpr ControlRef GateEntry{TextThreshold, ParamGateThreshold};
constexpr ControlRef CompressorEntry{TextThreshold, ParamCompThreshold}; // clicked to leave the gate's
constexpr ControlRef GateArrows{UpDown, ParamGateThreshold};

using enum Change;

const AutoMixRow Rows[] = {
    {"GateThresholdUnderADragThatLeavesIt", DragLeavingIt, true, -40},
    {"GateThresholdUnderADragThatChangesIt", DragChangingIt, false, -20},
    {"GateThresholdUnderItsArrow", ItsArrow, false, -29},
};

char ThresholdCode(int db)
{
    return static_cast<char>(AutoMixThresholdBase + db - static_cast<int>(AutoMixThresholdTable[0]));
}

class AutoMixTypedTextTest : public test::ProgramFixture, public ::testing::WithParamInterface<AutoMixRow> {
protected:
    AutoMixTypedTextTest() : ProgramFixture(true) {}

    bool DeviceHolds(int db)
    {
        const auto held = [&] { return simulator.block(QStringLiteral("AMP"), '-').at(GateThreshold); };
        return WaitFor([&] { return held() == ThresholdCode(db); }, Patience);
    }

    static void Make(frmAutomix& window, Change change)
    {
        if (change == ItsArrow) {
            QToolButton* up = nullptr;
            for (auto* arrow : window.Control(GateArrows)->findChildren<QToolButton*>())
                if (arrow->arrowType() == Qt::UpArrow)
                    up = arrow;
            ASSERT_NE(up, nullptr);
            QTest::mouseClick(up, Qt::LeftButton);
            return;
        }
        AutoMixGraphView& graph = window.Graph(GraphId::Input);
        // A level of d dB lies at 2d + 120 graph units across and up.
        const int units = 2 * StartingThreshold + 120;
        const QPoint point = GraphUnitsToPixel({units, units}) + QPoint(1, 1);
        const QPoint to = point + (change == DragLeavingIt ? QPoint(0, 1) : QPoint(20, 0));
        QTest::mousePress(&graph, Qt::LeftButton, {}, point);
        QTest::mouseMove(&graph, to);
        QTest::mouseRelease(&graph, Qt::LeftButton, {}, to);
    }
};

TEST_P(AutoMixTypedTextTest, TheTextStaysWhileTheValueItWasTypedOverStands)
{
    const AutoMixRow& row = GetParam();
    ParameterImage& image = Image();
    image.AutoMixData[InBits] = static_cast<Integer>(image.AutoMixData[InBits] | (1 << InBitEdit));
    image.AutoMixData[GateThreshold] = ThresholdCode(StartingThreshold);
    ASSERT_TRUE(ShowScreen(ScreenRouting));
    const QString shown = QString::number(row.Threshold);

    test::ModalAnswers answers;
    answers.Then([&](QWidget& dialog) {
        auto* window = qobject_cast<frmAutomix*>(&dialog);
        ASSERT_NE(window, nullptr) << dialog.windowTitle().toStdString();
        auto* entry = window->findChild<QLineEdit*>(ControlObjectName(GateEntry));
        auto* elsewhere = window->findChild<QLineEdit*>(ControlObjectName(CompressorEntry));
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(elsewhere, nullptr);
        entry->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(WaitFor([&] { return entry->hasFocus(); }, Patience));
        entry->selectAll();
        test::TypeCharacters(*entry, QLatin1String(Typed));
        ASSERT_EQ(entry->text(), QLatin1String(Typed));

        Make(*window, row.Meanwhile);
        ASSERT_FALSE(HasFatalFailure());
        if (row.Kept) {
            EXPECT_EQ(entry->text().toStdString(), Typed) << "a redraw that left the value took the typed text";
            QTest::keyClick(entry, Qt::Key_Return);
        }
        EXPECT_EQ(entry->text(), shown);
        EXPECT_TRUE(DeviceHolds(row.Threshold)) << "the device holds another value than the entry shows";

        const qsizetype settled = ReceivedFrames().size();
        QTest::mouseClick(elsewhere, Qt::LeftButton);
        EXPECT_FALSE(entry->hasFocus());
        LetTheLinkCatchUp();
        const QList<QByteArray> writes = WritesReceivedSince(settled);
        EXPECT_TRUE(writes.isEmpty()) << "leaving sent " << writes.join(' ').toStdString();
        EXPECT_EQ(entry->text(), shown);
        window->accept();
    });
    QTest::mouseClick(Frame().findChild<ColourButton*>(ControlObjectName({SetupButton, 0})), Qt::LeftButton);
    EXPECT_EQ(answers.Pending(), 0U) << "the AUTOMIX window did not open";
    EXPECT_TRUE(answers.Unexpected().isEmpty()) << answers.Unexpected().join(u'|').toStdString();
    EXPECT_TRUE(DeviceHolds(row.Threshold)) << "closing the window changed the value";
}

INSTANTIATE_TEST_SUITE_P(EntryUnderAChange, AutoMixTypedTextTest, ::testing::ValuesIn(Rows),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kdm
