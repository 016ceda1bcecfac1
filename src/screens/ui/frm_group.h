#pragma once

// The GROUP FADER screen's window: eight columns of group name, input and
// output member buttons and MUTING, over a backdrop of headings and row
// names drawn here, showing GroupScreen's view state.

#include "navigation/ui/screen_frame.h"
#include "screens/group_screen.h"

#include <map>

class QLabel;

namespace kdm {

class ColourButton;
class NameBox;

class frmGroup final : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmGroup(ScreenServices& services, QWidget* parent = nullptr);
    ~frmGroup() override;

    void Load() override;
    void FormatDisplay() override;
    void RefreshFromStatus() override;
    // GROUP FADER redraws after the connect dialog whatever its outcome.
    void RedrawAfterConnect(Integer) override { FormatDisplay(); }

    GroupScreen& Logic() { return logic_; }
    QWidget* Control(ControlRef control) const;

protected:
    ViewState& View() override { return logic_.View(); }
    void ApplyControl(ControlRef control, const ControlState& state) override;
    void PaintBody(QPainter& painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildColumns();
    ColourButton* AddButton(ControlRef control, QRect geometry, const QString& caption);

    GroupScreen logic_;
    std::map<ControlRef, ColourButton*> buttons_;
    std::map<ControlRef, NameBox*> names_;
    std::map<ControlRef, QLabel*> labels_;
    QWidget* returnButton_ = nullptr;
};

} // namespace kdm
