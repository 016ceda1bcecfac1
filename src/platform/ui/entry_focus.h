#pragma once

// When a typed entry's loss of the focus is the user leaving it. The box must
// have had the focus: one the focus only passed through (a screen list that
// closes sends the focus on to its tab from inside its own focus-out) was
// never entered. Opening a menu or a pop-up, or another window taking over,
// leaves the entry unfinished. So does the program greying the box for a
// wait: a transfer may replace the image meanwhile, and what the box holds
// must not be committed over what the transfer brings.

#include <QFocusEvent>
#include <QWidget>

namespace kdm {

class EntryFocus {
public:
    void FocusIn(const QFocusEvent&) { entered_ = true; }

    // True once for each entering that this focus-out of box ends.
    bool Left(const QWidget& box, const QFocusEvent& event)
    {
        const Qt::FocusReason reason = event.reason();
        if (!entered_ || !box.isEnabled() || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason
            || reason == Qt::ActiveWindowFocusReason)
            return false;
        entered_ = false;
        return true;
    }

private:
    bool entered_ = false;
};

} // namespace kdm
