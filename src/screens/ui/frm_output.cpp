/*
 * Builds the output window's widgets at fixed pixel places and connects them to logic_, which
 * holds the screen's state. The Add helpers enter each widget in controls_ under its ControlRef,
 * and Control and ApplyControl look it up there. Most user actions run inside Edit and call a
 * logic_ method; the resulting state returns to the widgets through ApplyControl, which picks the
 * setters by widget type. Load and FormatDisplay let the logic run first and apply the view after
 * it. The Setup and spin buttons are not in controls_, so ApplyControl never changes them.
 * PaintBody draws only the fixed panels and captions beneath the widgets.
 */
#include "screens/ui/frm_output.h"

#include "app/option_lists.h"
#include "controls/ui/ctl_meters.h"
#include "controls/ui/ctl_slider.h"
#include "platform/ui/beep_area.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/lamp.h"
#include "platform/ui/line_edit_box.h"
#include "platform/ui/qt_colour.h"
#include "platform/ui/widget_list_targets.h"
#include "platform/ui/design_font.h"
#include "screens/ui/number_box.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace kdm {

namespace {

using enum ControlArray;

// Design pixels. The strips stand side by side, 91 apart; the recording
// outputs, the mode and the speaker outputs fill the band above them.
constexpr int StripLeft = 13;
constexpr int StripPitch = 91;
constexpr int StripWidth = 86;
constexpr int StripTop = 146;
constexpr int RecordLeft[2] = {94, 245};
constexpr int SpeakerLeft[2] = {492, 633};
constexpr int BandTop = 38;
// The trim row of a strip, below the fader and its caption.
constexpr int TrimRowTop = 272;
// The MODE list's place also positions the lamp below it and the painted SPEAKER, MODE and
// PROTECTION captions, so moving it moves them together.
constexpr QRect ModeList{371, 84, 90, 20};

QFont SmallFont() { return DesignFont(9); }
QFont TitleFont() { return DesignFont(10, true); }

int StripX(int strip)
{
    // Strip 0 starts at 13 and strip 7 at 13 + 91 * 7 = 650, ending at 736 with its width of 86.
    return StripLeft + StripPitch * strip;
}

void SetBase(QWidget& widget, RgbColour colour)
{
    QPalette colours = widget.palette();
    // Both roles are set because a line edit fills itself with Base, while a combo box may be
    // drawn with Button, depending on the style.
    colours.setColor(QPalette::Base, ToQColor(colour));
    colours.setColor(QPalette::Button, ToQColor(colour));
    widget.setPalette(colours);
}

} // namespace

frmOutput::frmOutput(ScreenServices& services, QWidget* parent)
    : ScreenFrame(services, ScreenOutput, parent), logic_(services.Session)
{
    setObjectName(QStringLiteral("frmOutput"));
    setFont(SmallFont());
    // Qt's default tab order follows the order in which widgets are created, so rearranging these
    // calls, or the Add calls inside them, also changes how Tab walks through the screen.
    BuildHeader();
    BuildRecordingOutputs();
    BuildSpeakers();
    BuildStrips();
}

frmOutput::~frmOutput()
{
    // The boxes outlive the logic while the window's children are deleted;
    // leaving them then commits nothing.
    for (auto& [control, widget] : controls_) {
        if (auto* box = qobject_cast<NumberBox*>(widget)) {
            box->Commit = nullptr;
            box->PageKey = nullptr;
        }
    }
}

ColourButton* frmOutput::AddButton(ControlRef control, QRect geometry, const QString& caption,
                                   const std::function<void()>& clicked)
{
    auto* button = new ColourButton(caption, this);
    button->setObjectName(ControlObjectName(control));
    button->setGeometry(geometry);
    // The handler is captured by value: the parameter is a reference to a temporary at the call
    // site and would be gone by the time of a click.
    connect(button, &QAbstractButton::clicked, this, [this, clicked] { Edit(clicked); });
    controls_[control] = button;
    return button;
}

QComboBox* frmOutput::AddCombo(ControlRef control, QRect geometry, const char* key,
                               const std::function<void(int)>& chosen)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(ControlObjectName(control));
    combo->setGeometry(geometry);
    ComboBoxList list(*combo);
    SetComboList(QString::fromLatin1(key), list);
    // Filling an empty combo box selects its first entry. Resetting to -1 leaves it blank until
    // ApplyControl sets the index from the state.
    combo->setCurrentIndex(-1);
    // Only a user's choice runs the handler; the redraw calls the logic itself.
    connect(combo, &QComboBox::activated, this, [this, chosen](int entry) { Edit([&] { chosen(entry); }); });
    controls_[control] = combo;
    return combo;
}

