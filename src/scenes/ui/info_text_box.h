#pragma once

// SCENE's information text box: several lines, at most 128 code-page bytes
// typed (a refused key beeps once per key stroke), Enter commits instead of
// breaking the line, and leaving the box hands what was typed in it to the
// screen. The whole text is selected on entry.

#include "platform/ui/entry_focus.h"
#include "platform/ui/pending_entry.h"
#include "screens/name_entry.h"

#include <QPlainTextEdit>

#include <functional>

namespace kdm {

class InfoTextBox : public QPlainTextEdit, public PendingEntry {
    Q_OBJECT
public:
    InfoTextBox(NameEntry& entry, QWidget* parent = nullptr);

    // Shows a text as committed or drawn: nothing typed is left in the box.
    void SetText(const QString& text);

    // Each returns the text the box is to show.
    std::function<QString(const QString& typed)> GotFocus;
    std::function<QString(const QString& typed)> EnterPressed;
    std::function<QString(const QString& typed)> LostFocus;

    // PendingEntry
    bool Pending() const override;
    // SCENE takes whatever the box lets the user type.
    bool Refused() const override { return false; }
    void EnterPending() override;
    void DropPending() override;
    QString Shown() const override { return toPlainText(); }
    void ShowTyped(const QString& typed, bool refused) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Pasted and dropped text, cut to what the limit leaves room for.
    void insertFromMimeData(const QMimeData* source) override;

private:
    NameEntry& entry_;
    EntryFocus focus_;
};

} // namespace kdm
