#pragma once

// The main window as the place where editor screens are shown: a screen is a
// widget that implements EditorScreen, and replaces the one shown before.

#include "app/ui/main_window.h"
#include "navigation/screen_navigator.h"

namespace kdm {

class MainWindowHost final : public ScreenHost {
public:
    explicit MainWindowHost(frmMain& window) : window_(window) {}

    EditorScreen* Shown() const override;
    QPoint ShownPosition() const override;
    // The screen must be a widget; the one shown before is deleted once the
    // event that switched has been handled.
    void Show(std::unique_ptr<EditorScreen> screen, QPoint position) override;

private:
    frmMain& window_;
};

} // namespace kdm
