#pragma once

// The INPUT screen's window: the eight input strips at their design places
// over a background drawn here, showing InputScreen's view state, with every
// user action handed to the logic.

#include "navigation/ui/screen_frame.h"
#include "screens/input_screen.h"

#include <array>
#include <functional>
#include <map>
#include <optional>

namespace kdm {

class ColourButton;
class EntryBox;

class frmInput final : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmInput(ScreenServices& services, QWidget* parent = nullptr);
    ~frmInput() override;

    // The load and activation: draws the screen and focuses the control
    // the focus code names.
    void Load() override;

    void FormatDisplay() override;
    void RefreshFromStatus() override;
    // INPUT redraws after the connect dialog whatever closed it.
    void RedrawAfterConnect(Integer openResult) override;

    InputScreen& Logic() { return logic_; }
    QWidget* Control(ControlRef control) const;

protected:
    ViewState& View() override { return logic_.View(); }
    void ApplyControl(ControlRef control, const ControlState& state) override;
    void PaintBody(QPainter& painter) override;

private:
    void BuildStrip(int strip);
    void BuildLineFourSelect();
    void BuildDisplays(int strip);
    ColourButton* AddButton(ControlRef control, QRect geometry, const QString& caption,
                            const std::function<void()>& click);
    EntryBox* AddEntry(ControlRef control, QRect geometry, const std::function<void(EntryBox&)>& commit);
    // Runs a user action on the logic and shows what it changed, unless the
    // screen went away while the action waited.
    void ApplyFader(int strip, const ControlState& state);
    void OpenSetup(int strip);

    InputScreen logic_;
    std::map<ControlRef, QWidget*> controls_;
    // The level each fader was last set to: a marker renewal must not move
    // a knob the user is dragging.
    std::array<std::optional<Single>, InputStrips> shownLevels_{};
};

} // namespace kdm
