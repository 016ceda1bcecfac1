/*
 * Forwards text box calls to a line edit it does not own, which must outlive it.
 */
#include "platform/ui/line_edit_box.h"

#include <QLineEdit>

namespace kdm {

LineEditBox::LineEditBox(QLineEdit& edit)
    : edit_(edit)
{
}

QString LineEditBox::Text() const { return edit_.text(); }

void LineEditBox::SetText(const QString& text) { edit_.setText(text); }

void LineEditBox::Select(int start, int length) { edit_.setSelection(start, length); }

// Call after SetText: QLineEdit::setText clears this mark.
void LineEditBox::KeepTyped() { edit_.setModified(true); }

} // namespace kdm
