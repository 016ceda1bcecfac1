#pragma once

// A band entry of an EQ screen: at most 8 characters, only the keys its
// value takes, Enter applies, leaving shows the band's value again in place
// of what was typed without Enter; a text it refused stays to be corrected.

#include "eq/eq_screen.h"
#include "platform/ui/entry_focus.h"
#include "platform/ui/line_edit_entry.h"

#include <functional>

namespace kdm {

class EqEntryBox final : public LineEditEntry {
    Q_OBJECT
public:
    EqEntryBox(EqValue value, QWidget* parent = nullptr);

    std::function<void()> GotFocus;
    std::function<void()> EnterPressed;
    std::function<void()> LostFocus;

protected:
    void TakeTyped() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    EqValue value_;
    EntryFocus focus_;
};

} // namespace kdm
