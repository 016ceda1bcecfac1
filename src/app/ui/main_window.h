#pragma once

// The main window: a fixed frame that holds one editor screen at a time and
// lives for the whole run. Its menus are those of the screen it shows.

#include "platform/ui/close_box_state.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>

#include <functional>

namespace kdm {

class frmMain : public QMainWindow, public CloseBoxState {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // Shows an editor screen in place of the one shown, which is destroyed.
    // The screen stands where it is moved inside the window's client area.
    void ShowScreen(QWidget* screen);
    QWidget* ActiveScreen() const;

    // While a transfer runs the window cannot be closed. The window stays
    // where it is, shown.
    void SetMainCloseEnabled(bool enable);
    bool MainCloseEnabled() const { return closeEnabled_; }

    // The exit routine: asked whenever the user closes the window; it ends the
    // program itself when it decides to, so the window never closes on its own.
    std::function<void()> CloseRequested;
    // The program is ending: the application closes its windows on the way
    // out, and that close is no request to ask anything again.
    void ProgramEnding() { ending_ = true; }

    // CloseBoxState: a transfer runs.
    bool CloseBoxGreyed() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool closeEnabled_ = true;
    bool ending_ = false;
    bool closeLeftForAfterWaits_ = false;
    QPointer<QWidget> screen_;
};

// The About box: the program's title and version and, on line, the device's
// model and firmware version.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(bool onLine, const QByteArray& deviceVersion, QWidget* parent = nullptr);
};

} // namespace kdm
