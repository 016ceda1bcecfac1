#pragma once

// A band value's stepper: an up and a down arrow, one click one table step.

#include <QWidget>

#include <functional>

namespace kdm {

class EqStepper final : public QWidget {
    Q_OBJECT
public:
    explicit EqStepper(QWidget* parent = nullptr);

    std::function<void(bool up)> Clicked;
};

} // namespace kdm
