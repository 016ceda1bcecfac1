/*
 * Watches one window through an event filter and closes it once it has been hidden and shown
 * again. The first Hide arms the filter, the next Show sets it off, and a queued call does the
 * closing.
 */
#include "support/shown_again.h"

#include <QEvent>

#include <utility>

namespace kdm::test {

CloseWhenShownAgain::CloseWhenShownAgain(QWidget& window, std::function<void()> beforeClose)
    : window_(&window), beforeClose_(std::move(beforeClose))
{
    window.installEventFilter(this);
}

CloseWhenShownAgain::~CloseWhenShownAgain()
{
    if (window_)
        window_->removeEventFilter(this);
}

bool CloseWhenShownAgain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_)
        return false;
    if (event->type() == QEvent::Hide && !shownAgain_) {
        hidden_ = true;
    } else if (event->type() == QEvent::Show && hidden_ && !shownAgain_) {
        // Set before the call is queued, so a further Hide and Show queue no second close.
        shownAgain_ = true;
        // From the wait the window starts once it shows, as a user's click comes.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The window may be gone or hidden again before the event loop reaches this call.
                if (!window_ || !window_->isVisible())
                    return;
                if (beforeClose_)
                    beforeClose_();
                window_->close();
            },
            Qt::QueuedConnection);
    }
    return false;
}

} // namespace kdm::test
