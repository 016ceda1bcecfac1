/*
 * Writes go to the view state first, and reach the line edit only while it holds no typed text.
 */
#include "navigation/ui/view_text_box.h"

#include <QLineEdit>

namespace kdm {

ViewTextBox::ViewTextBox(ViewState& view, ControlRef control, QLineEdit& box)
    : view_(view), control_(control), box_(box)
{
}

QString ViewTextBox::Text() const { return view_.At(control_).Caption; }

void ViewTextBox::SetText(const QString& text)
{
    view_.SetCaption(control_, text);
    // setText clears the modified flag, so it would wipe both typed text and its mark.
    if (!box_.isModified())
        box_.setText(text);
}

void ViewTextBox::Select(int start, int length) { box_.setSelection(start, length); }

void ViewTextBox::KeepTyped() { box_.setModified(true); }

} // namespace kdm
