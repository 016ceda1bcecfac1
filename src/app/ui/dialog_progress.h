#pragma once

// The progress dialog of the long transfers: "Now connecting to KDM-Q410T.",
// a line the transfer sets (the scene being sent) and a bar from 0 to 100.
// While it is shown the main window cannot be closed.

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;

namespace kdm {

class DialogProgress : public QDialog {
    Q_OBJECT
public:
    // setMainCloseEnabled is the main window's (frmMain::SetMainCloseEnabled):
    // called with false when the program shows the dialog and with true when
    // it hides it. Hide the dialog before destroying it; it does not call
    // back from its destructor, where the main window may already be gone.
    explicit DialogProgress(std::function<void(bool enable)> setMainCloseEnabled, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // The transfer ends it, not the user: Esc and the close box do nothing.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void HoldMainClose(bool hold);

    std::function<void(bool)> setMainCloseEnabled_;
    bool holdingMainClose_ = false;
};

} // namespace kdm
