#pragma once

// An area without a picture, laid over controls that a mode makes
// unavailable: a click on it only beeps.

#include "platform/beeper.h"

#include <QWidget>

namespace kdm {

class BeepArea : public QWidget {
    Q_OBJECT
public:
    BeepArea(Beeper& beeper, QWidget* parent = nullptr) : QWidget(parent), beeper_(beeper) {}

protected:
    void mousePressEvent(QMouseEvent*) override { beeper_.Beep(); }

private:
    Beeper& beeper_;
};

} // namespace kdm
