#pragma once

// The OUTPUT EQ screen's window: channel row, graph, EQ and HCF switches and
// eleven band columns in two rows at their design places over a background
// drawn here, showing OutputEqScreen's view state.

#include "eq/output_eq_screen.h"
#include "eq/ui/frm_eq_screen.h"

namespace kdm {

class frmOutputEq final : public frmEqScreen {
    Q_OBJECT
public:
    explicit frmOutputEq(ScreenServices& services, QWidget* parent = nullptr);

    EqScreen& Logic() override { return logic_; }
    OutputEqScreen& OutputLogic() { return logic_; }

    void RedrawAfterNew() override;
    void RedrawAfterConnect(Integer openResult) override;

protected:
    void PaintBody(QPainter& painter) override;

private:
    OutputEqScreen logic_;
};

} // namespace kdm
