#pragma once

// The ROUTING screen's window: the 160 cross-point cells with their input
// and output headings, the level pop-up, the automix ON switch and SETUP,
// which opens the AUTOMIX window modally over the screen.

#include "navigation/ui/screen_frame.h"
#include "screens/routing_screen.h"

#include <QPointer>

#include <map>

class QLabel;
class QListWidget;

namespace kdm {

class ColourButton;
class LevelList;
class frmAutomix;

class frmRouting final : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmRouting(ScreenServices& services, QWidget* parent = nullptr);
    ~frmRouting() override;

    void Load() override;

    void FormatDisplay() override;
    void RefreshFromStatus() override;
    void RedrawAfterConnect(Integer openResult) override;
    void HideMatrixList() override;
    void FocusAutoMixOn() override;

    RoutingScreen& Logic() { return logic_; }
    QWidget* Control(ControlRef control) const;
    QListWidget* LevelListWidget() const;
    // The AUTOMIX window while it is open.
    frmAutomix* AutoMix() const;

protected:
    ViewState& View() override { return logic_.View(); }
    void ApplyControl(ControlRef control, const ControlState& state) override;
    void PaintBody(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildCells();
    void BuildHeadings();
    void BuildLevelList();
    void RepaintChangedCellsTogether();
    void OpenLevelList(int cell);
    void CloseLevelList();
    void ChooseLevel();
    void Setup();

    RoutingScreen logic_;
    std::map<ControlRef, ColourButton*> buttons_;
    std::map<ControlRef, QLabel*> labels_;
    LevelList* levelList_ = nullptr;
    QPointer<frmAutomix> automix_;
};

} // namespace kdm
