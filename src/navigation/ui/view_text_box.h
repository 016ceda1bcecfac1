#pragma once

// A box whose text the view state follows (ScreenFrame::FollowText), as a
// text box for logic that writes the box itself. What the logic writes is the
// value the settings give the box: it goes into the view state, where the
// screen keeps text typed over another value or lets it go as it shows the
// view. A box holding no typed text shows the value at once, so that the
// logic can select in what it wrote.

#include "app/view_state.h"
#include "platform/text_box.h"

class QLineEdit;

namespace kdm {

class ViewTextBox final : public TextBox {
public:
    ViewTextBox(ViewState& view, ControlRef control, QLineEdit& box);

    // What the box holds: typed, or written last.
    QString Text() const override;
    void SetText(const QString& text) override;
    void Select(int start, int length) override;
    void KeepTyped() override;

private:
    ViewState& view_;
    ControlRef control_;
    QLineEdit& box_;
};

} // namespace kdm
