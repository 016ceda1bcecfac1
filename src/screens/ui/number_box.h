#pragma once

// A text box for a typed number with its unit: it takes digits, signs, the
// decimal point and the comma (other printable keys are dropped), Enter
// commits, and so does leaving the box with text typed in it; the whole text
// is selected on entry.

#include "platform/ui/entry_focus.h"
#include "platform/ui/line_edit_entry.h"

#include <functional>

namespace kdm {

class NumberBox : public LineEditEntry {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr);

    std::function<void()> Commit;
    // PageUp (true) or PageDown (false) pressed.
    std::function<void(bool pageUp)> PageKey;

protected:
    void TakeTyped() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    EntryFocus focus_;
};

} // namespace kdm
