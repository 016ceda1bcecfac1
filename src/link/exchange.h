#pragma once

// One command sent to the device and its answer awaited: an exchange. Its
// outcome is its own. The link settles it once, when the answer has come or
// can no longer come, and nothing later changes it: not the next command, not
// a status poll, not a retransmission. Whoever sends a command keeps its
// exchange and reads the outcome there, however long after and whatever the
// link did meanwhile.

#include <memory>
#include <utility>

namespace kdm {

enum class ExchangeOutcome {
    NotSent,  // no command went out: there is nothing to wait for
    Awaited,  // placed or sent; its answer may still come
    Answered, // a valid answer came and was taken
    GivenUp,  // unanswered after every transmission the link allows
    Lost,     // no valid answer can come any more: the port failed or was
              // closed, the link failed or was reset, the answer failed its
              // check, or another command was placed in its stead
};

class Exchange {
public:
    // No command: NotSent.
    Exchange() = default;

    ExchangeOutcome Outcome() const { return outcome_ ? *outcome_ : ExchangeOutcome::NotSent; }
    bool Awaited() const { return Outcome() == ExchangeOutcome::Awaited; }
    bool Answered() const { return Outcome() == ExchangeOutcome::Answered; }
    // Sent, and ended without an answer.
    bool Failed() const { return Outcome() == ExchangeOutcome::GivenUp || Outcome() == ExchangeOutcome::Lost; }

private:
    friend class ExchangeSlot;
    explicit Exchange(std::shared_ptr<const ExchangeOutcome> outcome) : outcome_(std::move(outcome)) {}

    std::shared_ptr<const ExchangeOutcome> outcome_;
};

// The exchange of the command placed or awaited now; the link holds one.
class ExchangeSlot {
public:
    // A command has been placed: its exchange begins. One still awaited is
    // lost, since an answer could no longer be told from the new command's.
    Exchange Open();
    // The exchange begun last; NotSent before the first.
    Exchange Current() const { return Exchange(current_); }
    // The current exchange ends with outcome (Answered, GivenUp or Lost);
    // one that has ended already keeps its outcome.
    void Settle(ExchangeOutcome outcome);

private:
    std::shared_ptr<ExchangeOutcome> current_;
};

} // namespace kdm
