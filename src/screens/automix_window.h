#pragma once

// The AUTOMIX window's logic: the ten automix values with their entries and
// steppers, the DEFAULT and EDIT modes, the function, microphone and output
// switches, the ON switch shared with ROUTING, the dragging of the graphs'
// points with the block resent every 300 ms meanwhile, the GATE OPEN lamps
// and the commit of what the entries hold when the window closes.

#include "app/link_session.h"
#include "app/view_state.h"
#include "platform/beeper.h"
#include "screens/automix_graph.h"

#include <QTimer>

#include <array>

namespace kdm {

class RoutingScreen;

inline constexpr int AutoMixMics = 6;
inline constexpr int AutoMixOutputs = 10;
inline constexpr int AutoMixFunctions = 3;
inline constexpr int AutoMixResendMs = 300;

// The text an entry shows for a value: the shortest decimal form, the ratio
// above 20 as "oo".
QString AutoMixValueText(int k, Single value);

// The longest text entry k takes, in code-page bytes: "-60", "oo"-free
// ratios, attack times up to "1000", the other times up to "10000".
int AutoMixEntryLength(int k);

// What a key typed into entry k does.
enum class EntryKey { Pass, Refuse, Commit };
// holding: what the entry keeps of its text beside the selection the key
// replaces, counted in code-page bytes.
EntryKey AutoMixEntryKey(int k, QChar key, int holding);

// Entry k's text read against its current value: an empty text or the
// value's own text is the value, "oo" a ratio of 1000, a number is put onto
// k's table; anything else is no value.
std::optional<Single> ReadAutoMixText(int k, const QString& text, Single current);

// Where a value entry of parameter k lies among the window's controls.
ControlRef AutoMixEntry(int k);

enum class GraphId { Input, Output };
enum class CloseRequest { ExitButton, CloseBox };

class AutoMixWindow {
public:
    AutoMixWindow(LinkSession& session, Beeper& beeper, RoutingScreen& routing);

    ViewState& View() { return view_; }
    const AutoMixValues& Values() const { return values_; }
    // What the graphs draw: the defaults in DEFAULT mode.
    const AutoMixValues& GraphValues() const { return editMode_ ? values_ : defaults_; }
    bool EditMode() const { return editMode_; }
    QTimer& ResendTimer() { return timer_; }
    bool Dragging(DragPoint point) const { return drag_[static_cast<std::size_t>(point)]; }

    // The opening: decodes the block and shows the mode it names.
    void Open();

    void OnClick();
    void DefaultClick();
    void EditClick();
    // The switches: ButtonIn 0..2, ButtonMic 0..5, ButtonOut 0..9.
    void SwitchClick(ControlRef button);

    // Enter or focus loss in entry k with text typed; false (after message
    // 18) when the text is no number.
    bool CommitEntry(int k, const QString& text);
    void StepClick(int k, StepDirection direction);

    void GraphMouseDown(GraphId graph, QPointF units);
    void GraphMouseMove(GraphId graph, QPointF units);
    void GraphMouseUp(GraphId graph);
    void TimerTick();

    // The GATE OPEN lamps from the status reply's activity byte.
    void RenewActivity(Integer activity);

    // A close request with the ten entries' texts (by parameter number):
    // in EDIT mode they are committed first; whether the window closes.
    bool RequestClose(CloseRequest request, const std::array<QString, AutoMixParameterCount>& texts);
    // The unload: the values go into the block; a change made at closing is
    // sent like every other.
    void Unload();

private:
    void RenewAutoMixDisplay();
    void ShowAutoMixValue(int k);
    void ShowModeButtons();
    void CommitBlock();
    Integer& BitWord(ControlRef button, int& bit);

    LinkSession& session_;
    ParameterImage& image_;
    Beeper& beeper_;
    RoutingScreen& routing_;
    ViewState view_;
    AutoMixValues values_;
    AutoMixValues defaults_;
    bool editMode_ = false;
    std::array<bool, DragPointCount> drag_{};
    QTimer timer_;
};

} // namespace kdm
