#pragma once

// A box holding text the user typed and has neither entered with Enter nor
// left. A command that sends, stores or keeps the settings enters it first,
// as leaving the box would; one that replaces the settings drops it, so that
// the box shows what was loaded and a later leaving commits nothing typed.

class QWidget;

namespace kdm {

class PendingEntry {
public:
    virtual ~PendingEntry() = default;
    // Typed into since the box last showed or committed a value.
    virtual bool Pending() const = 0;
    // Takes the typed text as leaving the box does, with the same checks.
    virtual void EnterPending() = 0;
    // Forgets the typed text; the box shows the settings once redrawn.
    virtual void DropPending() = 0;
};

// The box of area that holds its window's focus, also while a dialog stands
// over the window, when it holds typed text; null otherwise.
PendingEntry* PendingEntryIn(const QWidget& area);

} // namespace kdm
