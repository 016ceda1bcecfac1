/*
 * Creates the progress dialog when a transfer shows it, passes texts and percentages on to it, and
 * destroys it when the transfer hides it. Without a dialog those updates do nothing.
 */
#include "app/ui/dialog_transfer_display.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace kdm {

DialogTransferDisplay::DialogTransferDisplay(QWidget* parent, std::function<void(bool)> setMainCloseEnabled,
                                             std::function<void(bool)> setEditorEnabled)
    : parent_(parent), setMainCloseEnabled_(std::move(setMainCloseEnabled)),
      setEditorEnabled_(std::move(setEditorEnabled))
{
}

DialogTransferDisplay::~DialogTransferDisplay()
{
    // Hides a dialog still standing, since the dialog's own destructor does not give the main
    // window its close back.
    HideProgress();
}

void DialogTransferDisplay::ShowProgress()
{
    if (!dialog_)
        dialog_ = new DialogProgress(setMainCloseEnabled_, parent_);
    dialog_->show();
}

void DialogTransferDisplay::SetSceneText(const QString& text)
{
    if (dialog_)
        dialog_->Label2->setText(text);
}

void DialogTransferDisplay::SetProgressValue(int percent)
{
    if (dialog_)
        dialog_->ProgressBar1->setValue(std::clamp(percent, 0, 100));
}

void DialogTransferDisplay::HideProgress()
{
    if (!dialog_)
        return;
    dialog_->hide(); // gives the main window its close back
    // Deleting it clears the QPointer, so the next ShowProgress builds a new dialog with its bar
    // at 0.
    delete dialog_.data();
}

void DialogTransferDisplay::SetEditorEnabled(bool enabled)
{
    if (setEditorEnabled_)
        setEditorEnabled_(enabled);
}

} // namespace kdm