NumberBox* frmOutput::AddNumberBox(ControlRef control, QRect geometry, const std::function<void(NumberBox&)>& commit)
{
    auto* box = new NumberBox(this);
    box->setObjectName(ControlObjectName(control));
    box->setGeometry(geometry);
    // The box is passed to the handler as an argument, so callers can write their commit code
    // before the box exists.
    box->Commit = [this, box, commit] { Edit([&] { commit(*box); }); };
    FollowText(*box, control);
    controls_[control] = box;
    return box;
}

QLabel* frmOutput::AddLabel(ControlRef control, QRect geometry)
{
    auto* label = new QLabel(this);
    label->setObjectName(ControlObjectName(control));
    label->setGeometry(geometry);
    label->setFont(TitleFont());
    controls_[control] = label;
    return label;
}

Lamp* frmOutput::AddLamp(ControlRef control, QRect geometry)
{
    auto* lamp = new Lamp(Lamp::Shape::Rectangle, this);
    lamp->setObjectName(ControlObjectName(control));
    lamp->setGeometry(geometry);
    controls_[control] = lamp;
    return lamp;
}

// The channel is the index into the meter array: the strips use their own number, and the
// recording outputs follow after the last strip.
void frmOutput::AddMeter(int channel, QPoint at)
{
    auto* meter = new ctl_meter5(this);
    meter->ReadProperties(PropertyBag()); // saved with its defaults alone
    meter->setObjectName(ControlObjectName({ctl_meter51, channel}));
    meter->move(at);
    controls_[{ctl_meter51, channel}] = meter;
}

void frmOutput::BuildHeader()
{
    AddCombo({Combo4, 0}, {333, 6, 70, 20}, "DELAY UNIT", [this](int entry) { logic_.DelayUnitClick(entry); });
    // The index of each Command11 button equals the mode it passes on: 1 for ACTIVE, 0 for
    // INACTIVE.
    AddButton({Command11, 1}, {455, 6, 70, 20}, QStringLiteral("ACTIVE"), [this] { logic_.FaderModeClick(1); });
    AddButton({Command11, 0}, {529, 6, 70, 20}, QStringLiteral("INACTIVE"), [this] { logic_.FaderModeClick(0); });
    AddCombo({Combo2, 0}, ModeList, "MODE", [this](int entry) { logic_.SpeakerModeClick(entry); });
    AddLamp({Shape3, 0}, {ModeList.left(), ModeList.top() + 30, 10, 14});
}

void frmOutput::BuildRecordingOutputs()
{
    for (int k = 0; k < 2; ++k) {
        // The recording outputs continue the strips' numbering, so with eight strips they are
        // channels 8 and 9. They share the Label1, Combo1, Command5 and meter arrays with the
        // strips, and the same logic methods serve both.
        const int channel = OutputStrips + k;
        const int x = RecordLeft[k];
        AddLabel({Label1, channel}, {x, BandTop, 90, 14});
        AddCombo({Combo1, channel}, {x, BandTop + 26, 90, 20}, "REF LEVEL2",
                 [this, channel](int entry) { logic_.RefLevelClick(channel, entry); });
        AddButton({Command5, channel}, {x, BandTop + 52, 60, 18}, QStringLiteral("MUTING"),
                  [this, channel] { logic_.MutingClick(channel); });
        AddMeter(channel, {x + 100, BandTop});
    }
}

