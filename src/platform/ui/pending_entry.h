#pragma once

// A box holding text the user typed and has neither entered with Enter nor
// left. A command that sends, stores or keeps the settings enters it first,
// as Enter would; one that replaces the settings drops it, so that
// the box shows what was loaded and a later leaving commits nothing typed.
// Until then the text is the user's, over the value it was typed over: a
// redraw that leaves that value shows the text still. So is a text the box
// refused: it stays for the user to correct, but the refusal has been told,
// and neither leaving the box nor a command enters it again until the user
// types into the box.

#include <QString>

#include <vector>

class QWidget;

namespace kdm {

class PendingEntry {
public:
    virtual ~PendingEntry() = default;
    // Typed into since the box last showed or committed a value; a text the
    // box refused included.
    virtual bool Pending() const = 0;
    // The box refused the text it holds, and nothing was typed into it since.
    virtual bool Refused() const = 0;
    // Takes the typed text as Enter does, with the same checks.
    virtual void EnterPending() = 0;
    // Forgets the typed text; the box shows the settings once redrawn.
    virtual void DropPending() = 0;
    // What the box shows, typed or not.
    virtual QString Shown() const = 0;
    // Shows typed again, still pending, after a redraw wrote over it or in
    // a box made afresh over the same value: refused, it stays told.
    virtual void ShowTyped(const QString& typed, bool refused) = 0;

    // Typed and not yet refused: what leaving the box, or a command that
    // enters typed text first, enters.
    bool ToEnter() const { return Pending() && !Refused(); }

    // The user left the box: the text typed in it is entered, as Enter
    // enters it. A box left with nothing typed in it enters nothing, so that
    // passing through it stores, sends and marks nothing, even where its
    // commit would store the same value again; nor does one left with a text
    // it refused, which would only be told again. False when nothing was
    // entered; after true the box may be gone, as a commit may wait for the
    // device.
    bool EnterTypedOnLeaving()
    {
        if (!ToEnter())
            return false;
        EnterPending();
        return true;
    }
    // The user left a box whose leaving drops what was typed without Enter:
    // that text goes, and the box shows the settings once redrawn. A text
    // the box refused stays, as it does in every box: the refusal has been
    // told, and the text is the user's to correct. False when it stays.
    bool DropTypedOnLeaving()
    {
        if (Refused())
            return false;
        DropPending();
        return true;
    }
};

// Every box under area, in its window: a dialog parented to the area keeps
// its own. A box keeps its typed text when the focus goes to a menu, a pop-up
// or another window, so the one that holds it need not be the focused one.
std::vector<PendingEntry*> EntriesIn(const QWidget& area);

} // namespace kdm
