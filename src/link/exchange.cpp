/*
 * Each exchange is one shared outcome: the slots and the Exchange copies handed out point to the
 * same value, so a change made here is seen by whoever kept a copy. A put-off outcome passes from
 * PutOffSlot::Take into ExchangeSlot::Open.
 */
#include "link/exchange.h"

namespace kdm {

namespace {

void End(const std::shared_ptr<ExchangeOutcome>& exchange, ExchangeOutcome outcome)
{
    // The first ending stands: Lost after Answered changes nothing.
    if (exchange && *exchange == ExchangeOutcome::Awaited)
        *exchange = outcome;
}

} // namespace

Exchange ExchangeSlot::Open(const Exchange& putOff)
{
    End(current_, ExchangeOutcome::Lost);
    if (putOff.PutOff()) {
        // Reusing the object lets the sender that holds the put-off exchange see it become
        // Awaited.
        current_ = putOff.outcome_;
        *current_ = ExchangeOutcome::Awaited;
    } else {
        current_ = std::make_shared<ExchangeOutcome>(ExchangeOutcome::Awaited);
    }
    return Current();
}

Exchange ExchangeSlot::OpenBeside()
{
    End(beside_, ExchangeOutcome::Lost);
    // Emptying current_ keeps Open from marking the exchange just moved as Lost.
    beside_ = std::exchange(current_, nullptr);
    return Open();
}

void ExchangeSlot::Settle(ExchangeOutcome outcome)
{
    End(current_, outcome);
    SettleBeside(ExchangeOutcome::Lost);
}

void ExchangeSlot::SettleBeside(ExchangeOutcome outcome)
{
    End(beside_, outcome);
    beside_.reset();
}

Exchange PutOffSlot::PutOff()
{
    if (!putOff_)
        putOff_ = std::make_shared<ExchangeOutcome>(ExchangeOutcome::PutOff);
    return Exchange(putOff_);
}

Exchange PutOffSlot::Take()
{
    return Exchange(std::exchange(putOff_, nullptr));
}

void PutOffSlot::Drop()
{
    if (putOff_ && *putOff_ == ExchangeOutcome::PutOff)
        *putOff_ = ExchangeOutcome::NotSent;
    putOff_.reset();
}

} // namespace kdm
