/*
 * Clears and tests the link state shared by its users. A reset drops edits through ForgetEdits and
 * so ForgetEdit, which keeps a category's mark, put-off command and clicked mutes in step.
 * LinkFree looks at both records, because an answer may still be awaited after sending.
 */
#include "link/link_state.h"

#include "link/dirty_categories.h"

#include <algorithm>

namespace kdm {

// The buffers, refusal counters, MaxRetries, WriteHold and the bulk fields keep their values.
void ResetLinkState(LinkState& state)
{
    state.WriteAckWait = False;
    ForgetEdits(state);
    state.CommStatus.fill(CommRecord{});
    state.AnswerInto = ReplyInto::EditorAndShadow;
    state.InFlight.Settle(ExchangeOutcome::Lost);
    state.ReadBack.Forget();
    state.LossTold = False;
}

void ForgetEdit(LinkState& state, std::size_t category)
{
    state.DirtyFlags.at(category) = False;
    if (category == DirtyMute)
        state.MutesClicked.Forget();
    state.PutOff.at(category).Drop();
}

void ForgetEdits(LinkState& state)
{
    for (std::size_t category = 0; category < state.DirtyFlags.size(); ++category)
        ForgetEdit(state, category);
}

bool LinkFree(const LinkState& state)
{
    return !isTrue(state.Send().Active) && !isTrue(state.Reply().Active);
}

bool AnyEditPending(const LinkState& state)
{
    return std::ranges::any_of(state.DirtyFlags, [](Boolean flag) { return isTrue(flag); });
}

} // namespace kdm
