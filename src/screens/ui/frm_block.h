#pragma once

// The BLOCK screen's window: the diagram's controls at their design places
// over a background drawn here, showing BlockScreen's view state, and every
// click handed to the logic or to the navigation.

#include "navigation/ui/screen_frame.h"
#include "screens/block_screen.h"

#include <map>

namespace kdm {

class ColourButton;
class Lamp;
class NameBox;
class ctl_fader;
class ctl_meter1;
class ctl_meter2;
class ctl_meter3;

class frmBlock final : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmBlock(ScreenServices& services, QWidget* parent = nullptr);
    ~frmBlock() override;

    // The load: draws the screen; the first BLOCK of the run is centred.
    void Load() override;

    void FormatDisplay() override;
    void RefreshFromStatus() override;
    void RedrawAfterConnect(Integer connectResult) override;

    BlockScreen& Logic() { return logic_; }
    QWidget* Control(ControlRef control) const;

protected:
    ViewState& View() override { return logic_.View(); }
    void ApplyControl(ControlRef control, const ControlState& state) override;
    void PaintBody(QPainter& painter) override;

private:
    void BuildBlocks();
    void BuildNameBoxes();
    void BuildDisplays();
    ColourButton* AddButton(ControlRef control, QRect geometry, const QString& caption, const QFont& font);
    void Launch(ControlRef control);

    BlockScreen logic_;
    std::map<ControlRef, ColourButton*> buttons_;
    std::map<ControlRef, Lamp*> lamps_;
    std::map<ControlRef, NameBox*> names_;
    std::map<ControlRef, ctl_fader*> faders_;
    std::map<ControlRef, QWidget*> others_;
    ctl_meter2* stereoMeter_ = nullptr;
    ctl_meter3* sixMeter_ = nullptr;
};

} // namespace kdm
