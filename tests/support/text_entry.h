#pragma once

// Typing into the program's text boxes as the user does: a name box (a line
// edit) or the information text (a plain text edit).

#include <QString>

class QWidget;

namespace kdm::test {

// Types characters one key press at a time, also those no key of the test's
// keyboard gives.
void TypeCharacters(QWidget& box, const QString& text);

// The text a box shows.
QString BoxText(const QWidget& box);

// Clears the box for typing, as the user does: a click into a name box
// selects its name (Ctrl+A does in a box that has the focus already) and the
// name is deleted; the information text is selected by hand. Fails the test
// when the box never selects its text.
void SelectWholeText(QWidget& box);

} // namespace kdm::test
