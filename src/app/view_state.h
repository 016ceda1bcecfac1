#pragma once

// What an editor screen shows, as plain values: for each of its controls the
// caption, colour, enabled and visible flags, run-time position and readings.
// A screen's logic writes it and its window copies it onto the widgets. Every
// change is noted, so that a status refresh renews only the controls it
// really changed.

#include "model/primitives.h"
#include "model/state_colours.h"

#include <QString>

#include <array>
#include <compare>
#include <map>
#include <optional>
#include <vector>

namespace kdm {

// The screens' control arrays, by the names the screens give them. One name
// stands for the same kind of control on every screen that has it. MenuOnLine
// and MenuOffLine are the Connect and Disconnect items (Checked only). The
// list gives both the enumeration and the names the widgets carry.
#define KDM_CONTROL_ARRAYS(X) \
    X(Command1) X(Command2) X(Command3) X(Command4) X(Command5) X(Command6) X(Command7) X(Command8) \
    X(Command9) X(Command10) X(Command11) X(Command12) X(Command13) X(Command14) X(Command15) \
    X(Text1) X(Text2) X(Text3) X(Text5) X(Text6) X(Label1) X(Label2) X(Label4) \
    X(Combo1) X(Combo2) X(Combo3) X(Combo4) \
    X(Shape1) X(Shape2) X(Shape3) X(Shape4) X(Shape5) X(Shape10) X(Image2) X(Image3) \
    X(ctl_fader1) X(ctl_slider1) X(ctl_meter11) X(ctl_meter21) X(ctl_meter31) X(ctl_meter51) X(ctl_meter61) \
    X(ctl_meter71) \
    X(MenuOnLine) X(MenuOffLine) \
    X(SetupButton) X(Button) X(ButtonIn) X(ButtonMic) X(ButtonOut) X(ShapeMic) X(ShapeOut) X(ShapeFunction) \
    X(ShapeIn) X(TextThreshold) X(TextRatio) X(TextTime) X(UpDown) X(Picture1) X(Picture2) X(UserdefineButton) \
    X(Text4) X(UpDown1) X(UpDown2) X(UpDown3) X(Image4) X(Image5) X(Label_LCF) X(Label_FR)

#define KDM_CONTROL_ENUMERATOR(name) name,
enum class ControlArray { KDM_CONTROL_ARRAYS(KDM_CONTROL_ENUMERATOR) };
#undef KDM_CONTROL_ENUMERATOR

struct ControlRef {
    ControlArray Array;
    int Index = 0;

    auto operator<=>(const ControlRef&) const = default;
};

// The control's name as its window names the widget: "Command12_2".
QString ControlObjectName(ControlRef control);

inline constexpr int MeterColumns = 6;

struct ControlState {
    QString Caption{};            // a button's or label's caption, a text box's text
    QString Drawn{};              // the caption as the settings last gave it; a text box's Caption follows typing
    int Subject = 0;              // whose value a text box shows, where that can change
    RgbColour Colour = ButtonFaceColour; // a button's back colour, a lamp's fill, a text box's background
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;              // menu items
    std::optional<int> Left{};         // design pixels, for controls moved at run time
    std::optional<int> Top{};          // design pixels, for controls moved at run time
    // Meter columns 1..6; a stepped fader's Value in [0]; a list's selected entry in [0], -1 for none.
    std::array<Integer, MeterColumns> Values{};
    Single Marker = 0;                 // a dB fader's ValueMarker
    Single Level = 0;                  // a dB fader's Value
    bool FaderMode = false;            // a dB fader's mode flag
    int Selected = -1;                 // a list's selected entry, -1 for none

    bool operator==(const ControlState&) const = default;
};

class ViewState {
public:
    // The controls a screen has; only these take values.
    void Declare(ControlRef control, ControlState initial = {});
    void Declare(ControlArray array, int count, ControlState initial = {});
    bool Has(ControlRef control) const { return controls_.contains(control); }
    // Every declared control, by array and index.
    std::vector<ControlRef> Controls() const;

    // The state of a declared control; nothing for another.
    const ControlState* Find(ControlRef control) const;
    // Reads a declared control; a caller error otherwise (throws std::out_of_range).
    const ControlState& At(ControlRef control) const { return controls_.at(control); }
    const ControlState& At(ControlArray array, int index) const { return At({array, index}); }

    // Setters note a change only when the value differs. An undeclared
    // control is left alone, so a caller's stray index changes nothing.
    void SetCaption(ControlRef control, const QString& caption);
    // The record a text box shows a value of, where the box can show another
    // (LINE 4's trim follows the source selected).
    void SetSubject(ControlRef control, int subject);
    void SetColour(ControlRef control, RgbColour colour);
    void SetEnabled(ControlRef control, bool enabled);
    void SetVisible(ControlRef control, bool visible);
    void SetChecked(ControlRef control, bool checked);
    void SetLeft(ControlRef control, int left);
    void SetTop(ControlRef control, int top);
    void SetValue(ControlRef control, int column, Integer value); // column 0..5
    void SetMarker(ControlRef control, Single level);
    void SetLevel(ControlRef control, Single level);
    void SetFaderMode(ControlRef control, bool mode);
    void SetSelected(ControlRef control, int entry);

    // A text box shows text that the user typed (or that a check wrote into
    // it): the state follows without noting a change, so that the next
    // caption set from the stored value puts that value back. Drawn keeps
    // the caption the settings gave.
    void NoteText(ControlRef control, const QString& text);
    // The text goes: the box shows the caption the settings gave again, a
    // change when it showed other text.
    void ShowDrawn(ControlRef control);

    // The controls changed since the last call, each once, in order of change.
    std::vector<ControlRef> TakeChanged();
    // What the window showing this state copies onto its widgets: every
    // control the first time, since a widget starts in its own look, which a
    // declared state that never changes would not reach; then those changed.
    std::vector<ControlRef> TakeToShow();
    // The same list, left in place for TakeChanged.
    const std::vector<ControlRef>& Changed() const { return changed_; }
    bool HasChanges() const { return !changed_.empty(); }

private:
    template <typename Field, typename Value>
    void Set(ControlRef control, Field ControlState::*field, const Value& value);

    std::map<ControlRef, ControlState> controls_;
    std::vector<ControlRef> changed_;
    bool shown_ = false;
};

} // namespace kdm
