#pragma once

// The REMOTE screen's window: the port, machine, test and projector lists at
// their design places over a background drawn here, showing RemoteScreen's
// view state and lists. Every choice, drop-down and focus change of a list is
// handed to the logic explicitly; refilling a list from code raises nothing.

#include "navigation/ui/screen_frame.h"
#include "scenes/remote_screen.h"

#include <QTimer>

#include <array>
#include <functional>
#include <map>

class QComboBox;
class QLabel;

namespace kdm {

class ColourButton;
class Lamp;
class RemoteCombo;

class frmRemote final : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmRemote(ScreenServices& services, QWidget* parent = nullptr);
    ~frmRemote() override;

    // Makes the run-time lists and draws everything.
    void Load() override;
    void FormatDisplay() override;
    void RefreshFromStatus() override;
    // A scene recalled on the device changes nothing this screen shows.
    void RedrawAfterDeviceRecall() override {}
    void RedrawAfterConnect(Integer openResult) override;
    void TakeDownRunTimeControls() override { CtlUnMake(); }

    // Makes (where missing) and places the run-time lists; removes them.
    void CtlMake();
    void CtlUnMake();

    RemoteScreen& Logic() { return logic_; }
    QComboBox* Combo(int index) const;
    QComboBox* ParameterCombo(int list) const;
    QWidget* Control(ControlRef control) const;

    // Shows the user-defined command editor modally; replaceable in tests.
    std::function<void()> ShowUserDefineEditor;

protected:
    ViewState& View() override { return logic_.View(); }
    void ApplyControl(ControlRef control, const ControlState& state) override;
    void PaintBody(QPainter& painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildButtons();
    RemoteCombo* MakeCombo(int index);
    RemoteCombo* MakeParameterCombo(int list);
    void Run(const std::function<void()>& action);
    void Sync();
    void ApplyCombo(ControlRef combo);
    void RunUserDefineEditor();
    void ComboFocusOut(int index, QFocusEvent* event);
    bool TestButtonEvent(int button, QEvent* event);

    RemoteScreen logic_;
    std::map<int, RemoteCombo*> combos_;
    std::array<RemoteCombo*, 2> parameters_{};
    std::map<ControlRef, ColourButton*> buttons_;
    std::array<Lamp*, ControlInputCount> lamps_{};
    QLabel* interface_ = nullptr;
    // The refresh's short pause before the USER DEFINE button is disabled;
    // it dies with the window.
    QTimer userDefinePause_;
    bool syncing_ = false;
};

} // namespace kdm
