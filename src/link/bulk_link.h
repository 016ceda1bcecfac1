#pragma once

// The steps every whole-image transfer is made of: one write or read command
// sent and its reply awaited, and the command loop that runs a list of them.
// A transfer never stops on a refused or unanswered command; the link layer
// retransmits and gives up, and the loop goes on with the next command.

#include "link/link_parts.h"

#include <functional>
#include <span>

namespace kdm {

// One row of a command list: the commands of a write or read kind with the
// subs 0 to HighestSub, in that order.
struct CommandRow {
    Integer Kind = 0;
    Integer HighestSub = 0;

    bool operator==(const CommandRow&) const = default;
};

// The scene transfers' share of the progress bar of one synchronisation.
struct BulkProgress {
    Integer Total = 0; // steps planned: 9 per stored scene
    Integer Step = 0;  // steps done
};

// A progress ratio in whole percent, halves to the even percent.
int ProgressPercent(double done, double total);

class BulkLink {
public:
    explicit BulkLink(LinkParts parts);

    LinkParts& Parts() { return parts_; }
    ParameterImage& Image() { return parts_.Store.Image; }

    // BulkBusy: the status poll and the status decoding stand aside meanwhile.
    void SetBusy(bool busy);
    // The loops may go on: BulkBusy is set (the link layer clears it when the
    // port cannot be reopened) and the port is open (a lost link, or the way
    // off line that leaves a reply recorded as awaited, closes it).
    bool Running() const;

    // Step W: the write command of kind, selector and sub, sent whatever the
    // device shadow holds (a field no command carries goes as the device's
    // own, SetWriteCommand), and its answer awaited. A command that cannot
    // be built (a value without a device code) is noted in the log, counted
    // in BulkUnsent and skipped. The machine and projector set-up whose
    // projector code the device cannot take goes with the device's own, read
    // first when not known; a read given up is counted as the link counts
    // give-ups, and the set-up it held back with it.
    void Write(Integer kind, Integer selector, Integer sub);
    // Step R with the memory selector byte: the read command of kind and
    // sub, sent and its answer awaited, stored where into says. NotSent when
    // nothing could be sent.
    ExchangeOutcome Read(int kind, int sub, std::uint8_t selector, ReplyInto into = ReplyInto::EditorAndShadow);

    using Step = std::function<void(Integer kind, Integer sub)>;
    // Runs the step over every command of rows while Running(). rowDone gets
    // the count of rows finished. True when the loop passed the last row.
    bool RunCommandLoop(std::span<const CommandRow> rows, const Step& step,
                        const std::function<void(int rowsDone)>& rowDone = {});

private:
    LinkParts parts_;
};

} // namespace kdm
