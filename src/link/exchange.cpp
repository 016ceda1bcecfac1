#include "link/exchange.h"

namespace kdm {

Exchange ExchangeSlot::Open()
{
    Settle(ExchangeOutcome::Lost);
    current_ = std::make_shared<ExchangeOutcome>(ExchangeOutcome::Awaited);
    return Current();
}

void ExchangeSlot::Settle(ExchangeOutcome outcome)
{
    if (current_ && *current_ == ExchangeOutcome::Awaited)
        *current_ = outcome;
}

} // namespace kdm
