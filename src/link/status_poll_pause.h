#pragma once

// Stops the idle status poll for the length of a scope, so that the commands
// sent meanwhile wait for their own replies alone. Pauses nest: only the end
// of the outermost one lets the poll run again.

#include "link/link_controller.h"

namespace kdm {

enum class PollRestart {
    WhenOnLine, // only a link that is up has anything to poll
    Always,     // the poll sends nothing while the port is closed
    Never,      // the scope ended in a failure that leaves the poll off
};

class StatusPollPause {
public:
    explicit StatusPollPause(LinkController& link, PollRestart restart = PollRestart::WhenOnLine);
    ~StatusPollPause();

    StatusPollPause(const StatusPollPause&) = delete;
    StatusPollPause& operator=(const StatusPollPause&) = delete;

    // What the end of the scope does, decided once its outcome is known.
    void SetRestart(PollRestart restart) { restart_ = restart; }

private:
    LinkController& link_;
    PollRestart restart_;
};

} // namespace kdm
