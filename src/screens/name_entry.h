#pragma once

// The typing rule of the 8-byte name boxes (BLOCK, GROUP FADER, SCENE) and of
// SCENE's 128-byte information text: a character that would make the text
// longer than its limit in code-page bytes is refused, and one key stroke
// beeps once however many characters it brings. As in the system's own edit
// controls, the limit counts the text as it would be with the character in:
// typing over a selection replaces it.

#include "model/primitives.h"
#include "platform/beeper.h"
#include "platform/code_page.h"

#include <QString>

namespace kdm {

inline constexpr int NameBytes = 8;

class NameEntry {
public:
    NameEntry(Beeper& beeper, CodePage page, int limit = NameBytes) : beeper_(beeper), page_(page), limit_(limit) {}

    // Every key-down starts a new key stroke.
    void KeyDown() { NameOverflowCount = 0; }

    // Text typed into a box that keeps kept of its own beside the selection
    // the typing replaces. Returns whether it goes in; a refusal counts and
    // beeps on the first of the stroke.
    bool KeyPress(const QString& kept, const QString& typed);

    // The part of pasted or dropped text that goes in beside kept, what the
    // box keeps of its own text: the limit holds as for typed keys, and what
    // does not fit is cut off, as the system's own boxes do.
    QString Fitting(const QString& kept, const QString& inserted) const;

    Integer NameOverflowCount = 0;

private:
    Beeper& beeper_;
    CodePage page_;
    int limit_;
};

} // namespace kdm
