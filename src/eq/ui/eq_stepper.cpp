/*
 * Stacks two arrow buttons in a fixed box and reports a click on either through the one Clicked
 * callback, true for up.
 */
#include "eq/ui/eq_stepper.h"

#include <QToolButton>

namespace kdm {

namespace {
constexpr int StepperWidth = 16;
constexpr int StepperHeight = 17;
} // namespace

EqStepper::EqStepper(QWidget* parent) : QWidget(parent)
{
    setFixedSize(StepperWidth, StepperHeight);
    // 17 / 2 gives 8, so Up covers rows 0 to 7 and Down takes the remaining 9, rows 8 to 16.
    const int half = StepperHeight / 2;
    for (const bool up : {true, false}) {
        auto* arrow = new QToolButton(this);
        arrow->setObjectName(up ? QStringLiteral("Up") : QStringLiteral("Down"));
        arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setGeometry(0, up ? 0 : half, StepperWidth, up ? half : StepperHeight - half);
        connect(arrow, &QToolButton::clicked, this, [this, up] {
            if (Clicked)
                Clicked(up);
        });
    }
}

} // namespace kdm
