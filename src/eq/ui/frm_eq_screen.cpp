/*
 * Builds the controls common to the EQ windows, turns user events into calls on the screen's logic
 * and copies the logic's view state back to the widgets. The building methods fill widgets_, which
 * ApplyControl later searches by control reference. An event goes from a widget's callback to
 * Handle, which runs the logic call through Guarded and then applies the view. The logic reaches
 * an entry's text through the ViewTextBox that Entry returns. A derived window must have built its
 * logic before it calls the building methods.
 */
#include "eq/ui/frm_eq_screen.h"

#include "eq/ui/eq_entry_box.h"
#include "eq/ui/eq_graph_view.h"
#include "eq/ui/eq_stepper.h"
#include "navigation/ui/view_text_box.h"
#include "platform/ui/beep_area.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/design_font.h"
#include "platform/ui/frame_lines.h"
#include "platform/ui/qt_colour.h"

#include "eq/eq_axis.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace kdm {

namespace {

using enum ControlArray;

constexpr EqValue Values[] = {EqValue::Freq, EqValue::Q, EqValue::Gain};
// Band numbers from band 7 on sit on dark colours.
constexpr int FirstDarkBand = 6;

// The stepper arrays follow the row order: UpDown1 for frequency, UpDown2 for Q, UpDown3 for gain.
// Gain leaves the switch to the last return, which gives the function a result on every path.
ControlArray StepperArray(EqValue value)
{
    switch (value) {
    case EqValue::Freq: return UpDown1;
    case EqValue::Q: return UpDown2;
    case EqValue::Gain: break;
    }
    return UpDown3;
}

QFont BodyFont()
{
    return DesignFont(10);
}

GraphButton ToGraphButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return GraphButton::Left;
    case Qt::RightButton: return GraphButton::Right;
    default: return GraphButton::Other;
    }
}

} // namespace

frmEqScreen::frmEqScreen(ScreenServices& services, ScreenId id, QRect graph, QWidget* parent)
    : ScreenFrame(services, id, parent)
{
    // The graph is made here, ahead of the logic, because a derived window can then hand Graph()
    // to its logic's constructor.
    graph_ = new EqGraphView(graph.size(), this);
    graph_->setObjectName(QStringLiteral("Picture1"));
    graph_->move(graph.topLeft());
}

frmEqScreen::~frmEqScreen()
{
    // The children go after the logic; their focus events then reach nothing.
    for (const auto& [control, widget] : widgets_) {
        // Logic() is pure virtual at this level once the derived part is destroyed, so a callback
        // still set when QWidget deletes the children would have no logic to call.
        if (auto* box = qobject_cast<EqEntryBox*>(widget)) {
            box->GotFocus = nullptr;
            box->EnterPressed = nullptr;
            box->LostFocus = nullptr;
        }
    }
    graph_->MousePressed = nullptr;
    graph_->MouseMoved = nullptr;
    graph_->MouseReleased = nullptr;
}

void frmEqScreen::Handle(const std::function<void()>& handler)
{
    // Taken before the handler runs, as afterwards the window may be deleted and only this local
    // can be tested.
    QPointer<frmEqScreen> alive(this);
    Guarded(handler);
    if (alive)
        ApplyView();
}

void frmEqScreen::Load()
{
    Guarded([this] { Logic().Load(); });
    ApplyView();
}

void frmEqScreen::FormatDisplay()
{
    Guarded([this] { Logic().RenewDisplay(); });
    ApplyView();
}

TextBox& frmEqScreen::Entry(EqValue value, int band)
{
    // at() throws std::out_of_range for a band with no column, so AddBandColumn must have run for
    // the band first.
    return *boxes_.at({value, band});
}

QWidget* frmEqScreen::Control(ControlRef control) const
{
    // An unknown reference gives null; qobject_cast in the two lookups below passes that on, and
    // ApplyControl skips it.
    const auto found = widgets_.find(control);
    return found == widgets_.end() ? nullptr : found->second;
}

EqEntryBox* frmEqScreen::EntryBox(EqValue value, int band) const
{
    return qobject_cast<EqEntryBox*>(Control(EqEntryControl(value, band)));
}

EqStepper* frmEqScreen::Stepper(EqValue value, int band) const
{
    return qobject_cast<EqStepper*>(Control({StepperArray(value), band}));
}

