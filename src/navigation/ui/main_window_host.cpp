#include "navigation/ui/main_window_host.h"

#include "platform/event_wait.h"

namespace kdm {

namespace {
constexpr int TwipsPerPixel = 15;
}

void MainWindowHost::Register(Integer screen, Factory factory)
{
    if (screen >= 0 && screen < static_cast<Integer>(factories_.size()))
        factories_[static_cast<std::size_t>(screen)] = std::move(factory);
}

bool MainWindowHost::CanShow(Integer screen) const
{
    return screen >= 0 && screen < static_cast<Integer>(factories_.size())
           && factories_[static_cast<std::size_t>(screen)];
}

QPoint MainWindowHost::ShownPosition() const
{
    return shown_ ? shown_->pos() * TwipsPerPixel : QPoint();
}

EditorScreen& MainWindowHost::Show(Integer screen, QPoint position)
{
    // While the screen before still stands: its boxes hold what was typed.
    if (shown_)
        shown_->LeaveTypedText();
    std::unique_ptr<ScreenFrame> frame = factories_.at(static_cast<std::size_t>(screen))();
    ScreenFrame* shown = frame.release(); // the main window owns it from here
    window_.ShowScreen(shown);
    // Input given on the screen before is not meant for this one.
    ViewChanged();
    shown->move(position / TwipsPerPixel);
    shown_ = shown;
    shown->Load();
    return *shown;
}

void MainWindowHost::HideShown()
{
    if (shown_)
        shown_->hide();
}

} // namespace kdm
