/*
 * Lays out a fixed-size equaliser window of eleven band columns. The constructor places buttons,
 * switches, panels and columns from pixel tables and wires the graph once they exist, while
 * PaintBody draws the frames, row names and captions behind them. Editing is left to logic_, which
 * gets the session, the base class's graph and this window. Both redraw entry points run the same
 * pair of steps: a guarded redraw of the logic with its names, then ApplyView.
 */
#include "eq/ui/frm_output_eq.h"

#include "eq/ui/eq_graph_view.h"

#include <QPainter>

namespace kdm {

namespace {

using enum ControlArray;

constexpr int ButtonLefts[8] = {4, 96, 188, 280, 372, 464, 556, 648};
constexpr int LabelLefts[8] = {5, 97, 189, 281, 373, 465, 557, 649};
// Row 1 holds bands 1-6; row 2 bands 7-10 in its first four columns and
// band 11 in the sixth.
constexpr int FirstRowLefts[6] = {121, 207, 292, 377, 462, 547};
constexpr int SecondRowLefts[5] = {122, 207, 292, 377, 547};
constexpr int FirstRowTop = 332;
constexpr int SecondRowTop = 425;
constexpr int EntryPitch = 20;
constexpr int NumberAbove = 20;
constexpr int NumberRight = 30;
constexpr int StepperOffset = 62;
constexpr int CoverFrames = 3;
// A band column's frame: from 3 pixels left of its entries to the right of
// its steppers, clear of the row names and of the next column's frame.
constexpr int FrameLeft = -3;
constexpr int FrameRight = 80;
constexpr int FirstRowFrameTop = 306;
constexpr int FirstRowFrameHeight = 89;

// The frame round the band columns of row 1 from `first` to `last`.
QRect FirstRowFrame(int first, int last)
{
    // A QRect built from two corner points includes both, hence the - 1: top 306 and height 89
    // give 394 as the last pixel row.
    return {QPoint(FirstRowLefts[first] + FrameLeft, FirstRowFrameTop),
            QPoint(FirstRowLefts[last] + FrameRight, FirstRowFrameTop + FirstRowFrameHeight - 1)};
}

} // namespace

frmOutputEq::frmOutputEq(ScreenServices& services, QWidget* parent)
    : frmEqScreen(services, ScreenOutputEq, QRect(QPoint(120, 97), OutputEqGraphSize), parent),
      logic_(services.Session, Graph(), *this)
{
    setObjectName(QStringLiteral("frmOutputEq"));
    QStringList captions;
    for (int i = 1; i <= EqChannelButtons; ++i)
        captions << QStringLiteral("OUTPUT %1").arg(i);
    BuildChannelRow(ButtonLefts, 40, LabelLefts, 64, 88, captions);
    AddSwitch(OutputPeqButton, {16, 326, 52, 20}, QStringLiteral("ON"));
    AddSwitch(EqCutButton, {466, 444, 53, 20}, QStringLiteral("HCF"));
    AddPanel({Image2, 0},
             QRect(QPoint(SecondRowLefts[0] + FrameLeft, 400), QPoint(SecondRowLefts[4] + FrameRight, 489)));
    // Image3 spans columns 4 to 6 of row 1, x 374 to 627; Image4 spans only columns 4 and 5.
    AddPanel({Image3, 0}, FirstRowFrame(3, 5));
    AddPanel({Image4, 0}, FirstRowFrame(3, 4));
    for (int b = 0; b < OutputEqBands; ++b) {
        const bool firstRow = b < 6;
        // Bands count from 0 here: b = 6 is band 7 at x 122, and b = 10 is band 11 at x 547, one
        // pixel lower (426) than the rest of its row.
        const int left = firstRow ? FirstRowLefts[b] : SecondRowLefts[b - 6];
        const int top = firstRow ? FirstRowTop : SecondRowTop + (b == OutputEqBands - 1 ? 1 : 0);
        AddBandColumn(b, {left + NumberRight, top - NumberAbove}, {left, top}, {60, 16}, EntryPitch, StepperOffset);
    }
    for (int f = 0; f < CoverFrames; ++f)
        AddBeepArea({Image5, f}, {0, 0, 62, 18});
    WireGraph();
}

void frmOutputEq::RedrawAfterNew()
{
    Guarded([this] { logic_.RedrawWithNames(); });
    ApplyView();
}

void frmOutputEq::RedrawAfterConnect(Integer openResult)
{
    // Any result but 1 leaves the window as it stands.
    if (openResult != 1)
        return;
    Guarded([this] { logic_.RedrawWithNames(); });
    ApplyView();
}

void frmOutputEq::PaintBody(QPainter& painter)
{
    PaintGraphFrame(painter);
    painter.drawRect(QRect(8, 306, 70, 48));
    painter.drawText(QRect(16, 310, 52, 15), Qt::AlignCenter, QStringLiteral("EQ"));
    PaintRowNames(painter, FirstRowLefts[0], FirstRowTop, EntryPitch);
    PaintRowNames(painter, SecondRowLefts[0], SecondRowTop, EntryPitch);
    // Only columns 1 to 3 are framed here; columns 4 to 6 have the panels. The adjustment by -1 is
    // needed because drawRect's outline reaches one pixel beyond the rectangle's width and height.
    for (int b = 0; b < 3; ++b)
        painter.drawRect(FirstRowFrame(b, b).adjusted(0, 0, -1, -1));
    painter.drawText(QRect(632, SecondRowTop - 20, 100, 14), Qt::AlignLeft, QStringLiteral("for sub woofer"));
}

} // namespace kdm