void frmEqScreen::BuildChannelRow(const int (&buttonLefts)[8], int buttonTop, const int (&labelLefts)[8],
                                  int labelTop, int labelWidth, const QStringList& captions)
{
    for (int i = 0; i < EqChannelButtons; ++i) {
        // Channel buttons take the Command2 indices from 0 up. Another switch must not reuse one,
        // or it would replace the button in widgets_. A caption list shorter than the row leaves
        // the remaining buttons blank.
        AddSwitch(i, {buttonLefts[i], buttonTop, 90, 20}, captions.value(i));
        QLabel* name = AddCaption({Label1, i}, {labelLefts[i], labelTop, labelWidth, 14}, QString());
        name->setAlignment(Qt::AlignCenter);
        name->setAutoFillBackground(true);
        QPalette colours = name->palette();
        colours.setColor(QPalette::Window, Qt::white);
        name->setPalette(colours);
    }
}

ColourButton* frmEqScreen::AddSwitch(int index, QRect geometry, const QString& caption)
{
    auto* button = new ColourButton(caption, this);
    const ControlRef control{Command2, index};
    button->setObjectName(ControlObjectName(control));
    button->setGeometry(geometry);
    button->setFont(BodyFont());
    // With this window as the context, a derived window can drop the connection by
    // disconnect(this) and wire the button itself.
    connect(button, &QAbstractButton::clicked, this, [this, index] { Handle([this, index] { Logic().CommandClick(index); }); });
    widgets_[control] = button;
    return button;
}

QLabel* frmEqScreen::AddCaption(ControlRef control, QRect geometry, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(ControlObjectName(control));
    label->setGeometry(geometry);
    label->setFont(BodyFont());
    widgets_[control] = label;
    return label;
}

// Places three rows from the top left of the first entry, in the order of Values. With entry (385,
// 333), pitch 20 and stepperOffset 62, the entries sit at y 333, 353 and 373 and the steppers at x
// 447, one pixel clear of boxes 61 wide.
void frmEqScreen::AddBandColumn(int band, QPoint number, QPoint entry, QSize entrySize, int pitch, int stepperOffset)
{
    QLabel* label = AddCaption({Label2, band}, {number, QSize(16, 14)}, QString::number(band + 1));
    label->setAlignment(Qt::AlignCenter);
    // ApplyControl sets the band's colour in the Window role, which a label paints only when its
    // background is filled.
    label->setAutoFillBackground(true);
    for (int row = 0; row < 3; ++row) {
        const EqValue value = Values[row];
        const QPoint at = entry + QPoint(0, row * pitch);
        const ControlRef control = EqEntryControl(value, band);
        auto* box = new EqEntryBox(value, this);
        box->setObjectName(ControlObjectName(control));
        box->setGeometry({at, entrySize});
        box->setFont(BodyFont());
        box->GotFocus = [this, value, band] { Handle([=, this] { Logic().EntryGotFocus(value, band); }); };
        box->EnterPressed = [this, value, band] { Handle([=, this] { Logic().EntryEnter(value, band); }); };
        box->LostFocus = [this, value, band] { Handle([=, this] { Logic().EntryLostFocus(value, band); }); };
        widgets_[control] = box;
        // The logic's values reach the box through the view state, which
        // keeps text typed over a value while that value stands.
        FollowText(*box, control);
        boxes_[{value, band}] = std::make_unique<ViewTextBox>(View(), control, *box);

        auto* stepper = new EqStepper(this);
        stepper->setObjectName(ControlObjectName({StepperArray(value), band}));
        stepper->move(at + QPoint(stepperOffset, 0));
        stepper->Clicked = [this, value, band](bool up) {
            Handle([=, this] {
                // A stepper click closes an open screen list first, as leaving the tab does.
                if (ListVisible(0) || ListVisible(1))
                    Services().Navigator.TabLostFocus(*this);
                Logic().StepClick(value, band, up);
            });
        };
        widgets_[{StepperArray(value), band}] = stepper;
    }
}

void frmEqScreen::AddPanel(ControlRef control, QRect geometry)
{
    auto* panel = new FramePanel(this);
    panel->setObjectName(ControlObjectName(control));
    panel->setGeometry(geometry);
    // Sent behind its siblings so that entries and numbers lying on the panel stay visible
    // whatever the order of building.
    panel->lower();
    widgets_[control] = panel;
}

void frmEqScreen::AddBeepArea(ControlRef control, QRect geometry)
{
    auto* area = new BeepArea(Services().Beep, this);
    area->setObjectName(ControlObjectName(control));
    area->setGeometry(geometry);
    area->hide();
    widgets_[control] = area;
}

