/*
 * Pauses nest through a count on the link: each stops the poll timer, and the one that brings the
 * count to zero applies its own restart rule, whatever the others asked for.
 */
#include "link/status_poll_pause.h"

namespace kdm {

StatusPollPause::StatusPollPause(LinkController& link, PollRestart restart) : link_(link), restart_(restart)
{
    ++link_.pollPauses_;
    link_.Timer3.stop();
}

StatusPollPause::~StatusPollPause()
{
    if (--link_.pollPauses_ > 0)
        return;
    const bool onLine = isTrue(link_.image_.SystemStatus.OnLineFlag);
    if (restart_ == PollRestart::Always || (restart_ == PollRestart::WhenOnLine && onLine))
        link_.RestartPollTimer();
    else
        link_.Timer3.stop(); // whatever the link itself started meanwhile
}

} // namespace kdm
