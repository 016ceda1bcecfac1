#pragma once

// One command sent to the device and its answer awaited: an exchange. Its
// outcome is its own. The link settles it once, when the answer has come or
// can no longer come, and nothing later changes it: not the next command, not
// a status poll, not a retransmission. Whoever sends a command keeps its
// exchange and reads the outcome there, however long after and whatever the
// link did meanwhile.
//
// A write command that the write judgment holds back while the device refuses
// has its exchange already: put off, it goes on as the exchange of that
// command once the command is sent, so its sender can tell "later" from
// "never".

#include <memory>
#include <utility>

namespace kdm {

enum class ExchangeOutcome {
    NotSent,  // no command went out, and none will: there is nothing to wait for
    PutOff,   // not sent yet: its edit stays marked while the device refuses,
              // and the command goes once the device answers again
    Awaited,  // placed or sent; its answer may still come
    Answered, // a valid answer came and was taken
    GivenUp,  // unanswered after every transmission the link allows
    Refused,  // refused by the device until its refusals ended the link
    Lost,     // no valid answer can come any more: the port failed or was
              // closed, the link failed or was reset, the answer failed its
              // check, or another command was placed in its stead
};

class Exchange {
public:
    // No command: NotSent.
    Exchange() = default;

    ExchangeOutcome Outcome() const { return outcome_ ? *outcome_ : ExchangeOutcome::NotSent; }
    bool PutOff() const { return Outcome() == ExchangeOutcome::PutOff; }
    bool Awaited() const { return Outcome() == ExchangeOutcome::Awaited; }
    // Not ended yet: the command may still go, or its answer still come.
    bool Pending() const { return PutOff() || Awaited(); }
    bool Answered() const { return Outcome() == ExchangeOutcome::Answered; }
    // Sent, and ended without being taken.
    bool Failed() const
    {
        return Outcome() == ExchangeOutcome::GivenUp || Outcome() == ExchangeOutcome::Refused
            || Outcome() == ExchangeOutcome::Lost;
    }

private:
    friend class ExchangeSlot;
    friend class PutOffSlot;
    explicit Exchange(std::shared_ptr<ExchangeOutcome> outcome) : outcome_(std::move(outcome)) {}

    std::shared_ptr<ExchangeOutcome> outcome_;
};

// The exchange of the command placed or awaited now; the link holds one.
class ExchangeSlot {
public:
    // A command has been placed: its exchange begins, as the one put off for
    // it when there is one. One still awaited is lost, since an answer could
    // no longer be told from the new command's.
    Exchange Open(const Exchange& putOff = {});
    // The same for a command whose answer can be told from the one awaited
    // now, which goes on beside it until the new command's exchange ends.
    Exchange OpenBeside();
    // The exchange begun last; NotSent before the first.
    Exchange Current() const { return Exchange(current_); }
    // The exchange going on beside the current one; NotSent when none does.
    Exchange Beside() const { return Exchange(beside_); }
    // The current exchange ends with outcome (Answered, GivenUp, Refused or Lost);
    // one that has ended already keeps its outcome. One beside it is lost:
    // its answer would have come first.
    void Settle(ExchangeOutcome outcome);
    // The exchange beside the current one has its answer.
    void SettleBeside(ExchangeOutcome outcome);

private:
    std::shared_ptr<ExchangeOutcome> current_;
    std::shared_ptr<ExchangeOutcome> beside_;
};

// The exchange of one dirty category's command while the judgment puts it off.
class PutOffSlot {
public:
    // The command is put off: its exchange, the same one however often it is
    // put off again before it goes.
    Exchange PutOff();
    // The command is being placed: the exchange put off for it (none when
    // there is none), which the slot no longer holds.
    Exchange Take();
    // The command will not go (its mark went without one): the exchange put
    // off for it ends NotSent.
    void Drop();

private:
    std::shared_ptr<ExchangeOutcome> putOff_;
};

} // namespace kdm
