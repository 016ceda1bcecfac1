#include "platform/event_wait.h"

#include <QEventLoop>

namespace kdm {

void ProcessEventsUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    while (!done())
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace kdm
