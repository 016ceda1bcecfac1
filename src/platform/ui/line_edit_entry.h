#pragma once

// What the one-line entry boxes share: the line edit's modified mark is the
// mark of text typed and not yet taken. A box's own checks refuse a text by
// setting that mark again.

#include "platform/ui/pending_entry.h"

#include <QLineEdit>

namespace kdm {

class LineEditEntry : public QLineEdit, public PendingEntry {
public:
    explicit LineEditEntry(QWidget* parent = nullptr) : QLineEdit(parent)
    {
        connect(this, &QLineEdit::textEdited, this, [this] { entered_ = false; });
    }

    // A refusal is told while the text is taken, so the text counts as
    // entered from here on, taken or not, until the user types into the box.
    void EnterPending() final
    {
        entered_ = true;
        setModified(false);
        TakeTyped(); // may wait for the device, and the box may go meanwhile
    }

    bool Pending() const override { return isModified(); }
    bool Refused() const final { return entered_ && isModified(); }
    void DropPending() override { setModified(false); }
    QString Shown() const override { return text(); }
    void ShowTyped(const QString& typed, bool refused) override
    {
        setText(typed);
        setModified(true);
        entered_ = refused;
    }

protected:
    // Takes the text the box shows, with the checks of its value; one it
    // refuses stays typed.
    virtual void TakeTyped() = 0;

private:
    bool entered_ = false;
};

} // namespace kdm
