#pragma once

// A name box of BLOCK, GROUP FADER or SCENE: at most 8 code-page bytes, a
// refused key beeps once per key stroke, Enter commits, and leaving the box
// hands what was typed in it to the screen. The whole text is selected on
// entry.

#include "platform/ui/entry_focus.h"
#include "platform/ui/line_edit_entry.h"
#include "screens/name_entry.h"

#include <functional>

namespace kdm {

class NameBox : public LineEditEntry {
    Q_OBJECT
public:
    NameBox(NameEntry& entry, CodePage page, QWidget* parent = nullptr);

    // The text to show when the box takes the focus (selected in full).
    std::function<QString(const QString& typed)> GotFocus;
    std::function<void(const QString& typed)> EnterPressed;
    std::function<void(const QString& typed)> LostFocus;

protected:
    void TakeTyped() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Pastes what of the clipboard's text fits the limit; the line edit's own
    // paste would refuse a text too long for it whole.
    void PasteFitting();

    NameEntry& entry_;
    EntryFocus focus_;
};

} // namespace kdm
