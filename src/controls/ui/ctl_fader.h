#pragma once

// The stepped fader of the BLOCK screen: a small knob on a printed scale
// that shows a channel's present level as one of 32 steps (0 at the top).
// The system sets the step; a click anywhere on the control is reported.

#include "controls/stepped_fader.h"
#include "controls/ui/user_control_shell.h"
#include "platform/ui/cached_background.h"

class QLabel;

namespace kdm {

class ctl_fader : public UserControlShell {
    Q_OBJECT
public:
    explicit ctl_fader(QWidget* parent = nullptr);

    Integer Value() const { return fader_.Value(); }
    // Moves the knob, tells the host and raises Change, also when the step
    // is unchanged.
    void SetValue(Integer v);

    // The knob picture, 5 x 5 pixels.
    QLabel* Image1 = nullptr;

signals:
    void Change();
    void Click();

protected:
    void Clicked() override { emit Click(); }
    void PlaceChildElements() override;
    // "Value".
    void ReadValues(const PropertyBag& store) override;
    void WriteValues(PropertyBag& store) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintBackground(QPainter& painter) const;
    void PlaceKnob();

    SteppedFader fader_;
    CachedBackground background_;
};

} // namespace kdm
