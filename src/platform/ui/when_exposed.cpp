#include "platform/ui/when_exposed.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace kdm {

namespace {

// Lives on the window until the action has run, from whichever comes first.
class ExposeWatch final : public QObject {
public:
    ExposeWatch(QWindow& window, int patienceMs, std::function<void()> action)
        : QObject(&window), action_(std::move(action))
    {
        window.installEventFilter(this);
        QTimer::singleShot(patienceMs, this, [this] { Run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the expose has been handled, with what it brought.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QTimer::singleShot(0, this, [this] { Run(); });
        return false;
    }

private:
    void Run()
    {
        if (ran_)
            return;
        ran_ = true;
        parent()->removeEventFilter(this);
        deleteLater();
        action_();
    }

    std::function<void()> action_;
    bool ran_ = false;
};

} // namespace

void WhenExposed(QWidget& window, int patienceMs, std::function<void()> action)
{
    QWindow* handle = window.windowHandle();
    if (!handle || handle->isExposed()) {
        QTimer::singleShot(0, &window, std::move(action));
        return;
    }
    new ExposeWatch(*handle, patienceMs, std::move(action));
}

} // namespace kdm
