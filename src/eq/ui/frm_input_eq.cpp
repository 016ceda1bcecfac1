/*
 * Places the INPUT EQ controls with the shared building methods and paints the background behind
 * them. The order of construction matters: the base makes the graph, logic_ is built on that graph
 * and on this window's entries, and only then are the controls added and the graph wired. The
 * refresh methods run logic_ first and then bring its view state to the widgets.
 */
#include "eq/ui/frm_input_eq.h"

#include "eq/ui/eq_graph_view.h"
#include "eq/ui/feedback_setup_dialogs.h"
#include "platform/ui/colour_button.h"

#include <QPainter>
#include <QPointer>

namespace kdm {

namespace {

using enum ControlArray;

constexpr int ButtonLefts[8] = {3, 95, 187, 279, 371, 463, 555, 647};
constexpr int LabelLefts[8] = {4, 96, 188, 280, 372, 464, 556, 648};
constexpr int EntryLefts[3] = {385, 472, 560};
constexpr int NumberLefts[3] = {416, 505, 593};
constexpr int EntryTop = 333;
constexpr int EntryPitch = 20;
constexpr int StepperOffset = 62;

} // namespace

frmInputEq::frmInputEq(ScreenServices& services, QWidget* parent)
    : frmEqScreen(services, ScreenInputEq, QRect(QPoint(119, 97), InputEqGraphSize), parent),
      logic_(services.Session, Graph(), *this)
{
    setObjectName(QStringLiteral("frmInputEq"));
    BuildChannelRow(ButtonLefts, 39, LabelLefts, 62, 89,
                    {QStringLiteral("MIC1/WL1"), QStringLiteral("MIC2/WL2"), QStringLiteral("MIC3"),
                     QStringLiteral("MIC4"), QStringLiteral("MIC5/LINE1"), QStringLiteral("MIC6/LINE2"),
                     QStringLiteral("LINE3"), QStringLiteral("LINE4")});
    AddCaption({Label_LCF, 0}, {19, 310, 23, 15}, QStringLiteral("LCF"));
    AddSwitch(EqCutButton, {26, 347, 52, 20}, QStringLiteral("ON"));
    AddCaption({Label_FR, 0}, {106, 310, 23, 14}, QStringLiteral("FR"));
    AddSwitch(InputFrButton, {114, 347, 52, 20}, QStringLiteral("ON"));
    // SETUP runs the feedback reducer's set-up in its own windows, then redraws.
    ColourButton* setup = AddSwitch(InputSetupButton, {186, 347, 52, 20}, QStringLiteral("SETUP"));
    // Removes the click connection AddSwitch made, so that a click on SETUP opens the dialogs and
    // does not also reach CommandClick.
    setup->disconnect(this);
    connect(setup, &QAbstractButton::clicked, this, [this] {
        // The dialogs run their own event loops, in which this window may be destroyed, so the
        // refresh callback and the code after the dialogs both test this pointer.
        const QPointer<frmInputEq> alive(this);
        RunFeedbackSetup(Session(), this, [alive] {
            if (alive)
                alive->FormatDisplay();
        });
        if (alive)
            FormatDisplay(); // RedrawInputEq, after the dialogs
    });
    AddSwitch(InputPeqButton, {282, 347, 55, 20}, QStringLiteral("ON"));
    // The third band's frame is a panel that follows the view state. Its x of 558 is EntryLefts[2]
    // - 2, in line with the two frames PaintBody draws at 383 and 470.
    AddPanel({Image2, 0}, {558, 310, 82, 81});
    for (int b = 0; b < InputEqBands; ++b)
        AddBandColumn(b, {NumberLefts[b], 315}, {EntryLefts[b], EntryTop}, {61, 16}, EntryPitch, StepperOffset);
    WireGraph();
}

void frmInputEq::RefreshFromStatus()
{
    logic_.RefreshFromStatus();
    ApplyView();
}

void frmInputEq::RedrawAfterNew()
{
    Guarded([this] { logic_.RedrawWithNames(); });
    ApplyView();
}

void frmInputEq::RedrawAfterConnect(Integer openResult)
{
    // Only a result of 1 redraws the graph first; the display is renewed whatever the result.
    if (openResult == 1)
        Guarded([this] { logic_.Redraw(); });
    FormatDisplay();
}

void frmInputEq::PaintBody(QPainter& painter)
{
    PaintGraphFrame(painter);
    painter.drawRect(QRect(10, 304, 236, 70));  // LCF and FR
    painter.drawRect(QRect(270, 304, 80, 70));  // PEQ
    painter.drawText(QRect(282, 310, 55, 15), Qt::AlignCenter, QStringLiteral("PEQ"));
    PaintRowNames(painter, EntryLefts[0], EntryTop, EntryPitch);
    // Stops one short because the last band's frame is the Image2 panel.
    for (int b = 0; b < InputEqBands - 1; ++b)
        painter.drawRect(QRect(EntryLefts[b] - 2, 310, 82, 81));
}

} // namespace kdm
