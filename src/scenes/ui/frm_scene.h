#pragma once

// The SCENE screen's window: the twenty scene buttons with their highlight,
// RECALL, STORE and CLEAR, the recall-filter toggles, the scene name, the
// information text, the power-on list and the four recall-key lists, over a
// background of captions drawn here, showing SceneScreen's view state.

#include "navigation/ui/screen_frame.h"
#include "scenes/scene_operations.h"
#include "scenes/scene_screen.h"

#include <map>

class QComboBox;

namespace kdm {

class ColourButton;
class InfoTextBox;
class NameBox;

class frmScene final : public ScreenFrame, private SceneOperationScreen {
    Q_OBJECT
public:
    explicit frmScene(ScreenServices& services, QWidget* parent = nullptr);
    ~frmScene() override;

    void Load() override;
    void FormatDisplay() override;
    void RedrawAfterDeviceRecall() override;
    void FocusAfterFactoryPreset() override;

    SceneScreen& Logic() { return logic_; }
    QWidget* Control(ControlRef control) const;
    // RECALL, STORE or CLEAR pressed: the operation with its question and waits.
    void RunOperation(int button);
    // Tests replace the device pause of the operations they start.
    std::function<void()> WaitForDevice;

protected:
    ViewState& View() override { return logic_.View(); }
    void ApplyControl(ControlRef control, const ControlState& state) override;
    // The scene's name and the information text belong to the scene header.
    bool BoxesShowSceneSections() const override { return false; }
    void PaintBody(QPainter& painter) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // SceneOperationScreen
    void HoldInput(bool held) override;
    void Redraw() override { FormatDisplay(); }
    void FocusScene(int scene) override;

    void BuildControls();
    ColourButton* AddButton(ControlRef control, QRect geometry, const QString& caption);
    // The scene button index 0..19 of a widget, -1 for another.
    int SceneButtonOf(const QObject* watched) const;
    bool PageKey(QObject* watched, int key);
    void Focus(QWidget* widget);

    SceneScreen logic_;
    std::map<ControlRef, ColourButton*> buttons_;
    std::map<ControlRef, QWidget*> highlights_;
    std::map<ControlRef, QComboBox*> combos_;
    NameBox* name_ = nullptr;
    InfoTextBox* info_ = nullptr;
    bool held_ = false;
};

} // namespace kdm
