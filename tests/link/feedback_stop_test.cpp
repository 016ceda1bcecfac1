// The owed stop of a feedback-reducer set-up: placed only on a free link,
// settled only by the device's acknowledgement of the stop itself.

#include "link/feedback_stop.h"

#include "link/read_commands.h"
#include "link/write_judgment.h"

#include <gtest/gtest.h>

#include <string>

namespace kdm {
namespace {

// A command the device acknowledged, and whether the stop is still owed after.
struct Acknowledged {
    const char* Name;
    const char* Command;
    int Kind;
    bool StillOwed;
};

void PrintTo(const Acknowledged& row, std::ostream* os) { *os << row.Name; }

const Acknowledged Rows[] = {
    {"TheStop", "CFRS7", ReadKind::WriteAck, false},
    {"AStart", "CFRS1", ReadKind::WriteAck, true},         // the stop may still be lost after it
    {"AnotherWrite", "CLCK@", ReadKind::WriteAck, true},
    {"TheStatusRead", "RAST", ReadKind::Status, true},
};

class FeedbackStopTest : public ::testing::TestWithParam<Acknowledged> {
protected:
    ParameterImage image;
    LinkState link;
    OwedFeedbackStop stop{image};
};

TEST_P(FeedbackStopTest, OnlyTheStopsAcknowledgementSettlesIt)
{
    const Acknowledged& row = GetParam();
    stop.Owe();
    PlaceWriteCommand(link, row.Command);
    link.Reply().Kind = row.Kind;
    stop.NoteReply(link);
    EXPECT_EQ(stop.Owed(), row.StillOwed);
}

INSTANTIATE_TEST_SUITE_P(Acknowledging, FeedbackStopTest, ::testing::ValuesIn(Rows),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FeedbackStopPlacing, TheStopWaitsForAFreeLinkAndIsPlacedOnlyWhileOwed)
{
    ParameterImage image;
    LinkState link;
    OwedFeedbackStop stop{image};
    EXPECT_FALSE(stop.Place(link)) << "nothing owed";
    stop.Owe();
    link.Reply().Active = True; // a reply is awaited
    EXPECT_FALSE(stop.Place(link));
    link.Reply().Active = False;
    ASSERT_TRUE(stop.Place(link));
    EXPECT_EQ(QByteArrayView(link.SendBuffer.data(), link.Send().Length), "CFRS7");
    EXPECT_TRUE(isTrue(link.Send().Active));
    stop.Forget();
    link.Send().Active = False;
    EXPECT_FALSE(stop.Place(link)) << "a start replaced the set-up";
}

} // namespace
} // namespace kdm
