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

    // A printable character typed into a box holding text, of which selected
    // is the selected part that the character will replace. Returns whether
    // it goes in; a refusal counts and beeps on the first of the stroke.
    bool KeyPress(const QString& text, const QString& selected);

    Integer NameOverflowCount = 0;

private:
    Beeper& beeper_;
    CodePage page_;
    int limit_;
};

} // namespace kdm
