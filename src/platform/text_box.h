#pragma once

// A text box as logic reads and writes it: its text and its selection. A line
// edit serves it in the windows, a plain string in tests.

#include <QString>

namespace kdm {

class TextBox {
public:
    virtual ~TextBox() = default;

    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    // Selects length characters from start (0 is the first character).
    virtual void Select(int start, int length) = 0;
    // Its text was refused: it stays typed and not entered, for the user to
    // correct, and a command that entered it first stops. Told once, it is
    // not entered again until the user types into the box.
    virtual void KeepTyped() {}
};

} // namespace kdm
