#pragma once

// The typing rule of the 8-byte name boxes (BLOCK, GROUP FADER, SCENE) and of
// SCENE's 128-byte information text: a character that would make the text
// longer than its limit in code-page bytes is refused, and one key stroke
// beeps once however many characters it brings.

#include "model/primitives.h"
#include "platform/beeper.h"
#include "platform/code_page.h"

#include <QString>

namespace kdm {

inline constexpr int NameBytes = 8;

// Whether a key's text is a character the limit applies to (control keys pass).
bool IsPrintableKeyText(const QString& typed);

class NameEntry {
public:
    NameEntry(Beeper& beeper, CodePage page, int limit = NameBytes) : beeper_(beeper), page_(page), limit_(limit) {}

    // Every key-down starts a new key stroke.
    void KeyDown() { NameOverflowCount = 0; }

    // A printable character typed into a box holding text. The whole text
    // counts, selected or not: a full name selected on entry must be
    // shortened before a character goes in. Returns whether it goes in; a
    // refusal counts and beeps on the first of the stroke.
    bool KeyPress(const QString& text);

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
