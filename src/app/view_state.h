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
// stands for the same kind of control on every screen that has it.
enum class ControlArray {
    Command1, Command2, Command3, Command4, Command5, Command6, Command7, Command8, Command9, Command10,
    Command11, Command12, Command13, Command14, Command15,
    Text1, Text2, Label1, Label2,
    Shape1, Shape2, Shape3, Shape4, Shape5, Shape10,
    Image2, Image3,
    ctl_fader1, ctl_slider1, ctl_meter11, ctl_meter21, ctl_meter31, ctl_meter51, ctl_meter61, ctl_meter71,
    // The equaliser screens' band strip and filter captions.
    Text3, Text4, UpDown1, UpDown2, UpDown3, Image4, Image5, Label_LCF, Label_FR,
    // The window itself: its Title is the main window's caption.
    Window,
    // The Connect and Disconnect menu items: Checked only.
    MenuOnLine, MenuOffLine,
};

struct ControlRef {
    ControlArray Array;
    int Index = 0;

    auto operator<=>(const ControlRef&) const = default;
};

// The control's name as its window names the widget: "Command12_2".
QString ControlObjectName(ControlRef control);

inline constexpr int MeterColumns = 6;

struct ControlState {
    QString Caption;              // a button's or label's caption, a text box's text, the window's title
    RgbColour Colour = ButtonFaceColour; // a button's back colour, a lamp's fill, a text box's background
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;              // menu items
    std::optional<int> Left;           // design pixels, for controls moved at run time
    std::optional<int> Top;
    std::array<Integer, MeterColumns> Values{}; // meter columns 1..6; a stepped fader's Value in [0]
    Single Marker = 0;                 // a dB fader's ValueMarker
    bool FaderMode = false;            // a dB fader's mode flag

    bool operator==(const ControlState&) const = default;
};

class ViewState {
public:
    // The controls a screen has; only these take values.
    void Declare(ControlRef control, ControlState initial = {});
    void Declare(ControlArray array, int count, ControlState initial = {});
    bool Has(ControlRef control) const { return controls_.contains(control); }

    // The state of a declared control; nothing for another.
    const ControlState* Find(ControlRef control) const;
    // Reads a declared control; a caller error otherwise (throws std::out_of_range).
    const ControlState& At(ControlRef control) const { return controls_.at(control); }
    const ControlState& At(ControlArray array, int index) const { return At({array, index}); }

    // Setters note a change only when the value differs. An undeclared
    // control is left alone, so a caller's stray index changes nothing.
    void SetCaption(ControlRef control, const QString& caption);
    void SetColour(ControlRef control, RgbColour colour);
    void SetEnabled(ControlRef control, bool enabled);
    void SetVisible(ControlRef control, bool visible);
    void SetChecked(ControlRef control, bool checked);
    void SetLeft(ControlRef control, int left);
    void SetTop(ControlRef control, int top);
    void SetValue(ControlRef control, int column, Integer value); // column 0..5
    void SetMarker(ControlRef control, Single level);
    void SetFaderMode(ControlRef control, bool mode);

    // The controls changed since the last call, each once, in order of change.
    std::vector<ControlRef> TakeChanged();
    bool HasChanges() const { return !changed_.empty(); }

private:
    template <typename Field, typename Value>
    void Set(ControlRef control, Field ControlState::*field, const Value& value);

    std::map<ControlRef, ControlState> controls_;
    std::vector<ControlRef> changed_;
};

} // namespace kdm
