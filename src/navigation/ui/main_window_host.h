#pragma once

// The main window as the place where editor screens are shown: it makes the
// screen asked for from the factory registered for its id, shows it in place
// of the one shown before, and loads it.

#include "app/ui/main_window.h"
#include "navigation/screen_navigator.h"
#include "navigation/ui/screen_frame.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

namespace kdm {

class MainWindowHost final : public ScreenHost {
public:
    using Factory = std::function<std::unique_ptr<ScreenFrame>()>;

    explicit MainWindowHost(frmMain& window) : window_(window) {}

    void Register(Integer screen, Factory factory);

    EditorScreen* Shown() const override { return shown_.data(); }
    ScreenFrame* ShownFrame() const { return shown_.data(); }
    QPoint ShownPosition() const override;
    bool CanShow(Integer screen) const override;
    // The screen shown before leaves what its boxes hold typed to its kind,
    // and is deleted once the event that switched has been handled.
    EditorScreen& Show(Integer screen, QPoint position) override;
    // The program's end: the screen goes before the windows.
    void HideShown();

private:
    frmMain& window_;
    std::array<Factory, 10> factories_{};
    QPointer<ScreenFrame> shown_;
};

} // namespace kdm
