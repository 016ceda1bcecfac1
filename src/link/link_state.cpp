#include "link/link_state.h"

#include <algorithm>

namespace kdm {

void ResetLinkState(LinkState& state)
{
    state.WriteAckWait = False;
    state.DirtyFlags.fill(False);
    for (PutOffSlot& putOff : state.PutOff)
        putOff.Drop();
    state.CommStatus.fill(CommRecord{});
    state.InFlight.Settle(ExchangeOutcome::Lost);
    state.LossTold = False;
}

bool AnyEditPending(const LinkState& state)
{
    return std::ranges::any_of(state.DirtyFlags, [](Boolean flag) { return isTrue(flag); });
}

} // namespace kdm
