#pragma once

// A text box for a typed number with its unit: it takes digits, signs, the
// decimal point and the comma (other printable keys are dropped), Enter and
// leaving the box commit, and the whole text is selected on entry.

#include "platform/ui/entry_focus.h"
#include "platform/ui/pending_entry.h"

#include <QLineEdit>

#include <functional>

namespace kdm {

class NumberBox : public QLineEdit, public PendingEntry {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr);

    std::function<void()> Commit;
    // PageUp (true) or PageDown (false) pressed.
    std::function<void(bool pageUp)> PageKey;

    // PendingEntry
    bool Pending() const override { return isModified(); }
    void EnterPending() override;
    void DropPending() override { setModified(false); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    EntryFocus focus_;
};

} // namespace kdm
