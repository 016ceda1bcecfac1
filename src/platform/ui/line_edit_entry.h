#pragma once

// What the one-line entry boxes share: the line edit's modified mark is the
// mark of text typed and not yet entered.

#include "platform/ui/pending_entry.h"

#include <QLineEdit>

namespace kdm {

class LineEditEntry : public QLineEdit, public PendingEntry {
public:
    using QLineEdit::QLineEdit;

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
