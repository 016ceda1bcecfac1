#include "app/view_state.h"

#include <gtest/gtest.h>

namespace kdm {
namespace {

using enum ControlArray;

// A window may look at what changed before it copies the changes: looking
// takes nothing away.
TEST(ViewState, ChangedLeavesTheChangesToTake)
{
    ViewState view;
    view.Declare(Command3, 3);
    view.SetColour({Command3, 2}, OnColour);
    view.SetCaption({Command3, 0}, QStringLiteral("0dB"));
    view.SetColour({Command3, 2}, ButtonFaceColour);

    const std::vector<ControlRef> expected{{Command3, 2}, {Command3, 0}};
    EXPECT_EQ(view.Changed(), expected);
    EXPECT_EQ(view.Changed(), expected);
    EXPECT_EQ(view.TakeChanged(), expected);
    EXPECT_TRUE(view.Changed().empty());
}

} // namespace
} // namespace kdm
