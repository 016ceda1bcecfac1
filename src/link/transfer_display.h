#pragma once

// What a long transfer shows while it runs: the progress dialog (during which
// the main window cannot be closed) and the editor window, disabled meanwhile.

#include <QString>

namespace kdm {

class TransferDisplay {
public:
    virtual ~TransferDisplay() = default;

    virtual void ShowProgress() = 0;
    virtual void SetSceneText(const QString& text) = 0;
    virtual void SetProgressValue(int percent) = 0; // 0..100
    virtual void HideProgress() = 0;
    // The editor window shown, as a whole.
    virtual void SetEditorEnabled(bool enabled) = 0;
};

} // namespace kdm
