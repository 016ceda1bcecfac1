#include "platform/event_wait.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include <utility>
#include <vector>

namespace kdm {

namespace {

int waitDepth = 0;
std::vector<std::function<void()>> afterWaits;
InputDuringWaits* keeper = nullptr;

// What a wait that holds the user's input handles: with a keeper, every
// event, the keeper taking the input as it comes; without, all but the input.
QEventLoop::ProcessEventsFlags HoldingInput()
{
    return keeper ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
}

void Post(std::function<void()> action)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action), Qt::QueuedConnection);
}

// Marks a wait for as long as it runs; the outermost one hands on what was
// left for after the waits.
class WaitRunning {
public:
    explicit WaitRunning(bool holdsInput)
    {
        ++waitDepth;
        if (keeper)
            keeper->WaitBegins(holdsInput);
    }
    ~WaitRunning()
    {
        if (keeper)
            keeper->WaitEnds();
        if (--waitDepth == 0)
            for (auto& action : std::exchange(afterWaits, {}))
                Post(std::move(action));
    }
    WaitRunning(const WaitRunning&) = delete;
    WaitRunning& operator=(const WaitRunning&) = delete;
};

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
    const WaitRunning running(true);
    QEventLoop loop;
    while (!done())
        loop.processEvents(HoldingInput() | QEventLoop::WaitForMoreEvents);
    WakeForLeftInput();
}

void ProcessPendingEvents()
{
    const WaitRunning running(true);
    QEventLoop loop;
    loop.processEvents(HoldingInput());
    WakeForLeftInput();
}

HeldInputMark MarkHeldInput()
{
    return keeper ? keeper->Mark() : 0;
}

void DropInputOnGreyed(HeldInputMark since)
{
    if (!keeper) {
        // The input left in the window system's queue goes to the greyed controls now.
        const WaitRunning running(false);
        QEventLoop loop;
        loop.processEvents(QEventLoop::AllEvents);
        return;
    }
    // Input still on its way is held first, so that it is judged with the rest.
    ProcessPendingEvents();
    keeper->DropOnGreyed(since);
}

void ProcessInputUntil(const std::function<bool()>& done)
{
    const WaitRunning running(false);
    QEventLoop loop;
    while (!done())
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void SetInputDuringWaits(InputDuringWaits* input)
{
    keeper = input;
}

void ViewChanged()
{
    if (keeper)
        keeper->ViewChanged();
}

bool InsideWait()
{
    return waitDepth > 0;
}

void AfterWaits(std::function<void()> action)
{
    if (InsideWait())
        afterWaits.push_back(std::move(action));
    else
        Post(std::move(action));
}

} // namespace kdm
