#pragma once

// What the INPUT EQ and OUTPUT EQ screens share: the load, the parts of the
// whole refresh that are the same on both, and the editing of a band on the
// graph (drag, right click), in the entry boxes and with the steppers. The
// two screens differ in the record a band lives in, the graph routine, the
// PEQ button and the dirty category; InputEqScreen and OutputEqScreen give
// those. No widget code: the window hands in its graph and entry boxes.

#include "app/link_session.h"
#include "app/view_state.h"
#include "eq/eq_graph_canvas.h"
#include "eq/eq_model.h"
#include "platform/text_box.h"

#include <QTimer>

namespace kdm {

inline constexpr int EqChannelButtons = 8;
// Command2 of both screens: 0..7 the channels, then these.
inline constexpr int EqLockButton = 8;
inline constexpr int EqCutButton = 9; // LCF on INPUT EQ, HCF on OUTPUT EQ
inline constexpr int EqReturnButton = 10;
inline constexpr int ResendIntervalMs = 300;

// The three values of a band, each with its entry box, stepper and table.
enum class EqValue { Freq, Q, Gain };

// The entry box of a band's value: Text2, Text3 or Text4 of the band.
ControlRef EqEntryControl(EqValue value, int band);

// The band strip's entry boxes, as the window holds them.
class EqEntryBoxes {
public:
    virtual ~EqEntryBoxes() = default;
    virtual TextBox& Entry(EqValue value, int band) = 0;
};

enum class GraphButton { Left, Right, Other };

// The key an entry box takes for a typed key: digits, the decimal signs and
// control codes pass, "K" becomes "k" in a frequency box, a minus sign only
// passes in a gain box; 0 drops the key.
char FilterEntryKey(EqValue value, char key);

class EqScreen {
public:
    EqScreen(LinkSession& session, EqGraphCanvas& graph, EqEntryBoxes& boxes, ScreenId id);
    virtual ~EqScreen() = default;

    ViewState& View() { return view_; }
    EqModel& Model() { return model_; }

    // The load: no drag, the resend timer off, the whole refresh with
    // WriteHold set; the activation clears WriteHold whatever happens.
    void Load();
    // The whole refresh from the image (FormatDisplay).
    virtual void RenewDisplay() = 0;
    // The lighter redraw after a channel choice or a switch.
    virtual void Redraw() = 0;
    // The lighter redraw after New or a Download, with the names over the
    // channel buttons: a new set brings its own, which the lighter redraw
    // alone leaves as they were.
    void RedrawWithNames()
    {
        RenewChannelNames();
        Redraw();
    }
    // A click of Command2(index): channels, switches, LOCK. RETURN is the
    // navigation's.
    virtual void CommandClick(int index) = 0;

    // The graph, in its pixels.
    void GraphMouseDown(GraphButton button, double x, double y);
    void GraphMouseMove(double x, double y);
    void GraphMouseUp(double x, double y);
    // Timer1: while a button is held on the graph the device follows.
    void ResendTick();
    QTimer Timer1;
    bool Dragging() const { return dragging_; }

    // The band entries and steppers of band 0..EqLastBand.
    void EntryGotFocus(EqValue value, int band);
    void EntryEnter(EqValue value, int band);
    void EntryLostFocus(EqValue value, int band);
    void StepClick(EqValue value, int band, bool up);

    // The band whose marker holds the point, scanning from band 0; -1 for none.
    int FirstBandHit(double x, double y) const;

protected:
    // The band b of the channel shown.
    virtual EqBand& Band(int band) = 0;
    virtual void CalcBandCurve(int band) = 0;
    virtual void CalcBandCurveSnap(int band) = 0;
    virtual void DrawGraph(GraphMode mode) = 0;
    virtual bool PeqShownOff() const = 0;
    virtual Integer Category() const = 0;

    // The LOCK, lamp and menu marks of a whole refresh.
    void RenewLockAndConnection();
    // The names over the eight channel buttons, as the image holds them.
    virtual void RenewChannelNames() = 0;
    // Label1(i) shows the name of channel record `name`, stored back trimmed;
    // nothing for none.
    void RenewChannelName(int label, NameText* name);
    void SelectChannelButton(int index);
    // The band's entries show the table values it snaps to; the image keeps its own.
    void ShowBandEntries(int band);
    void ShowEntry(EqValue value, int band);
    // The channel a stored choice names, when it is one of the eight buttons.
    static int ShownChannel(Integer stored);

    LinkSession& session_;
    ParameterImage& image_;
    EqGraphCanvas& graph_;
    EqEntryBoxes& boxes_;
    EqModel model_;
    ViewState view_;

private:
    bool BandHit(int band, double x, double y) const;
    void ResetBandGain(int band);
    void DragTo(double x, double y);
    void HoldBandToTables(int band);
    // The band's curve (snapped to the tables while dragged), both sums
    // and the graph drawn again.
    void RedrawWithBand(int band, bool snap, GraphMode mode);
    void PeqOffColourStep();
    Integer& TableIndex(EqValue value, int band);

    ScreenId id_;
    bool dragging_ = false; // EqDragging
};

} // namespace kdm
