#include "link/exchange.h"

namespace kdm {

Exchange ExchangeSlot::Open(const Exchange& putOff)
{
    Settle(ExchangeOutcome::Lost);
    if (putOff.PutOff()) {
        current_ = putOff.outcome_;
        *current_ = ExchangeOutcome::Awaited;
    } else {
        current_ = std::make_shared<ExchangeOutcome>(ExchangeOutcome::Awaited);
    }
    return Current();
}

void ExchangeSlot::Settle(ExchangeOutcome outcome)
{
    if (current_ && *current_ == ExchangeOutcome::Awaited)
        *current_ = outcome;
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
