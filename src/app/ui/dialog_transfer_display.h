#pragma once

// What a long transfer shows, on the real windows: the progress dialog,
// created when the transfer shows it and destroyed when it hides it, and the
// editor window, disabled meanwhile.

#include "app/ui/dialog_progress.h"
#include "link/transfer_display.h"

#include <QPointer>

#include <functional>

namespace kdm {

class DialogTransferDisplay final : public TransferDisplay {
public:
    // parent: the main window, over which the dialog stands. setMainCloseEnabled
    // and setEditorEnabled are the main window's.
    DialogTransferDisplay(QWidget* parent, std::function<void(bool)> setMainCloseEnabled,
                          std::function<void(bool)> setEditorEnabled);
    ~DialogTransferDisplay() override;

    void ShowProgress() override;
    void SetSceneText(const QString& text) override;
    void SetProgressValue(int percent) override;
    void HideProgress() override;
    void SetEditorEnabled(bool enabled) override;

    // The dialog while it is shown; null otherwise.
    DialogProgress* Dialog() const { return dialog_; }

private:
    QWidget* parent_;
    std::function<void(bool)> setMainCloseEnabled_;
    std::function<void(bool)> setEditorEnabled_;
    // Owned here, but a child of parent: gone with it when parent goes first.
    QPointer<DialogProgress> dialog_;
};

} // namespace kdm
