/*
 * Builds the eight input strips from a table of design places and enters their widgets in the
 * single map controls_. A user action reaches logic_ through Edit, and ApplyControl shows the
 * resulting state. It picks the widget's type from the control array alone, so whatever a Build
 * method stores under an array must match the cast made there. Faders have their own path,
 * ApplyFader, which remembers the last level shown so that a refresh leaves a moving knob alone.
 * Captions, outlines and the band behind the filter buttons are painted, not widgets.
 */
#include "screens/ui/frm_input.h"

#include "app/option_lists.h"
#include "controls/ui/ctl_meters.h"
#include "controls/ui/ctl_slider.h"
#include "platform/ui/beep_area.h"
#include "platform/ui/colour_button.h"
#include "platform/ui/design_font.h"
#include "platform/ui/lamp.h"
#include "platform/ui/line_edit_box.h"
#include "platform/ui/qt_colour.h"
#include "platform/ui/widget_list_targets.h"
#include "screens/ui/entry_box.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>

namespace kdm {

namespace {

using enum ControlArray;

// Design pixels. Each strip's column starts at StripLeft; its controls stand
// at the same heights in every strip.
constexpr int StripLeft[InputStrips] = {4, 88, 172, 256, 340, 424, 508, 600};
// A strip's left edge plus its width plus a 2 pixel gap gives the next left edge: 4 + 82 + 2 = 88,
// and 508 + 90 + 2 = 600. A changed width therefore shifts the strips after it.
constexpr int StripWidth[InputStrips] = {82, 82, 82, 82, 82, 82, 90, 138};
// Held as a table because the inset is not the same throughout: 9 pixels in the first six strips,
// 14 in the seventh and 33 in the eighth.
constexpr int SetupLeft[InputStrips] = {13, 97, 181, 265, 349, 433, 522, 633};
constexpr int StripTop = 32;
constexpr int StripBottom = 492;
constexpr int HeadingTop = 34;
constexpr int NameTop = 48;
constexpr int MeterTop = 78;
constexpr int PhantomLampTop = 82;
constexpr int SecondLampTop = 99;
constexpr int TrimTop = 133;
constexpr int TrimButtonTop = 152;
constexpr int SetupTop = 193;
constexpr int FilterTop = 221;
constexpr int PeqTop = 243;
constexpr int CompTop = 287;
constexpr int MutingTop = 314;
constexpr int OverGainTop = 341;
constexpr int GainLimitTop = 371;
constexpr int GainLimitButtonTop = 390;
constexpr int OffLampTop = 465;
constexpr int FaderTop = 362;
// LINE 4's trim stands beside its six-bar meter, the sub-sources under it.
constexpr int LineFourTrimLeft = 689;
constexpr int LineFourTrimTop = 77;
constexpr int LineFourTrimButtonTop = 96;
constexpr int SubSourceLeft[2] = {688, 710};
constexpr int SubSourceTop[3] = {125, 143, 161};

const char* const StripHeadings[InputStrips] = {"MIC 1/WL 1",   "MIC 2/WL 2", "MIC 3",  "MIC 4",
                                                "MIC 5/LINE 1", "MIC 6/LINE 2", "LINE 3", "LINE 4"};

// The buttons' and boxes' small print, and the strip headings.
QFont StripFont(bool heading = false)
{
    return DesignFont(heading ? 10 : 9, heading);
}

// The role decides which part is coloured: callers pass Window for a label, Base for an entry
// field and Button for a combo box. Working on a copy of the widget's palette keeps its other
// colours.
void SetBackground(QWidget& widget, QPalette::ColorRole role, RgbColour colour)
{
    QPalette colours = widget.palette();
    colours.setColor(role, ToQColor(colour));
    widget.setPalette(colours);
}

// The trim box of a strip, and the two buttons under it.
QRect TrimRect(int strip)
{
    if (strip == LineFourStrip)
        return {LineFourTrimLeft, LineFourTrimTop, 46, 18};
    // The box takes the room right of the meter: strip 0 has left 4 + 2 + 24 + 3 = 33 and width 4
    // + 82 - 33 - 2 = 51. The insets 9 and 2 repeat those BuildDisplays gives the meters, so they
    // must change together.
    const int meterWidth = strip == LINE3 ? 35 : 24;
    const int left = StripLeft[strip] + (strip == LINE3 ? 9 : 2) + meterWidth + 3;
    return {left, TrimTop, StripLeft[strip] + StripWidth[strip] - left - 2, 18};
}

QRect TrimButtonRect(int strip, int button)
{
    const QRect box = TrimRect(strip);
    const int top = strip == LineFourStrip ? LineFourTrimButtonTop : TrimButtonTop;
    // Two equal buttons with a 2 pixel gap share the box's width. For strip 0 that is (51 - 2) / 2
    // = 24, with lefts at 33 and 59; the odd pixel is left free at the right.
    const int width = (box.width() - 2) / 2;
    return {box.left() + button * (width + 2), top, width, 17};
}

} // namespace

frmInput::frmInput(ScreenServices& services, QWidget* parent)
    : ScreenFrame(services, ScreenInput, parent), logic_(services.Session)
{
    setObjectName(QStringLiteral("frmInput"));
    // Creation order is Qt's default stacking and Tab order, so building a strip's displays before
    // its buttons, or strip by strip, affects both.
    for (int strip = 0; strip < InputStrips; ++strip) {
        BuildDisplays(strip);
        BuildStrip(strip);
    }
    BuildLineFourSelect();
    AddButton({Command14, 1}, {455, 6, 70, 19}, QStringLiteral("ACTIVE"), [this] { logic_.ChooseFaderMode(1); });
    AddButton({Command14, 0}, {529, 6, 70, 19}, QStringLiteral("INACTIVE"), [this] { logic_.ChooseFaderMode(0); });
    // Names are given here from the map, after everything is built; a control entered in controls_
    // later would have to be named separately.
    for (const auto& [control, widget] : controls_)
        widget->setObjectName(ControlObjectName(control));
}

// Text2 and Text3 are entered by AddEntry alone, which makes the cast to EntryBox valid.
frmInput::~frmInput()
{
    // The boxes go after the logic while the window's children are deleted;
    // their focus loss must not reach it then.
    for (const auto& [control, widget] : controls_)
        if (control.Array == Text2 || control.Array == Text3)
            static_cast<EntryBox*>(widget)->Commit = nullptr;
}

ColourButton* frmInput::AddButton(ControlRef control, QRect geometry, const QString& caption,
                                  const std::function<void()>& click)
{
    auto* button = new ColourButton(caption, this);
    button->setGeometry(geometry);
    button->setFont(StripFont());
    // The callback is captured by copy because the caller's function object is a temporary that is
    // gone by the first click.
    connect(button, &QAbstractButton::clicked, this, [this, click] { Edit(click); });
    controls_[control] = button;
    return button;
}

EntryBox* frmInput::AddEntry(ControlRef control, QRect geometry, const std::function<void(EntryBox&)>& commit)
{
    auto* box = new EntryBox(&InputScreen::EntryKeyPasses, this);
    box->setGeometry(geometry);
    box->setFont(StripFont());
    box->setAlignment(Qt::AlignCenter);
    // Both lambdas hold the box pointer and the commit by copy, not by reference, so they stay
    // usable after AddEntry has returned and if Edit runs the action later.
    box->Commit = [this, box, commit] { Edit([box, commit] { commit(*box); }); };
    FollowText(*box, control);
    controls_[control] = box;
    return box;
}

void frmInput::BuildDisplays(int strip)
{
    const int left = StripLeft[strip];
    UserControlShell* meter = nullptr;
    if (strip < InputCompLists) {
        meter = new ctl_meter5(this);
        meter->move(left + 2, MeterTop);
        controls_[{ctl_meter51, strip}] = meter;
    } else if (strip == LINE3) {
        meter = new ctl_meter6(this);
        meter->move(left + 9, MeterTop);
        controls_[{ctl_meter61, 0}] = meter;
    } else {
        meter = new ctl_meter7(this);
        meter->move(left + 12, MeterTop);
        controls_[{ctl_meter71, 0}] = meter;
    }
    meter->ReadProperties(PropertyBag()); // saved with its defaults alone
    const auto addLamp = [this](ControlRef control, QRect geometry, Lamp::Shape shape) {
        auto* lamp = new Lamp(shape, this);
        lamp->setGeometry(geometry);
        controls_[control] = lamp;
    };
    if (strip < InputCompLists)
        addLamp({Shape1, strip}, {left + 30, PhantomLampTop, 10, 10}, Lamp::Shape::Circle);
    if (strip < 2)
        addLamp({Shape2, strip}, {left + 30, SecondLampTop, 10, 10}, Lamp::Shape::Circle);
    // This lamp may share the place of the one above because no strip has both: the first two
    // strips show RF there, these two show LINE, as PaintBody captions them.
    if (strip == MIC5 || strip == MIC6)
        addLamp({Shape5, strip}, {left + 30, SecondLampTop, 10, 10}, Lamp::Shape::Circle);
    addLamp({Shape3, strip}, {left + 6, OverGainTop, 10, 10}, Lamp::Shape::Rectangle);
    addLamp({Shape4, strip}, {left + 6, OffLampTop, 10, 10}, Lamp::Shape::Rectangle);

    auto* fader = new ctl_slider(this);
    fader->ReadProperties(PlacedFaderSettings());
    fader->move(left + 50, FaderTop);
    fader->setFocusPolicy(Qt::ClickFocus);
    const auto applied = [this, strip, fader] {
        // The level is handed over on release of the mouse or a key, and the logic's answer is
        // written back to the knob. That write is needed: shownLevels_ does not follow the user's
        // movement, so ApplyFader would skip a level equal to the last one shown and leave the
        // knob where it was dropped.
        Edit([this, strip, fader] { fader->SetValue(logic_.FaderApplied(strip, fader->Value())); });
    };
    connect(fader, &ctl_slider::MouseUp, this, applied);
    connect(fader, &ctl_slider::KeyUp, this, applied);
    controls_[{ctl_slider1, strip}] = fader;
}

void frmInput::BuildStrip(int strip)
{
    const int left = StripLeft[strip];
    auto* name = new QLabel(this);
    name->setGeometry(left + 2, NameTop, StripWidth[strip] - 4, 16);
    name->setAlignment(Qt::AlignCenter);
    name->setAutoFillBackground(true);
    SetBackground(*name, QPalette::Window, {255, 255, 255});
    controls_[{Label1, strip}] = name;

    // The adapter gives the logic access to the box's text and lasts just for this commit, so the
    // logic must not keep a reference to it.
    AddEntry({Text2, strip}, TrimRect(strip), [this, strip](EntryBox& box) {
        LineEditBox text(box);
        logic_.TrimCommit(strip, text);
    });
    // The signs run against the captions: "-" passes 1 and "+" passes -1 to TrimStep, whereas the
    // gain limit buttons further down pass -1 and 1 to GainLimitStep.
    AddButton({Command3, strip}, TrimButtonRect(strip, 0), QStringLiteral("-"), [this, strip] { logic_.TrimStep(strip, 1); });
    AddButton({Command4, strip}, TrimButtonRect(strip, 1), QStringLiteral("+"), [this, strip] { logic_.TrimStep(strip, -1); });
    AddButton({Command12, strip}, {SetupLeft[strip], SetupTop, 60, 20}, QStringLiteral("Setup..."),
              [this, strip] { OpenSetup(strip); });
    // Strips from InputCompLists on get no LCF, FR or COMP, so Control returns null for these
    // references there.
    if (strip < InputCompLists) {
        AddButton({Command5, strip}, {left + 6, FilterTop, 34, 18}, QStringLiteral("LCF"),
                  [this, strip] { logic_.ToggleSwitch(strip, SwLCF); });
        AddButton({Command6, strip}, {left + 42, FilterTop, 34, 18}, QStringLiteral("FR"),
                  [this, strip] { logic_.ToggleSwitch(strip, SwFR); });
        auto* comp = new QComboBox(this);
        comp->setGeometry(left + 6, CompTop, 70, 20);
        comp->setFont(StripFont());
        ComboBoxList entries(*comp);
        SetComboList(QStringLiteral("COMP"), entries);
        // Only the user's choice is an edit; the refresh selects without a signal.
        connect(comp, &QComboBox::activated, this, [this, strip](int entry) {
            Edit([this, strip, entry] { logic_.ChooseComp(strip, entry); });
        });
        controls_[{Combo1, strip}] = comp;
    }
    AddButton({Command7, strip}, {left + 6, PeqTop, 70, 18}, QStringLiteral("PEQ"),
              [this, strip] { logic_.ToggleSwitch(strip, SwPEQ); });
    AddButton({Command8, strip}, {left + 6, MutingTop, 70, 20}, QStringLiteral("MUTING"),
              [this, strip] { logic_.ToggleMute(strip); });
    AddEntry({Text3, strip}, {left + 4, GainLimitTop, 44, 18}, [this, strip](EntryBox& box) {
        LineEditBox text(box);
        logic_.GainLimitCommit(strip, text);
    });
    AddButton({Command9, strip}, {left + 4, GainLimitButtonTop, 21, 17}, QStringLiteral("-"),
              [this, strip] { logic_.GainLimitStep(strip, -1); });
    AddButton({Command10, strip}, {left + 27, GainLimitButtonTop, 21, 17}, QStringLiteral("+"),
              [this, strip] { logic_.GainLimitStep(strip, 1); });
    if (strip < 2) {
        // A wireless microphone's trim only beeps.
        auto* area = new BeepArea(Services().Beep, this);
        // The union of the box and the right button also covers the left button between them. For
        // strip 0 it starts at 33, 133 and measures 51 by 36. The area stays hidden until
        // ApplyControl shows it.
        area->setGeometry(TrimRect(strip).united(TrimButtonRect(strip, 1)));
        area->hide();
        controls_[{Image2, strip}] = area;
    }
}

void frmInput::BuildLineFourSelect()
{
    // The six buttons fill two columns row by row: sub 3 is "D", in column 3 % 2 = 1 at 710 and
    // row 3 / 2 = 1 at 143.
    for (int sub = 0; sub < 6; ++sub)
        AddButton({Command13, sub}, {SubSourceLeft[sub % 2], SubSourceTop[sub / 2], 20, 17}, QString(QChar(u'A' + sub)),
                  [this, sub] { logic_.ChooseSubSource(sub); });
}

QWidget* frmInput::Control(ControlRef control) const
{
    const auto found = controls_.find(control);
    return found == controls_.end() ? nullptr : found->second;
}

void frmInput::Load()
{
    // Stays empty unless the logic's Load returns a control to focus. The focus is set after
    // ApplyView because that applies the enabled states, and a disabled widget does not take the
    // focus.
    std::optional<ControlRef> focus;
    Guarded([&] { focus = logic_.Load(); });
    ApplyView();
    if (focus)
        if (QWidget* target = Control(*focus))
            target->setFocus(Qt::OtherFocusReason);
}

void frmInput::FormatDisplay()
{
    Guarded([this] { logic_.RenewInputDisplay(); });
    ApplyView();
}

// Not run under Guarded, so an exception from the logic passes to the caller and the view is not
// applied.
void frmInput::RefreshFromStatus()
{
    logic_.RefreshFromStatus();
    ApplyView();
}

void frmInput::RedrawAfterConnect(Integer)
{
    FormatDisplay();
}

void frmInput::OpenSetup(int strip)
{
    // The strip is stored before the switch so that the choice is already in place when INPUT EQ
    // comes up.
    logic_.StoreSetupChannel(strip);
    Services().Navigator.SwitchTo(ScreenInputEq);
}

void frmInput::ApplyFader(int strip, const ControlState& state)
{
    auto* fader = static_cast<ctl_slider*>(Control({ctl_slider1, strip}));
    auto& shown = shownLevels_[static_cast<std::size_t>(strip)];
    // An empty entry differs from any level, so the first call sets the knob. Later, with 5 last
    // shown and the user dragging at 8, a state still at 5 leaves the knob in the user's hand; a
    // state of 6 moves it.
    if (shown != state.Level) {
        fader->SetValue(state.Level);
        shown = state.Level;
    }
    if (fader->ValueMarker() != state.Marker)
        fader->SetValueMarker(state.Marker);
    fader->Marker();
    // INACTIVE faders are left out of the Tab order.
    fader->setFocusPolicy(state.FaderMode ? Qt::StrongFocus : Qt::ClickFocus);
    fader->FaderModeBitmap();
}

void frmInput::ApplyControl(ControlRef control, const ControlState& state)
{
    QWidget* widget = Control(control);
    if (!widget)
        return;
    switch (control.Array) {
    case Label1:
        static_cast<QLabel*>(widget)->setText(state.Caption);
        return;
    case Text2:
    case Text3: {
        auto* box = static_cast<EntryBox*>(widget);
        // Rewriting the same text would move the cursor to the end while the user is typing.
        if (box->text() != state.Caption)
            box->setText(state.Caption);
        box->setEnabled(state.Enabled);
        SetBackground(*box, QPalette::Base, state.Colour);
        return;
    }
    case Combo1: {
        auto* comp = static_cast<QComboBox*>(widget);
        comp->setCurrentIndex(state.Values[0]);
        comp->setEnabled(state.Enabled);
        // Which of the two roles fills a combo box depends on the widget style, so both get the
        // colour.
        SetBackground(*comp, QPalette::Button, state.Colour);
        SetBackground(*comp, QPalette::Base, state.Colour);
        return;
    }
    case ctl_slider1:
        ApplyFader(control.Index, state);
        return;
    case ctl_meter51:
        static_cast<ctl_meter5*>(widget)->SetValue(state.Values[0]);
        return;
    case ctl_meter61: {
        auto* meter = static_cast<ctl_meter6*>(widget);
        meter->SetValue1(state.Values[0]);
        meter->SetValue2(state.Values[1]);
        return;
    }
    case ctl_meter71: {
        auto* meter = static_cast<ctl_meter7*>(widget);
        meter->SetValue1(state.Values[0]);
        meter->SetValue2(state.Values[1]);
        meter->SetValue3(state.Values[2]);
        meter->SetValue4(state.Values[3]);
        meter->SetValue5(state.Values[4]);
        meter->SetValue6(state.Values[5]);
        return;
    }
    case Shape1:
    case Shape2:
    case Shape3:
    case Shape4:
    case Shape5:
        static_cast<Lamp*>(widget)->SetColour(state.Colour);
        return;
    case Image2:
        widget->setVisible(state.Visible);
        // Brought above the trim box and its buttons so that clicks land on the area; hiding it
        // gives them back to the controls beneath.
        if (state.Visible)
            widget->raise();
        return;
    // Any array without a case of its own is taken for a ColourButton. A new kind of widget in
    // controls_ needs its case above, or this cast is wrong.
    default: {
        auto* button = static_cast<ColourButton*>(widget);
        button->SetColour(state.Colour);
        button->setEnabled(state.Enabled);
        return;
    }
    }
}

void frmInput::PaintBody(QPainter& painter)
{
    // The band starts 4 pixels above the filter buttons, at 217, and is 243 + 22 - 221 = 44 high,
    // so it ends at 261, level with the foot of the 18 pixel PEQ button.
    const QColor band(168, 168, 168);
    painter.setPen(Qt::black);
    QFont small = StripFont();
    for (int strip = 0; strip < InputStrips; ++strip) {
        const int left = StripLeft[strip];
        const int width = StripWidth[strip];
        painter.setPen(Qt::black);
        painter.drawRect(QRect(left, StripTop, width, StripBottom - StripTop));
        // The filter buttons stand on a band of their own.
        painter.fillRect(QRect(left + 2, FilterTop - 4, width - 3, PeqTop + 22 - FilterTop), band);
        painter.setFont(StripFont(true));
        painter.drawText(QRect(left, HeadingTop, width, 13), Qt::AlignCenter, QString::fromLatin1(StripHeadings[strip]));
        painter.setFont(small);
        const QRect trim = TrimRect(strip);
        painter.drawText(QPoint(trim.left(), trim.top() - 3), QStringLiteral("TRIM"));
        if (strip < InputCompLists) {
            painter.drawText(QPoint(left + 42, PhantomLampTop + 9), QStringLiteral("+48V"));
            painter.drawText(QPoint(left + 6, CompTop - 3), QStringLiteral("COMP"));
        }
        if (strip < 2)
            painter.drawText(QPoint(left + 42, SecondLampTop + 9), QStringLiteral("RF"));
        // Uses the height of the RF caption, as the LINE lamp uses the height of the RF lamp. The
        // 9 pixels put the baseline near the foot of the 10 pixel lamp.
        if (strip == MIC5 || strip == MIC6)
            painter.drawText(QPoint(left + 42, SecondLampTop + 9), QStringLiteral("LINE"));
        painter.drawText(QPoint(left + 18, OverGainTop + 9), QStringLiteral("OVER GAIN"));
        // A size smaller than the strip's other captions: at theirs it runs into the fader.
        painter.setFont(DesignFont(8));
        painter.drawText(QPoint(left + 4, GainLimitTop - 3), QStringLiteral("GAIN LIMIT"));
        painter.setFont(small);
        painter.drawText(QPoint(left + 18, OffLampTop + 9), QStringLiteral("-oo"));
    }
    // Drawn with the small font and black pen that the last pass of the loop leaves set.
    painter.drawText(QPoint(SubSourceLeft[0], SubSourceTop[0] - 3), QStringLiteral("SELECT"));
}

} // namespace kdm
