#pragma once

// The INPUT EQ screen's window: channel row, graph, LCF, FR, SETUP and PEQ
// switches and three band columns at their design places over a background
// drawn here, showing InputEqScreen's view state.

#include "eq/input_eq_screen.h"
#include "eq/ui/frm_eq_screen.h"

namespace kdm {

class frmInputEq final : public frmEqScreen {
    Q_OBJECT
public:
    explicit frmInputEq(ScreenServices& services, QWidget* parent = nullptr);

    EqScreen& Logic() override { return logic_; }
    InputEqScreen& InputLogic() { return logic_; }

    void RefreshFromStatus() override;
    // After New and after the connect dialog the graph is redrawn from the
    // image as well.
    void RedrawAfterNew() override;
    void RedrawAfterConnect(Integer openResult) override;

protected:
    void PaintBody(QPainter& painter) override;

private:
    InputEqScreen logic_;
};

} // namespace kdm
