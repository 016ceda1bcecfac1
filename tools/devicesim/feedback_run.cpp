/*
 * Plays the feedback-reducer set-up as a counter that moves on with each status reply, not with
 * time: one idle reply, the progress replies, then one that names the finished channel. A start
 * during a run replaces it, so the earlier run reports no end.
 */
#include "devicesim/feedback_run.h"

namespace kdm::devicesim {

namespace {
constexpr int FullProgress = 16;
constexpr char NotchQ10 = 'F';
}

bool FeedbackRun::command(char value)
{
    if (value >= '1' && value <= '6')
        start(value - '1');
    else if (value == '7')
        channel_ = -1;
    else
        return false;
    return true;
}

void FeedbackRun::start(int channel)
{
    channel_ = channel;
    reported_ = 0;
}

FeedbackRun::Report FeedbackRun::nextStatus()
{
    if (channel_ < 0)
        return {};
    // The first reply after the start still shows the device idle.
    if (reported_ == 0) {
        ++reported_;
        return {};
    }
    if (reported_ <= replies_) {
        // Rounds up so that the last progress reply shows exactly 16: with 3 replies the steps are
        // 6, 11 and 16.
        const int progress = (FullProgress * reported_ + replies_ - 1) / replies_;
        ++reported_;
        return {progress, std::nullopt};
    }
    const int done = channel_;
    channel_ = -1;
    return {0, done};
}

QByteArray FeedbackRun::notches(int channel)
{
    QByteArray codes;
    for (int k = 0; k < 5; ++k) {
        codes += char(' ' + 30 + 8 * k + channel); // frequency table index
        codes += NotchQ10;
        codes += char('0' + 12 - k);               // -9 dB and below, in half decibels
    }
    return codes;
}

} // namespace kdm::devicesim
