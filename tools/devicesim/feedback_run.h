#pragma once

// The device's automatic feedback-reducer set-up on one microphone channel:
// started and stopped by CFRS, it reports its progress in the status replies
// (0 on the first reply, then climbing to 16 over a number of replies, then 0
// again when done) and leaves five notches in the channel's settings.

#include <QByteArray>

#include <optional>

namespace kdm::devicesim {

class FeedbackRun {
public:
    // replies: the status replies over which the progress climbs to 16.
    explicit FeedbackRun(int replies = 4) : replies_(replies < 1 ? 1 : replies) {}

    // CFRS's character: '1'..'6' starts the set-up on MIC 1..6, '7' stops
    // it; false for any other.
    bool command(char value);

    struct Report {
        int progress = 0;
        // The channel whose run ended with this reply, its notches to be stored.
        std::optional<int> finished;
    };
    // What the next status reply reports.
    Report nextStatus();

    // The five notches (frequency, Q and gain codes) a run leaves on channel.
    static QByteArray notches(int channel);

private:
    void start(int channel);

    int replies_;
    int channel_ = -1;
    int reported_ = 0;
};

} // namespace kdm::devicesim
