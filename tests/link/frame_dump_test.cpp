#include "link/frame_dump.h"

#include <gtest/gtest.h>


namespace kdm {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> Counting(std::size_t length)
{
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<std::uint8_t>('0' + i % 10);
    return bytes;
}

class FrameDumpTest : public ::testing::Test {
protected:
    FrameDumpTest() { log.DebugMode = true; }
    CommLog log;
};

TEST(FrameTextTest, HexIsTwoCapitalDigitsRightAlignedAndTextDotsControlBytes)
{
    const std::vector<std::uint8_t> bytes{10, 65, 0xAB, 13, 0xE9};
    EXPECT_EQ(FrameHexText(bytes), " A41AB DE9");
    EXPECT_EQ(FrameCharText(bytes), QString::fromUtf8(".A\xc2\xab.\xc3\xa9"));
}

TEST_F(FrameDumpTest, SentCommandGoesToTheUpperLists)
{
    DebugDumpFrame(log, SentFrame, Bytes("CLCK1"));

    EXPECT_EQ(log.List(SentHexList), QStringList{"434C434B31   "});
    EXPECT_EQ(log.List(SentTextList), QStringList{"CLCK1"});
    EXPECT_TRUE(log.List(ReceivedHexList).isEmpty());
}

TEST_F(FrameDumpTest, TwentyByteReplyIsTwoLinesOfSixteenAndFour)
{
    DebugDumpFrame(log, ReceivedFrame, Counting(20));

    EXPECT_EQ(log.List(ReceivedTextList), (QStringList{"0123456789012345", "6789"}));
    EXPECT_EQ(log.List(ReceivedHexList).at(1), "36373839   ");
}

TEST_F(FrameDumpTest, NothingOutsideDebugModeOrForAnEmptyFrame)
{
    DebugDumpFrame(log, ReceivedFrame, {});
    log.DebugMode = false;
    DebugDumpFrame(log, SentFrame, Bytes("RVER"));

    for (int list = 0; list < CommLogListCount; ++list)
        EXPECT_TRUE(log.List(list).isEmpty());
}

TEST_F(FrameDumpTest, AllStatusOffLeavesOutOnlyTheStatusTraffic)
{
    log.DebugHideStatus = true;
    DebugDumpFrame(log, SentFrame, Bytes("RAST"));
    DebugDumpFrame(log, ReceivedFrame, Counting(74));
    DebugDumpFrame(log, SentFrame, Bytes("RVER"));
    DebugDumpFrame(log, ReceivedFrame, Counting(8));

    EXPECT_EQ(log.List(SentTextList), QStringList{"RVER"});
    EXPECT_EQ(log.List(ReceivedTextList), QStringList{"01234567"});
}

TEST_F(FrameDumpTest, FullListIsEmptiedBeforeTheNextLine)
{
    for (int i = 0; i < CommLogMaxLines; ++i)
        log.AddLine(SentHexList, QStringLiteral("old"));

    DebugDumpFrame(log, SentFrame, Bytes("RVER"));

    EXPECT_EQ(log.List(SentHexList).size(), 1);
    EXPECT_EQ(log.List(SentTextList).size(), 1);
}

TEST(CommLogTest, ClearingEmptiesTheListsButKeepsTheLabels)
{
    CommLog log;
    int changes = 0;
    QObject::connect(&log, &CommLog::listChanged, [&] { ++changes; });
    log.SetStartTimeLabel(QStringLiteral("START TIME: 10:00::01/01/27"));
    for (int list = 0; list < CommLogListCount; ++list)
        log.AddLine(list, QStringLiteral("line"));

    log.ClearLists();

    for (int list = 0; list < CommLogListCount; ++list)
        EXPECT_TRUE(log.List(list).isEmpty());
    EXPECT_EQ(log.StartTimeLabel(), "START TIME: 10:00::01/01/27");
    EXPECT_EQ(changes, 2 * CommLogListCount);
}

TEST(CommLogTest, TimeStampJoinsTimeAndDate)
{
    EXPECT_EQ(LogTimeStamp().count(QStringLiteral("::")), 1);
}

} // namespace
} // namespace kdm