void frmOutput::BuildSpeakers()
{
    // SpeakerLeft has two entries and the beep areas below refer to speaker index 1, so this loop
    // relies on exactly two speaker outputs.
    for (int s = 0; s < SpeakerOutputs; ++s) {
        const int x = SpeakerLeft[s];
        AddLabel({Label4, s}, {x, BandTop, 100, 14});
        AddCombo({Combo3, s}, {x, BandTop + 26, 90, 20}, "SELECTOR",
                 [this, s](int entry) { logic_.SelectorClick(s, entry); });
        // The box is kept in a variable because the page keys and the + button's press handler
        // below need it as well.
        auto* att = AddNumberBox({Text5, s}, {x, BandTop + 52, 50, 20},
                                 [this, s](NumberBox& box) {
                                     LineEditBox text(box);
                                     logic_.AttCommit(s, text);
                                 });
        // The logic names the control that a page key leads to. With no target, or one that has no
        // widget here, the focus stays where it is.
        att->PageKey = [this, s](bool pageUp) {
            if (const auto target = logic_.AttPageTarget(s, pageUp))
                if (QWidget* widget = Control(*target))
                    widget->setFocus(Qt::TabFocusReason);
        };
        AddButton({Command8, s}, {x + 52, BandTop + 52, 18, 20}, QStringLiteral("-"),
                  [this, s] { logic_.AttStep(s, true); });
        auto* less = AddButton({Command9, s}, {x + 72, BandTop + 52, 18, 20}, QStringLiteral("+"),
                               [this, s] { logic_.AttStep(s, false); });
        // Qt emits pressed before clicked, so the logic sees the box's text on the press, before
        // AttStep runs for the same click.
        connect(less, &QAbstractButton::pressed, this, [this, s, att] {
            LineEditBox text(*att);
            logic_.AttLessMouseDown(s, text);
        });
        AddButton({Command10, s}, {x, BandTop + 76, 60, 18}, QStringLiteral("MUTING"),
                  [this, s] { logic_.SpeakerMutingClick(s); });
        AddLamp({Shape4, s}, {x + 66, BandTop + 78, 10, 14});
    }
    // Speaker output 2 in 70V LINE: its SELECTOR, attenuation, MUTING and
    // step buttons only beep.
    const QRect covered[4] = {Control({Combo3, 1})->geometry(), Control({Text5, 1})->geometry(),
                              Control({Command10, 1})->geometry(),
                              Control({Command8, 1})->geometry().united(Control({Command9, 1})->geometry())};
    // The rectangles were read from widgets already placed, so this part must follow the loop
    // above. The fourth area spans both step buttons and the gap between them: 18 + 2 + 18 = 38
    // pixels wide.
    for (int area = 0; area < 4; ++area) {
        auto* beep = new BeepArea(Services().Beep, this);
        beep->setObjectName(ControlObjectName({Image2, area}));
        beep->setGeometry(covered[area]);
        // Hidden until the state's Visible flag makes ApplyControl show the area and raise it over
        // its control.
        beep->hide();
        controls_[{Image2, area}] = beep;
    }
}

