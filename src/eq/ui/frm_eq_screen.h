#pragma once

// What the INPUT EQ and OUTPUT EQ windows share: the eight channel buttons
// with the names under them, the graph, the band strip's entries, steppers,
// numbers and panels, and the hand-over of every event to the screen's
// logic. Each window places its own controls and draws its own background.

#include "eq/eq_screen.h"
#include "navigation/ui/screen_frame.h"

#include <map>
#include <memory>
#include <utility>

class QLabel;

namespace kdm {

class ColourButton;
class EqEntryBox;
class EqGraphView;
class EqStepper;
class ViewTextBox;

class frmEqScreen : public ScreenFrame, public EqEntryBoxes {
    Q_OBJECT
public:
    ~frmEqScreen() override;

    void Load() override;
    void FormatDisplay() override;

    virtual EqScreen& Logic() = 0;
    // EqEntryBoxes
    TextBox& Entry(EqValue value, int band) override;

    EqGraphView& Graph() { return *graph_; }
    QWidget* Control(ControlRef control) const;
    EqEntryBox* EntryBox(EqValue value, int band) const;
    EqStepper* Stepper(EqValue value, int band) const;

protected:
    frmEqScreen(ScreenServices& services, ScreenId id, QRect graph, QWidget* parent);

    ViewState& View() override { return Logic().View(); }
    ControlRef LockControl() const override { return {ControlArray::Command2, EqLockButton}; }
    void ApplyControl(ControlRef control, const ControlState& state) override;

    // Builds the part the windows share; the logic must exist by then.
    void BuildChannelRow(const int (&buttonLefts)[8], int buttonTop, const int (&labelLefts)[8], int labelTop,
                         int labelWidth, const QStringList& captions);
    ColourButton* AddSwitch(int index, QRect geometry, const QString& caption);
    QLabel* AddCaption(ControlRef control, QRect geometry, const QString& text);
    // A band column: number above, then the frequency, Q and gain entries
    // `pitch` apart, each with its stepper `stepperOffset` to the right.
    void AddBandColumn(int band, QPoint number, QPoint entry, QSize entrySize, int pitch, int stepperOffset);
    void AddPanel(ControlRef control, QRect geometry);
    void AddBeepArea(ControlRef control, QRect geometry);
    void WireGraph();

    // The background's graph frame titled Equalizer with its dB and Hz
    // scales, and the names of the band rows left of the entries.
    void PaintGraphFrame(QPainter& painter) const;
    static void PaintRowNames(QPainter& painter, int right, int firstTop, int pitch);

private:
    // Runs a handler of the logic, then shows what it changed, unless the
    // handler's wait for the device let the window go.
    void Handle(const std::function<void()>& handler);

    EqGraphView* graph_ = nullptr;
    std::map<ControlRef, QWidget*> widgets_;
    std::map<std::pair<EqValue, int>, std::unique_ptr<ViewTextBox>> boxes_;
};

} // namespace kdm
