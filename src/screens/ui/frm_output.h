#pragma once

// The OUTPUT screen's window: the eight output strips, RECOUT 1 and 2, the
// speaker outputs, the delay unit and the fader-mode buttons at their design
// places, showing OutputScreen's view state and handing every edit to it.

#include "navigation/ui/screen_frame.h"
#include "screens/output_screen.h"

#include <map>

class QComboBox;
class QLabel;
class QToolButton;

namespace kdm {

class ColourButton;
class Lamp;
class NumberBox;
class ctl_slider;

class frmOutput final : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmOutput(ScreenServices& services, QWidget* parent = nullptr);
    ~frmOutput() override;

    // The load and the first activation: draws the screen, then focuses the
    // control the focus code names.
    void Load() override;

    void FormatDisplay() override;
    void RefreshFromStatus() override;
    // The connect dialog's end redraws OUTPUT whatever the outcome.
    void RedrawAfterConnect(Integer openResult) override;

    OutputScreen& Logic() { return logic_; }
    QWidget* Control(ControlRef control) const;

protected:
    ViewState& View() override { return logic_.View(); }
    void ApplyControl(ControlRef control, const ControlState& state) override;
    void PaintBody(QPainter& painter) override;

private:
    void BuildHeader();
    void BuildRecordingOutputs();
    void BuildSpeakers();
    void BuildStrips();
    ColourButton* AddButton(ControlRef control, QRect geometry, const QString& caption,
                            const std::function<void()>& clicked);
    QComboBox* AddCombo(ControlRef control, QRect geometry, const char* key, const std::function<void(int)>& chosen);
    NumberBox* AddNumberBox(ControlRef control, QRect geometry, const std::function<void(NumberBox&)>& commit);
    QLabel* AddLabel(ControlRef control, QRect geometry);
    Lamp* AddLamp(ControlRef control, QRect geometry);
    void AddMeter(int channel, QPoint at);
    // Runs an edit and shows what it changed, unless a wait in it took the
    // screen away.
    void OpenOutputEq(int strip);

    OutputScreen logic_;
    std::map<ControlRef, QWidget*> controls_;
    std::map<ControlRef, Single> shownLevels_;
    std::array<QToolButton*, 16> spinButtons_{};
};

} // namespace kdm