void frmOutput::BuildStrips()
{
    for (int i = 0; i < OutputStrips; ++i) {
        const int x = StripX(i);
        AddLabel({Label1, i}, {x, StripTop, StripWidth, 14});
        // Only strips 0 and 1 take the REF LEVEL1 list; the others share REF LEVEL2 with the
        // recording outputs.
        AddCombo({Combo1, i}, {x, StripTop + 16, StripWidth, 20}, i < 2 ? "REF LEVEL1" : "REF LEVEL2",
                 [this, i](int entry) { logic_.RefLevelClick(i, entry); });
        // Made without AddButton because its click leaves for another screen instead of editing
        // this one, and no view state belongs to it.
        auto* setup = new ColourButton(QStringLiteral("Setup..."), this);
        setup->setObjectName(QStringLiteral("Command12_%1").arg(i));
        setup->setGeometry(x, StripTop + 40, 50, 18);
        connect(setup, &QAbstractButton::clicked, this, [this, i] { OpenOutputEq(i); });
        AddLamp({Shape5, i}, {x + 54, StripTop + 42, 10, 14});
        AddButton({Command3, i}, {x, StripTop + 62, 30, 18}, QStringLiteral("EQ"), [this, i] { logic_.EqClick(i); });
        AddButton({Command4, i}, {x + 36, StripTop + 64, 14, 14}, QString(), [this, i] { logic_.DelaySwitchClick(i); });
        AddNumberBox({Text6, i}, {x, StripTop + 84, 62, 20}, [this, i](NumberBox& box) {
            LineEditBox text(box);
            logic_.DelayCommit(i, text);
        });
        for (const bool up : {true, false}) {
            auto* spin = new QToolButton(this);
            spin->setObjectName(QStringLiteral("UpDown1_%1_%2").arg(i).arg(up ? QStringLiteral("up") : QStringLiteral("down")));
            spin->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
            // The two halves, each 10 high, stand one above the other and together match the
            // 20-pixel height of the delay box on their left.
            spin->setGeometry(x + 63, StripTop + 84 + (up ? 0 : 10), 16, 10);
            spin->setFocusPolicy(Qt::NoFocus);
            connect(spin, &QToolButton::clicked, this, [this, i, up] {
                // A spin button takes no focus, so an open list is closed here.
                if (ListVisible(0) || ListVisible(1))
                    Services().Navigator.TabLostFocus(*this);
                Edit([&] { logic_.DelaySpin(i, up); });
            });
            // Two slots for each strip, up before down: strip 3 uses 6 and 7, and strip 7 ends at
            // 15, the last of the 16 slots.
            spinButtons_[static_cast<std::size_t>(2 * i + (up ? 0 : 1))] = spin;
        }
        AddButton({Command5, i}, {x, StripTop + 110, 60, 18}, QStringLiteral("MUTING"),
                  [this, i] { logic_.MutingClick(i); });

        auto* fader = new ctl_slider(this);
        fader->ReadProperties(PlacedFaderSettings());
        fader->setObjectName(ControlObjectName({ctl_slider1, i}));
        fader->move(x, StripTop + 134);
        // One handler serves mouse and keyboard. The level is read from the fader on release, so a
        // drag becomes a single edit rather than one for each movement.
        const auto released = [this, i, fader] { Edit([&] { logic_.FaderRelease(i, fader->Value()); }); };
        connect(fader, &ctl_slider::MouseUp, this, released);
        connect(fader, &ctl_slider::KeyUp, this, released);
        controls_[{ctl_slider1, i}] = fader;
        AddMeter(i, {x + 34, StripTop + 134});
        AddLamp({Shape1, i}, {x + 63, StripTop + 140, 10, 14});
        AddLamp({Shape2, i}, {x + 63, StripTop + 176, 10, 14});

        // 146 + 272 = 418. The row is 18 high and ends at 436, just inside the strip's panel,
        // which PaintBody fills from 140 down to 438.
        const int trimTop = StripTop + TrimRowTop;
        AddButton({Command6, i}, {x, trimTop, 16, 18}, QStringLiteral("-"), [this, i] { logic_.TrimStep(i, -1); });
        AddNumberBox({Text3, i}, {x + 18, trimTop, 44, 18}, [this, i](NumberBox& box) {
            LineEditBox text(box);
            logic_.TrimCommit(i, text);
        });
        AddButton({Command7, i}, {x + 64, trimTop, 16, 18}, QStringLiteral("+"), [this, i] { logic_.TrimStep(i, 1); });
    }
}

// Gives null for a control that was not registered, so callers working with a target from the
// logic must test the result.
QWidget* frmOutput::Control(ControlRef control) const
{
    const auto found = controls_.find(control);
    return found == controls_.end() ? nullptr : found->second;
}

void frmOutput::OpenOutputEq(int strip)
{
    Guarded([&] {
        // The strip is stored before the switch, so the choice is already in place when the other
        // screen opens.
        logic_.StoreSetupChannel(strip);
        Services().Navigator.SwitchTo(ScreenOutputEq);
    });
}

void frmOutput::Load()
{
    Guarded([this] { logic_.Load(); });
    ApplyView();
    // The focus comes after ApplyView because Qt ignores setFocus on a disabled widget, and
    // ApplyView may be what enables the target.
    if (const auto target = logic_.FocusTarget())
        if (QWidget* widget = Control(*target))
            widget->setFocus(Qt::OtherFocusReason);
}

void frmOutput::FormatDisplay()
{
    Guarded([this] { logic_.Redraw(); });
    ApplyView();
}

void frmOutput::RefreshFromStatus()
{
    logic_.RefreshFromStatus();
    ApplyView();
}

void frmOutput::RedrawAfterConnect(Integer)
{
    FormatDisplay();
}

