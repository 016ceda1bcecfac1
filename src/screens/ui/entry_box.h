#pragma once

// A value box of the channel screens (input trim, gain limit): only the keys
// the screen lets through, the whole text selected on entry, and the value
// committed on Enter or, when text was typed, as the focus moves to another
// control of the program. Opening a menu, another window or the commit's own
// message box is no leaving.

#include "platform/ui/entry_focus.h"
#include "platform/ui/line_edit_entry.h"

#include <functional>

namespace kdm {

class EntryBox : public LineEditEntry {
    Q_OBJECT
public:
    explicit EntryBox(std::function<bool(QChar)> keyPasses, QWidget* parent = nullptr);

    std::function<void()> Commit;

protected:
    void TakeTyped() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<bool(QChar)> keyPasses_;
    EntryFocus focus_;
    bool committing_ = false;
};

} // namespace kdm
