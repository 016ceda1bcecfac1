#pragma once

// What the one-line entry boxes share: the line edit's modified mark is the
// mark of text typed and not yet entered.

#include "platform/ui/pending_entry.h"

#include <QLineEdit>
#include <QPointer>

namespace kdm {

class LineEditEntry : public QLineEdit, public PendingEntry {
public:
    using QLineEdit::QLineEdit;

    // The user left the box: what was typed in it is entered. A text the box
    // refused has been told of then and is typed no more, so that the command
    // the leaving click starts does not refuse it a second time.
    void EnterOnLeaving()
    {
        const QPointer<QLineEdit> self(this);
        if (EnterTypedOnLeaving() && self)
            setModified(false);
    }

    bool Pending() const override { return isModified(); }
    void DropPending() override { setModified(false); }
    QString Shown() const override { return text(); }
    void ShowTyped(const QString& typed) override
    {
        setText(typed);
        setModified(true);
    }
};

} // namespace kdm