void frmOutput::ApplyControl(ControlRef control, const ControlState& state)
{
    QWidget* widget = Control(control);
    if (!widget)
        return;
    // Enabled applies to every kind of widget; the branches below take only the fields their kind
    // can show. A button's caption is not among them and stays as built.
    widget->setEnabled(state.Enabled);
    if (auto* button = qobject_cast<ColourButton*>(widget)) {
        button->SetColour(state.Colour);
    } else if (auto* lamp = qobject_cast<Lamp*>(widget)) {
        lamp->SetColour(state.Colour);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(state.Caption);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setCurrentIndex(state.Selected);
        SetBase(*combo, state.Colour);
    } else if (auto* box = qobject_cast<NumberBox*>(widget)) {
        // Setting a line edit's text moves the cursor and drops the selection, even if the text is
        // the same, so an unchanged box is left alone.
        if (box->text() != state.Caption)
            box->setText(state.Caption);
        SetBase(*box, state.Colour);
    } else if (auto* meter = qobject_cast<ctl_meter5*>(widget)) {
        meter->SetValue(state.Values[0]);
    } else if (auto* fader = qobject_cast<ctl_slider*>(widget)) {
        // Only a new level moves the knob: a marker renewed during a drag must not.
        const auto shown = shownLevels_.find(control);
        // The comparison is with the last level applied from the state, not with the knob's
        // position. If level 10 was applied and the user has dragged to 25, a refresh still
        // carrying 10 leaves the knob at 25. The first call finds no entry and always sets the
        // level.
        if (shown == shownLevels_.end() || shown->second != state.Level) {
            fader->SetValue(state.Level);
            shownLevels_[control] = state.Level;
        }
        fader->SetValueMarker(state.Marker);
        fader->Marker();
        // In ACTIVE the faders are tab stops; they take the mouse in both modes.
        const Qt::FocusPolicy policy = state.FaderMode ? Qt::StrongFocus : Qt::ClickFocus;
        // The focus policy doubles as the record of the mode last shown, so the fader's bitmap is
        // renewed only when the mode changes.
        if (fader->focusPolicy() != policy) {
            fader->setFocusPolicy(policy);
            fader->FaderModeBitmap();
        }
    } else if (control.Array == Image2) {
        widget->setVisible(state.Visible);
        // The area must lie above the control it covers, or the clicks would reach that control
        // instead.
        if (state.Visible)
            widget->raise();
    }
}

void frmOutput::PaintBody(QPainter& painter)
{
    const QColor panel(168, 168, 168);
    painter.setPen(Qt::black);
    painter.setFont(SmallFont());
    painter.drawText(QRect(272, 6, 58, 20), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("DELAY UNIT"));
    painter.drawText(QRect(405, 6, 48, 20), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("FADER"));

    // The band of RECOUT, MODE and the speaker outputs, and one panel per strip.
    painter.fillRect(QRect(6, BandTop - 6, 730, 102), panel);
    for (int i = 0; i < OutputStrips; ++i)
        painter.fillRect(QRect(StripX(i) - 3, StripTop - 6, StripWidth + 4, 298), panel);

    painter.setFont(TitleFont());
    painter.drawText(QRect(12, BandTop, 80, 14), Qt::AlignLeft, QStringLiteral("RECOUT"));
    painter.drawText(QRect(ModeList.left(), BandTop, 90, 14), Qt::AlignLeft, QStringLiteral("SPEAKER"));
    painter.setFont(SmallFont());
    for (int k = 0; k < 2; ++k) {
        // Drawing at a point places the text's baseline there, unlike the rectangles above.
        // Baseline 62 puts these captions just over the lists, which start at 64.
        painter.drawText(QPoint(RecordLeft[k], BandTop + 24), QStringLiteral("REF LEVEL"));
        painter.drawText(QPoint(SpeakerLeft[k], BandTop + 24), QStringLiteral("SELECTOR"));
        painter.drawText(QPoint(SpeakerLeft[k] + 80, BandTop + 90), QStringLiteral("CLIP"));
    }
    painter.drawText(QPoint(ModeList.left(), ModeList.top() - 2), QStringLiteral("MODE"));
    painter.drawText(QPoint(ModeList.left() + 14, ModeList.top() + 42), QStringLiteral("PROTECTION"));
    // These offsets follow the widget places in BuildStrips and must change with them. OFF and
    // TRIM, for example, have their baselines 12 pixels below the foot of their lamps: 154 to 166
    // and 190 to 202, counted from StripTop.
    for (int i = 0; i < OutputStrips; ++i) {
        const int x = StripX(i);
        painter.drawText(QPoint(x + 66, StripTop + 52), QStringLiteral("HCF"));
        painter.drawText(QPoint(x + 54, StripTop + 75), QStringLiteral("DELAY"));
        painter.drawText(QPoint(x + 59, StripTop + 202), QStringLiteral("OFF"));
        painter.drawText(QPoint(x + 59, StripTop + 166), QStringLiteral("TRIM"));
        // Between the fader's foot and the trim row.
        painter.drawText(QPoint(x + 20, StripTop + TrimRowTop - 2), QStringLiteral("TRIM"));
    }
}

} // namespace kdm
