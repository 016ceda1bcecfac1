#pragma once

#include "devicesim/device.h"

#include <QByteArray>
#include <QByteArrayView>

#include <chrono>
#include <deque>
#include <optional>
#include <set>
#include <vector>

namespace kdm::devicesim {

// The misbehaviours a test can ask of the device. Counts are commands.
struct FaultOptions {
    int silent = 0;        // commands that get no answer at all ...
    int silentAfter = 0;   // ... once this many commands have been answered ...
    QByteArray silentOn;   // ... among those that begin so (all when empty)
    int refuse = 0;        // commands answered 'N' CR, from the first one ...
    int refuseForMs = 0;   // ... or all those heard this long from the first one ...
    QByteArray refuseOn;   // ... among those that begin so (all when empty)
    bool noise = false;    // garbage before the first read's 'A'
    bool badByte = false;  // one byte below its range in the first read reply that has a lower bound
    bool surplusByte = false; // one byte too many in the first read reply
    int closeAfter = 0;    // pull the cable after this many answers (0: never) ...
    QByteArray closeFrom;  // ... counted from the first command that begins so (from the start when empty)
};

// Bytes sent before the 'A' of the first read reply under --noise: a zero, a
// carriage return and 0xFF, none of them an answer character.
inline const QByteArray NoiseBytes = QByteArray("\x00\r\xff", 3);
// The byte that --surplus-byte puts between the reply data and the CR.
inline constexpr char SurplusByte = '0';

// Decides, command by command, what the device sends back: the device's own
// answer, shaped by the faults still pending.
class FaultPlan {
public:
    using Clock = std::chrono::steady_clock;

    explicit FaultPlan(const FaultOptions& options) : pending_(options) {}

    // What goes back on the wire for one received frame (without CR), heard
    // at `now`; nothing when the command is silenced. A silenced or refused
    // command never reaches the device, so it changes nothing there.
    std::optional<QByteArray> respond(Device& device, QByteArrayView frame, Clock::time_point now = {});

    // True once --close-after's count of answers has been sent.
    bool cablePulled() const { return pending_.closeAfter > 0 && closeCounted_ >= pending_.closeAfter; }
    int answered() const { return answered_; }

    // From now on every command with this four-letter code gets no answer.
    void silence(const QByteArray& code) { silenced_.insert(code); }
    // Answers that code again.
    void unsilence(const QByteArray& code) { silenced_.erase(code); }
    // The next count commands, after those of the faults queued before, are
    // refused ('N' CR) or go unanswered; queued faults come before those of
    // the options.
    void queueRefusals(int count) { queue(true, count); }
    void queueSilence(int count) { queue(false, count); }
    // Scene ('1'..'D') is recalled as on the device's panel once the device
    // takes the next command that begins with `start`: just before it carries
    // the command out, or just after. A command refused or left unanswered by
    // the faults is not taken. Each recall asked for happens once.
    void recallAt(char scene, const QByteArray& start, bool beforeIt) { recalls_.push_back({scene, start, beforeIt}); }

private:
    struct QueuedFault {
        bool refuse; // else no answer
        int count;
    };
    struct RecallAt {
        char scene;
        QByteArray start;
        bool beforeIt;
    };

    QByteArray shapeRead(const Answer& answer);
    // The recalls due around frame, those before it or those after it.
    void recallAround(Device& device, QByteArrayView frame, bool beforeIt);
    void queue(bool refuse, int count);
    // Counts an answer to frame, for the faults that wait for a number of them.
    void countAnswer(QByteArrayView frame);
    // The frame is one of those --refuse-for refuses at `now`.
    bool refusedForAWhile(QByteArrayView frame, Clock::time_point now);

    FaultOptions pending_;
    std::deque<QueuedFault> queued_;
    int answered_ = 0;
    bool closeCounting_ = false;
    int closeCounted_ = 0;
    std::optional<Clock::time_point> refusingSince_;
    std::set<QByteArray> silenced_;
    std::vector<RecallAt> recalls_;
};

} // namespace kdm::devicesim
