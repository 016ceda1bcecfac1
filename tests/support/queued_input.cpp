#include "support/queued_input.h"

#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace kdm::test {

namespace {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

// Far apart in time, so that two clicks never make a double click.
ulong NextTimestamp()
{
    static ulong timestamp = 0;
    timestamp += 10000;
    return timestamp;
}

} // namespace

void QueueClick(QWidget& target)
{
    QWidget* top = target.window();
    const QPoint centre = target.rect().center();
    const QPointF local = target.mapTo(top, centre);
    const QPointF global = target.mapToGlobal(centre);
    const ulong at = NextTimestamp();
    QWindowSystemInterface::handleMouseEvent<Queued>(top->windowHandle(), at, local, global, Qt::LeftButton,
                                                     Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Queued>(top->windowHandle(), at + 100, local, global, Qt::NoButton,
                                                     Qt::LeftButton, QEvent::MouseButtonRelease);
}

void QueueWheelUp(QWidget& target)
{
    QWidget* top = target.window();
    const QPoint centre = target.rect().center();
    QWindowSystemInterface::handleWheelEvent(top->windowHandle(), NextTimestamp(), target.mapTo(top, centre),
                                             target.mapToGlobal(centre), QPoint(), QPoint(0, 120));
}

void QueueKeyClick(QWidget& target, Qt::Key key, const QString& text)
{
    QWindow* window = target.window()->windowHandle();
    const ulong at = NextTimestamp();
    QWindowSystemInterface::handleKeyEvent<Queued>(window, at, QEvent::KeyPress, key, Qt::NoModifier, text);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, at + 100, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

void QueueCloseRequest(QWidget& window)
{
    QWindowSystemInterface::handleCloseEvent<Queued>(window.windowHandle());
}

bool InputQueued()
{
    return QWindowSystemInterface::windowSystemEventsQueued() > 0;
}

InputWhen::InputWhen(std::function<bool()> state, std::function<void()> input)
{
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this, state = std::move(state), input = std::move(input)] {
        if (!made_ && state()) {
            input();
            made_ = true;
        }
    });
    timer_.start();
}

} // namespace kdm::test
