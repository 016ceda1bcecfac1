#include "navigation/ui/main_window_host.h"

#include <QWidget>

namespace kdm {

namespace {
constexpr int TwipsPerPixel = 15;
}

EditorScreen* MainWindowHost::Shown() const
{
    return dynamic_cast<EditorScreen*>(window_.ActiveScreen());
}

QPoint MainWindowHost::ShownPosition() const
{
    const QWidget* shown = window_.ActiveScreen();
    return shown ? shown->pos() * TwipsPerPixel : QPoint();
}

void MainWindowHost::Show(std::unique_ptr<EditorScreen> screen, QPoint position)
{
    auto* widget = dynamic_cast<QWidget*>(screen.get());
    if (!widget)
        return;
    screen.release(); // the main window owns it from here
    window_.ShowScreen(widget);
    widget->move(position / TwipsPerPixel);
}

} // namespace kdm
