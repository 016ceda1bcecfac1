/*
 * Checks on a bare LinkState, with no port or controller, what a reset clears and what it leaves
 * alone, and that the query for pending edits covers the flags to the end of their array.
 */
#include "link/link_state.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

TEST(LinkStateTest, ResetForgetsEditsAndCommandsButKeepsTheOtherFlags)
{
    LinkState state;
    state.CommStatus[SendRecord] = {True, -9, 5, 3, 2, 0};
    state.CommStatus[ReplyRecord] = {True, -2, 41, 3, 2, 2};
    state.DirtyFlags.fill(True);
    state.WriteAckWait = True;
    state.NakCount = 7;
    state.BulkBusy = True;

    ResetLinkState(state);

    // A cleared record is not all zeros: its fourth field goes back to -1.
    const CommRecord cleared{False, 0, 0, -1, 0, 0};
    EXPECT_EQ(state.Send(), cleared);
    EXPECT_EQ(state.Reply(), cleared);
    EXPECT_FALSE(AnyEditPending(state));
    EXPECT_FALSE(isTrue(state.WriteAckWait));
    EXPECT_EQ(state.NakCount, 7);
    EXPECT_TRUE(isTrue(state.BulkBusy));
}

TEST(LinkStateTest, AnyEditPendingSeesTheLastCategoryToo)
{
    LinkState state;
    EXPECT_FALSE(AnyEditPending(state));
    state.DirtyFlags[DirtyCategoryCount - 1] = True;
    EXPECT_TRUE(AnyEditPending(state));
}

} // namespace
} // namespace kdm
