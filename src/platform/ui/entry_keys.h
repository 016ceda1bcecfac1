#pragma once

// What every entry box asks of a key before its own checks, so that all of
// them edit as a plain line edit does: only a key that types text meets the
// box's check of characters and its limit. Moving, Shift with the arrows,
// Home, End, Backspace, Delete and the shortcuts (Ctrl+A, cut, copy, paste,
// undo) pass to the box's own editing; what they leave is checked when the
// box commits, and pasted text is held to the box's limit.

#include <QString>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;

namespace kdm {

bool TypesText(const QKeyEvent& key);

// What a box keeps of its text once typed or pasted text replaces its
// selection: a box's limit counts this and what comes in.
QString TextBesideSelection(const QLineEdit& box);
QString TextBesideSelection(const QPlainTextEdit& box);

} // namespace kdm
