#include "platform/event_wait.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

namespace kdm {

namespace {

constexpr QEventLoop::ProcessEventsFlags NoUserInput = QEventLoop::ExcludeUserInputEvents;

// The input left waiting would otherwise stay until an event of some other
// kind woke the event loop.
void WakeForLeftInput()
{
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

} // namespace

void ProcessEventsUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    while (!done())
        loop.processEvents(NoUserInput | QEventLoop::WaitForMoreEvents);
    WakeForLeftInput();
}

void ProcessPendingEvents()
{
    QEventLoop loop;
    loop.processEvents(NoUserInput);
    WakeForLeftInput();
}

void DeliverPendingInput()
{
    QEventLoop loop;
    loop.processEvents(QEventLoop::AllEvents);
}

} // namespace kdm