void frmEqScreen::WireGraph()
{
    graph_->MousePressed = [this](Qt::MouseButton button, QPointF at) {
        Handle([&] { Logic().GraphMouseDown(ToGraphButton(button), at.x(), at.y()); });
    };
    // The view tracks the mouse, so this also runs for moves with no button held, and each move
    // ends in a refresh of the view.
    graph_->MouseMoved = [this](QPointF at) { Handle([&] { Logic().GraphMouseMove(at.x(), at.y()); }); };
    graph_->MouseReleased = [this](QPointF at) { Handle([&] { Logic().GraphMouseUp(at.x(), at.y()); }); };
}

void frmEqScreen::ApplyControl(ControlRef control, const ControlState& state)
{
    QWidget* widget = Control(control);
    if (!widget)
        return;
    // Either coordinate may be absent and the widget's present one then stands, so Left alone
    // moves it only sideways.
    if (state.Left || state.Top)
        widget->move(state.Left.value_or(widget->x()), state.Top.value_or(widget->y()));
    widget->setEnabled(state.Enabled);
    widget->setVisible(state.Visible);
    if (auto* button = qobject_cast<ColourButton*>(widget)) {
        button->SetColour(state.Colour);
        return;
    }
    if (auto* box = qobject_cast<EqEntryBox*>(widget)) {
        // Writing only a changed caption keeps a refresh from resetting the text of a box that
        // already shows it.
        if (box->text() != state.Caption)
            box->setText(state.Caption);
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, ToQColor(state.Colour));
        box->setPalette(colours);
        return;
    }
    if (control.Array == Label2) {
        QPalette colours = widget->palette();
        colours.setColor(QPalette::Window, ToQColor(state.Colour));
        colours.setColor(QPalette::WindowText, control.Index >= FirstDarkBand ? Qt::white : Qt::black);
        widget->setPalette(colours);
        return;
    }
    // The static cast relies on Label1 controls being made by AddCaption, as QLabel; another
    // widget type in that array would break it.
    if (control.Array == Label1)
        static_cast<QLabel*>(widget)->setText(state.Caption);
    // Raised over its siblings, since a control built later would otherwise cover it.
    if (control.Array == Image5 && state.Visible)
        widget->raise();
}

void frmEqScreen::PaintGraphFrame(QPainter& painter) const
{
    const QRect picture = graph_->geometry();
    painter.setFont(BodyFont());
    painter.setPen(Qt::black);
    // For a picture at (119, 97) of 538 by 183 the frame runs from (79, 79) to (690, 299), which
    // leaves room for the title above, the dB scale on the left and the Hz scale below.
    painter.drawRect(picture.adjusted(-40, -18, 34, 20));
    painter.drawText(QRect(picture.left() - 38, picture.top() - 17, 100, 14), Qt::AlignLeft, QStringLiteral("Equalizer"));
    for (int dB = 15; dB >= -15; dB -= 5) {
        // Row 90 is 0 dB, so with the picture's top at 97 that label is centred on y 187. Only
        // values above zero get a sign added: 15 reads +15.0, 0 reads 0.0, and -5 brings its own
        // minus.
        const int y = picture.top() + LevelRow(dB);
        painter.drawText(QRect(picture.left() - 38, y - 7, 34, 14), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(dB, 'f', 1).prepend(dB > 0 ? QStringLiteral("+") : QString()));
    }
    painter.drawText(QRect(picture.left() - 38, picture.bottom() + 2, 34, 14), Qt::AlignRight, QStringLiteral("[dB]"));
    const std::pair<int, const char*> marks[] = {{20, "20"},     {50, "50"},   {100, "100"}, {200, "200"},
                                                 {500, "500"},   {1000, "1k"}, {2000, "2k"}, {5000, "5k"},
                                                 {10000, "10k"}, {20000, "20k"}};
    for (const auto& [freq, text] : marks) {
        const int x = picture.left() + FrequencyColumn(freq, 20);
        painter.drawText(QRect(x - 15, picture.bottom() + 2, 30, 14), Qt::AlignCenter, QString::fromLatin1(text));
    }
    painter.drawText(QRect(picture.right() + 4, picture.bottom() + 2, 28, 14), Qt::AlignLeft, QStringLiteral("[Hz]"));
}

// The names end six pixels short of the entries: with right 385 each box spans x 343 to 378.
void frmEqScreen::PaintRowNames(QPainter& painter, int right, int firstTop, int pitch)
{
    painter.setFont(BodyFont());
    painter.setPen(Qt::black);
    const char* const names[] = {"Freq", "Q", "Gain"};
    for (int row = 0; row < 3; ++row)
        painter.drawText(QRect(right - 42, firstTop + row * pitch, 36, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromLatin1(names[row]));
}

} // namespace kdm
